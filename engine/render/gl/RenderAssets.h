#pragma once
// The pictures and the font the backend draws with. Sprites are looked up by name each time
// they are first drawn, so pictures added to the library later (car pictures) still show.
#include <memory>
#include <string>

namespace engine {

class FontAtlas;
class SpriteLibrary;

struct RenderAssets {
    // Null: sprites draw as plain tinted rectangles.
    std::shared_ptr<const SpriteLibrary> sprites;
    // Null or not loaded: labels draw nothing.
    std::shared_ptr<const FontAtlas> font;

    // Every sprite of the library and the default font (one console line when there is none).
    // With the models file (content/models.json), also the car pictures "car_<model>" drawn from
    // its cars; a file that does not load logs one line and the pictures draw plain.
    static RenderAssets LoadDefault(const std::string& modelsFile = {});
};

}  // namespace engine
