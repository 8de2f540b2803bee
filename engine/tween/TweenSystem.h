#pragma once
// The scene's tweens, advanced once a frame after Update and before routines
// (Scene::System<TweenSystem>() makes it; Tween's helpers reach the current scene's).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenSystem final : public SceneSystem {
public:
    explicit TweenSystem(Scene&) {}
    ~TweenSystem() override;

    void AfterUpdate() override;

    // Starts driving the tween from the next frame on.
    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Each live tween that is not inside a sequence; returns how many matched.
    int ForEach(const std::function<bool(const detail::TweenCore&)>& match,
                const std::function<void(detail::TweenCore&)>& action);

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine
