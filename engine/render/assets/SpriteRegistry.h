#pragma once
// The sprites a scene's renderer draws with. The game registers painters at set-up; they run
// when a renderer first looks a sprite up, so a run without a renderer never draws them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/assets/SpriteLibrary.h"

namespace engine {

class SpriteRegistry {
public:
    using Painter = std::function<void(SpriteLibrary&)>;

    void Register(Painter painter);
    // Pictures drawn from models take noticeable CPU time at start: they run after the other
    // painters, and only once a host has asked for them.
    void RegisterPictures(Painter painter);
    void EnablePictures();

    // The library, with every painter due run first (in the order registered).
    const SpriteLibrary& Library();

private:
    SpriteLibrary library_;
    std::vector<Painter> pending_;
    std::vector<Painter> pictures_;
    bool picturesEnabled_ = false;
};

// A scene's registry, shared by the host's renderer and the game's set-up.
class SceneSprites : public SceneSystem {
public:
    explicit SceneSprites(Scene&) {}
    const std::shared_ptr<SpriteRegistry>& registry() const { return registry_; }

private:
    std::shared_ptr<SpriteRegistry> registry_ = std::make_shared<SpriteRegistry>();
};

}  // namespace engine
