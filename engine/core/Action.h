// Action<Args...>: a plain multicast callback. Handlers are added with an owner key and removed by it,
// so a component can unsubscribe exactly what it subscribed. Safe to add or remove while invoking.
#pragma once
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Action {
public:
    using Fn = std::function<void(Args...)>;

    void Add(const void* owner, Fn fn) { slots_.push_back({owner, std::move(fn)}); }
    // Removes every handler added with this owner.
    void Remove(const void* owner) {
        for (auto& s : slots_)
            if (s.owner == owner) s.fn = nullptr;
        Compact();
    }
    bool Has(const void* owner) const {
        for (const auto& s : slots_)
            if (s.owner == owner && s.fn) return true;
        return false;
    }
    void Clear() {
        for (auto& s : slots_) s.fn = nullptr;
        Compact();
    }
    int count() const {
        int n = 0;
        for (const auto& s : slots_) n += s.fn ? 1 : 0;
        return n;
    }
    explicit operator bool() const { return count() > 0; }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = slots_.size();  // handlers added during the call run from the next call on
        for (size_t i = 0; i < n && i < slots_.size(); ++i)
            if (slots_[i].fn) {
                Fn fn = slots_[i].fn;  // the handler may remove itself
                fn(args...);
            }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        const void* owner;
        Fn fn;
    };
    void Compact() {
        if (depth_ > 0) return;
        size_t w = 0;
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].fn) {
                if (w != i) slots_[w] = std::move(slots_[i]);
                ++w;
            }
        slots_.resize(w);
    }
    std::vector<Slot> slots_;
    int depth_ = 0;
};

}  // namespace engine
