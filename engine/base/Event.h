#pragma once
// A multicast callback list. Handlers are added by identity (object + member function, or a
// plain function pointer) or as a lambda that returns a Connection. Raising calls the list as
// it was when raising began, so handlers may add or remove handlers freely.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Handle to one lambda subscription; Remove(connection) takes it off again.
struct Connection {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Connection&) const = default;
};

template <typename... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    // Adds a lambda or any callable; the connection removes it.
    template <typename F>
        requires std::is_invocable_v<F&, Args...>
    Connection Add(F&& f) {
        Entry e;
        e.id = ++next_id_;
        e.fn = std::make_shared<Function>(std::forward<F>(f));
        const auto id = e.id;
        Append(std::move(e));
        return Connection{id};
    }

    // Adds obj->method by identity, so Remove(obj, method) finds it again.
    template <typename C, typename M>
        requires std::is_member_function_pointer_v<M>
    void Add(C* obj, M method) {
        Entry e;
        e.id = ++next_id_;
        e.owner = obj;
        e.key = KeyOf(method);
        e.fn = std::make_shared<Function>([obj, method](Args... args) { (obj->*method)(args...); });
        Append(std::move(e));
    }

    // Adds a plain function by identity.
    void Add(void (*fn)(Args...)) {
        Entry e;
        e.id = ++next_id_;
        e.key = KeyOf(fn);
        e.fn = std::make_shared<Function>(fn);
        Append(std::move(e));
    }

    // Removes the most recently added matching handler, as multicast delegates do.
    template <typename C, typename M>
        requires std::is_member_function_pointer_v<M>
    bool Remove(C* obj, M method) {
        auto key = KeyOf(method);
        return RemoveLast([&](const Entry& e) { return e.owner == static_cast<const void*>(obj) && e.key == key; });
    }
    bool Remove(void (*fn)(Args...)) {
        auto key = KeyOf(fn);
        return RemoveLast([&](const Entry& e) { return e.owner == nullptr && e.key == key; });
    }
    bool Remove(Connection c) {
        return RemoveLast([&](const Entry& e) { return e.id == c.id && e.key.empty(); });
    }
    // Removes every handler whose owner is obj (used by components when they die).
    void RemoveAllOf(const void* obj) {
        if (!list_) return;
        auto copy = std::make_shared<List>(*list_);
        std::erase_if(*copy, [&](const Entry& e) { return e.owner == obj; });
        list_ = std::move(copy);
    }

    void Clear() { list_.reset(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) const {
        auto snapshot = list_;  // the list as it is now; changes made by handlers don't affect it
        if (!snapshot) return;
        for (const auto& e : *snapshot) (*e.fn)(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        std::vector<unsigned char> key;  // bytes of the member/function pointer; empty for lambdas
        std::shared_ptr<Function> fn;
    };
    using List = std::vector<Entry>;

    template <typename P>
    static std::vector<unsigned char> KeyOf(P p) {
        std::vector<unsigned char> k(sizeof(P));
        std::memcpy(k.data(), &p, sizeof(P));
        return k;
    }
    void Append(Entry e) {
        auto copy = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        copy->push_back(std::move(e));
        list_ = std::move(copy);
    }
    template <typename Pred>
    bool RemoveLast(Pred pred) {
        if (!list_) return false;
        for (auto i = list_->size(); i-- > 0;) {
            if (pred((*list_)[i])) {
                auto copy = std::make_shared<List>(*list_);
                copy->erase(copy->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = copy->empty() ? nullptr : std::move(copy);
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<const List> list_;
    std::uint64_t next_id_ = 0;
};

}  // namespace engine
