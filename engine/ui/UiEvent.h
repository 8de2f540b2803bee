#pragma once
// The listener list of an interface control (a button's click, a slider's change). Listeners are
// added in code and removed all at once; one added with an owner is dropped once that owner is
// destroyed, so a click never reaches a destroyed component.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;
    ~UiEvent() { *alive_ = false; }

    void AddListener(std::function<void(Args...)> fn) {
        listeners_.push_back(Make({}, false, std::move(fn)));
    }
    void AddListener(const Object& owner, std::function<void(Args...)> fn) {
        listeners_.push_back(Make(owner.LifeToken(), true, std::move(fn)));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l->Live() ? 1 : 0;
        return n;
    }

    // Calls the listeners present when the call starts, in the order they were added; listeners
    // added or removed meanwhile take effect from the next call. A listener may destroy the
    // control that owns this event.
    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        const auto calling = listeners_;
        const std::shared_ptr<bool> alive = alive_;
        for (const auto& l : calling)
            if (l->Live()) l->fn(args...);
        if (*alive) std::erase_if(listeners_, [](const auto& l) { return !l->Live(); });
    }

private:
    struct Listener {
        std::weak_ptr<char> owner;
        bool owned = false;
        std::function<void(Args...)> fn;
        bool Live() const { return !owned || !owner.expired(); }
    };
    static std::shared_ptr<const Listener> Make(std::weak_ptr<char> owner, bool owned,
                                                std::function<void(Args...)> fn) {
        return std::make_shared<const Listener>(Listener{std::move(owner), owned, std::move(fn)});
    }

    std::vector<std::shared_ptr<const Listener>> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
