#pragma once
// The pictures and the font the backend draws with. Sprites are looked up by name each time
// they are first drawn, so sprites registered after the backend is made (the game's, at its
// set-up) still show.
#include <memory>
#include <string>

namespace engine {

class FontAtlas;
class SpriteRegistry;

struct RenderAssets {
    // Null: sprites draw as plain tinted rectangles.
    std::shared_ptr<SpriteRegistry> sprites;
    // Null or not loaded: labels draw nothing.
    std::shared_ptr<const FontAtlas> font;

    // The scene's sprites (engine::SceneSprites) and the default font (one console line when
    // there is none).
    static RenderAssets LoadDefault(std::shared_ptr<SpriteRegistry> sprites);
};

}  // namespace engine
