#pragma once
// A multicast callback list. A handler is any callable; adding it returns a Subscription that
// takes it off again when it is destroyed or reset, so unsubscribing is never forgotten. Raising calls the list as it was when raising began,
// so handlers may add or remove handlers freely; a handler added twice runs twice.
#include <algorithm>
#include <cstdint>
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
        std::shared_ptr<Function> fn;
    };
    using List = std::vector<Entry>;
    // Shared with the subscriptions (weakly), so one can outlive the event safely.
    struct State {
        std::shared_ptr<const List> list;
        std::uint64_t next_id = 0;
    };

    void Append(Entry e) {
        auto& list = state_->list;
        auto copy = list ? std::make_shared<List>(*list) : std::make_shared<List>();
        copy->push_back(std::move(e));
        list = std::move(copy);
    }
    static void RemoveById(void* opaque, std::uint64_t id) {
        auto& list = static_cast<State*>(opaque)->list;
        if (!list) return;
        for (auto i = list->size(); i-- > 0;) {
            if ((*list)[i].id == id) {
                auto copy = std::make_shared<List>(*list);
                copy->erase(copy->begin() + static_cast<std::ptrdiff_t>(i));
                list = copy->empty() ? nullptr : std::move(copy);
                return;
            }
        }
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
