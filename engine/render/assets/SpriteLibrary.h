#pragma once
// Interface sprites and small textures by name: the names that interface images, sprite
// renderers and materials (texture properties) use. The renderer uploads them on first use.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/assets/Bitmap.h"

namespace engine {

struct Sprite {
    std::string name;
    Bitmap image;
    // Nine-slice borders in texels (left, bottom, right, top): what a sliced image keeps at its
    // own size while the middle stretches. Zero for sprites that only scale.
    Vector4 border{0, 0, 0, 0};
};

class SpriteLibrary {
public:
    // Null for a name the library does not hold.
    const Sprite* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    // Adds a sprite or replaces the one of its name.
    void Add(Sprite sprite);

    // The sprite an inline "<sprite index=N>" of a label shows. Empty for an index the labels'
    // sprite set does not hold (the quad is then not drawn).
    std::string_view InlineSprite(int index) const;
    void SetInlineSprite(int index, std::string name);

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<int, std::string> inline_;
};

}  // namespace engine
