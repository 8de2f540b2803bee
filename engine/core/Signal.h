#pragma once
// Events with scoped subscriptions: a connection ends with its owner, so a destroyed
// listener is never called.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class ScopedConnection {
public:
    ScopedConnection() = default;
    explicit ScopedConnection(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    ScopedConnection(ScopedConnection&& o) noexcept = default;
    // Ends the subscription held so far before taking the new one; a defaulted move would only
    // release the pointer and leave the old listener live.
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        Disconnect();
        alive_ = std::move(o.alive_);
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }
    void Disconnect() {
        if (alive_) *alive_ = false;
        alive_.reset();
    }
    bool connected() const { return alive_ && *alive_; }

private:
    std::shared_ptr<bool> alive_;
};

template <class... Args>
class Signal {
public:
    [[nodiscard]] ScopedConnection Connect(std::function<void(Args...)> fn) {
        auto alive = std::make_shared<bool>(true);
        slots_.push_back({alive, std::move(fn)});
        return ScopedConnection(alive);
    }
    // Listeners connected while invoking are called from the next invocation on. A listener may
    // disconnect itself or others, connect, clear or invoke again: the list keeps its order and
    // length until the outermost invocation ends, so no live listener is skipped.
    void Invoke(Args... args) {
        const size_t n = slots_.size();
        ++depth_;
        for (size_t i = 0; i < n; ++i) {
            if (*slots_[i].alive) {
                auto fn = slots_[i].fn;  // the list may grow (and move) while it runs
                fn(args...);
            }
        }
        if (--depth_ == 0) std::erase_if(slots_, [](const Slot& s) { return !*s.alive; });
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (const Slot& s : slots_) n += *s.alive ? 1 : 0;
        return n;
    }
    void Clear() {
        for (Slot& s : slots_) *s.alive = false;
        if (depth_ == 0) slots_.clear();
    }

private:
    struct Slot {
        std::shared_ptr<bool> alive;
        std::function<void(Args...)> fn;
    };
    std::vector<Slot> slots_;
    int depth_ = 0;  // invocations under way
};

}  // namespace engine
