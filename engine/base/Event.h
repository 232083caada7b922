#pragma once
// A multicast callback list. Handlers are added by identity (object + member function, or a
// plain function pointer) or as any callable, which returns a Subscription that takes it off
// again when it is destroyed or reset. Raising calls the list as it was when raising began,
// so handlers may add or remove handlers freely; a handler added twice runs twice.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Ends one callable's subscription when destroyed or reset. Move-only; safe when the event
// died first (it then does nothing).
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> owner, std::uint64_t id, void (*remove)(void*, std::uint64_t))
        : owner_(std::move(owner)), id_(id), remove_(remove) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept
        : owner_(std::move(o.owner_)), id_(std::exchange(o.id_, 0)), remove_(std::exchange(o.remove_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            owner_ = std::move(o.owner_);
            id_ = std::exchange(o.id_, 0);
            remove_ = std::exchange(o.remove_, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Disconnects now; true when the handler was still on its event.
    bool Reset() {
        bool was = Connected();
        if (auto state = owner_.lock(); state && remove_) remove_(state.get(), id_);
        owner_.reset();
        id_ = 0;
        remove_ = nullptr;
        return was;
    }
    // True while the event is alive and this handler has not been taken off.
    bool Connected() const { return id_ != 0 && !owner_.expired(); }
    explicit operator bool() const { return Connected(); }

private:
    std::weak_ptr<void> owner_;
    std::uint64_t id_ = 0;
    void (*remove_)(void*, std::uint64_t) = nullptr;
};

template <typename... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    // An event belongs to its owner: a copy starts with no handlers, and nothing moves away.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    // Adds a lambda or any callable; it stays until the returned subscription ends.
    template <typename F>
        requires std::is_invocable_v<F&, Args...>
    [[nodiscard]] Subscription Add(F&& f) {
        Entry e;
        e.id = ++state_->next_id;
        e.fn = std::make_shared<Function>(std::forward<F>(f));
        const auto id = e.id;
        Append(std::move(e));
        return Subscription(std::weak_ptr<void>(state_), id, &RemoveById);
    }

    // Adds obj->method by identity, so Remove(obj, method) finds it again.
    template <typename C, typename M>
        requires std::is_member_function_pointer_v<M>
    void Add(C* obj, M method) {
        Entry e;
        e.id = ++state_->next_id;
        e.owner = obj;
        e.key = KeyOf(method);
        e.fn = std::make_shared<Function>([obj, method](Args... args) { (obj->*method)(args...); });
        Append(std::move(e));
    }

    // Adds a plain function by identity.
    void Add(void (*fn)(Args...)) {
        Entry e;
        e.id = ++state_->next_id;
        e.key = KeyOf(fn);
        e.fn = std::make_shared<Function>(fn);
        Append(std::move(e));
    }

    // Removes the most recently added matching handler, as multicast delegates do.
    template <typename C, typename M>
        requires std::is_member_function_pointer_v<M>
    bool Remove(C* obj, M method) {
        auto key = KeyOf(method);
        return RemoveLast(*state_, [&](const Entry& e) { return e.owner == static_cast<const void*>(obj) && e.key == key; });
    }
    bool Remove(void (*fn)(Args...)) {
        auto key = KeyOf(fn);
        return RemoveLast(*state_, [&](const Entry& e) { return e.owner == nullptr && e.key == key; });
    }

    void Clear() { state_->list.reset(); }
    std::size_t Count() const { return state_->list ? state_->list->size() : 0; }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) const {
        auto snapshot = state_->list;  // the list as it is now; changes made by handlers don't affect it
        if (!snapshot) return;
        for (const auto& e : *snapshot) (*e.fn)(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        std::vector<unsigned char> key;  // bytes of the member/function pointer; empty for callables
        std::shared_ptr<Function> fn;
    };
    using List = std::vector<Entry>;
    // Shared with the subscriptions (weakly), so one can outlive the event safely.
    struct State {
        std::shared_ptr<const List> list;
        std::uint64_t next_id = 0;
    };

    template <typename P>
    static std::vector<unsigned char> KeyOf(P p) {
        std::vector<unsigned char> k(sizeof(P));
        std::memcpy(k.data(), &p, sizeof(P));
        return k;
    }
    void Append(Entry e) {
        auto& list = state_->list;
        auto copy = list ? std::make_shared<List>(*list) : std::make_shared<List>();
        copy->push_back(std::move(e));
        list = std::move(copy);
    }
    template <typename Pred>
    static bool RemoveLast(State& state, Pred pred) {
        auto& list = state.list;
        if (!list) return false;
        for (auto i = list->size(); i-- > 0;) {
            if (pred((*list)[i])) {
                auto copy = std::make_shared<List>(*list);
                copy->erase(copy->begin() + static_cast<std::ptrdiff_t>(i));
                list = copy->empty() ? nullptr : std::move(copy);
                return true;
            }
        }
        return false;
    }
    static void RemoveById(void* state, std::uint64_t id) {
        RemoveLast(*static_cast<State*>(state), [&](const Entry& e) { return e.id == id && e.key.empty(); });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
