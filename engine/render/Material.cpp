/*
 * Holds property values in one map per type, with shared helpers for storing and for reading with
 * a fallback. Each setter raises the version, even when the value is unchanged, and that is what
 * tells a reader of the maps to refresh. The maps are independent, so one name can hold a colour,
 * a float and a texture at once.
 */
#include "engine/render/Material.h"

#include <utility>

namespace engine {
namespace {

template <class Map, class T>
void Put(Map& map, std::string_view key, T&& value) {
    // The maps compare transparently, so the lookup needs no temporary string; one is built only
    // when a property is first set.
    auto it = map.find(key);
    if (it == map.end())
        map.emplace(std::string(key), std::forward<T>(value));
    else
        it->second = std::forward<T>(value);
}

template <class Map, class T>
T Get(const Map& map, std::string_view key, T fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

Material::Material(std::string materialName, std::string shaderName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {}

void Material::SetColor(std::string_view property, const Color& value) {
    Put(colors_, property, value);
    ++version_;
}
Color Material::GetColor(std::string_view property) const { return Get(colors_, property, Color::clear); }

void Material::SetFloat(std::string_view property, float value) {
    Put(floats_, property, value);
    ++version_;
}
float Material::GetFloat(std::string_view property) const { return Get(floats_, property, 0.0f); }

void Material::SetTexture(std::string_view property, std::string texture) {
    Put(textures_, property, std::move(texture));
    ++version_;
}
std::string Material::GetTexture(std::string_view property) const {
    return Get(textures_, property, std::string());
}

bool Material::HasProperty(std::string_view property) const {
    // A name counts as present in whichever map holds it, whatever its value, so a float set to 0
    // still exists.
    return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end() ||
           textures_.find(property) != textures_.end();
}

}  // namespace engine
