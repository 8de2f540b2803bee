/*
 * Keeps sprites in a map by name, and a second map from inline index to sprite name, which callers
 * resolve through Find.
 */
#include "engine/render/assets/SpriteLibrary.h"

#include <utility>

namespace engine {

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

void SpriteLibrary::Add(Sprite sprite) {
    // The key is copied first, because the sprite is moved whole, its name included. Replacing
    // assigns in place, so pointers from Find stay valid but show the new sprite.
    std::string name = sprite.name;
    sprites_.insert_or_assign(std::move(name), std::move(sprite));
}

std::string_view SpriteLibrary::InlineSprite(int index) const {
    auto it = inline_.find(index);
    return it == inline_.end() ? std::string_view{} : std::string_view(it->second);
}

void SpriteLibrary::SetInlineSprite(int index, std::string name) { inline_[index] = std::move(name); }

}  // namespace engine
