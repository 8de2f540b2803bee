#pragma once
// A shader's named inputs: colours, floats and textures (textures by their content name).
// A property exists once it is set; the content sets every property its shader reads, so that
// HasProperty answers as the shader would. Reading a missing one gives clear, 0 or "".
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

class Material {
public:
    // The main colour and texture, as the standard shaders name them.
    static constexpr std::string_view kMainColor = "_BaseColor";
    static constexpr std::string_view kMainTexture = "_BaseMap";

    explicit Material(std::string name = {}, std::string shader = {});

    std::string name;
    std::string shader;

    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetTexture(std::string_view property, std::string texture);
    std::string GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    Color color() const { return GetColor(kMainColor); }
    void SetColor(const Color& value) { SetColor(kMainColor, value); }

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, std::string, std::less<>>& textures() const { return textures_; }
    // Changes with every property set, so that a backend knows to upload them again.
    unsigned long long version() const { return version_; }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
    unsigned long long version_ = 0;
};

}  // namespace engine
