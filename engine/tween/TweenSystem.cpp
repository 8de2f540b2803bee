#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

TweenSystem::~TweenSystem() {
    for (auto& t : tweens_) t->Release();
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) {
    tween->holdFrame = Time::frameCount;
    tweens_.push_back(std::move(tween));
}

void TweenSystem::AfterUpdate() {
    // Tweens made by callbacks during the pass are appended and wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        const std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (t->killed || t->nested) continue;
        if (t->TargetGone()) {
            t->killed = true;
            continue;
        }
        if (!t->playing || t->holdFrame == Time::frameCount) continue;
        t->Advance(t->unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) {
        if (t->killed && !t->nested) t->Release();
        return t->killed || t->nested;
    });
}

int TweenSystem::ForEach(const std::function<bool(const detail::TweenCore&)>& match,
                         const std::function<void(detail::TweenCore&)>& action) {
    int count = 0;
    // Over a copy: an action's callbacks may make or kill tweens.
    const auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        if (t->killed || t->nested || !match(*t)) continue;
        ++count;
        action(*t);
    }
    return count;
}

}  // namespace engine
