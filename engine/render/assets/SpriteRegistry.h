#pragma once
// The sprites a scene's renderer draws with. The game registers painters at set-up; they run
// when a renderer first looks a sprite up, so a run without a renderer never draws them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/assets/SpriteLibrary.h"

namespace engine {

class SpriteRegistry {
public:
    using Painter = std::function<void(SpriteLibrary&)>;
    // Draws the one sprite it is registered under (the registered name is the sprite's); the
    // library holds the sprites painted so far.
    using SpritePainter = std::function<Sprite(const SpriteLibrary&)>;
    // What a named sprite does while painting is deferred: `AtOnce` is painted at its first
    // lookup all the same (what the first frame must show); `Later` waits for PaintNext.
    enum class WhenDeferred { Later, AtOnce };

    // Runs at the first lookup of any sprite, before everything else.
    void Register(Painter painter);
    // One sprite, painted when it is first looked up.
    void Register(std::string name, SpritePainter painter, WhenDeferred when = WhenDeferred::Later);
    // Pictures drawn from models take noticeable CPU time at start: they are painted after every
    // other sprite (which may texture them), and only once a host has asked for them.
    void RegisterPicture(std::string name, SpritePainter painter);
    void EnablePictures();

    // The library, with every painter due run first (in the order registered).
    const SpriteLibrary& Library();
    // The sprite of that name, painted first if it is due; null when there is none, or when it
    // waits its turn: a picture not yet asked for, or any `Later` sprite while painting is
    // deferred (Waiting then says so).
    const Sprite* Find(std::string_view name);
    bool Waiting(std::string_view name) const;
    // The labels' inline sprite names (set by the painters that run first); paints no sprite.
    std::string_view InlineSprite(int index);

    // For a host that spreads painting over frames: while deferred, a lookup queues a `Later`
    // sprite rather than painting it, and PaintNext paints the next sprite due: those looked up,
    // then the others in the order registered, then the pictures once enabled. False when
    // nothing was left to paint.
    void SetDeferred(bool deferred);
    bool PaintNext();

private:
    struct Named {
        SpritePainter paint;
        WhenDeferred when;
        bool picture;
    };
    using NamedMap = std::map<std::string, Named, std::less<>>;
    void RunFirst();
    void Paint(NamedMap::iterator it);
    // Names to paint in turn from `next` on; the painted ones are skipped when reached.
    struct Queue {
        std::vector<std::string> names;
        size_t next = 0;
    };
    // Paints the first name of the queue still due; false when none is.
    bool PaintFirstOf(Queue& queue);

    SpriteLibrary library_;
    std::vector<Painter> first_;
    NamedMap named_;
    Queue sprites_, pictures_;  // in the order registered
    Queue lookedUp_;            // deferred lookups, the first first
    bool picturesEnabled_ = false;
    bool deferred_ = false;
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
