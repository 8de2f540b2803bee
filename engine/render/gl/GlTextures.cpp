#include "engine/render/gl/GlTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/assets/Bitmap.h"
#include "engine/render/assets/FontAtlas.h"
#include "engine/render/assets/SpriteRegistry.h"

namespace engine {

GlTextures::~GlTextures() {
    Clear();
    if (white_.id) glDeleteTextures(1, &white_.id);
    if (puff_.id) glDeleteTextures(1, &puff_.id);
}

void GlTextures::SetAssets(RenderAssets assets) {
    Clear();
    assets_ = std::move(assets);
}

void GlTextures::Clear() {
    for (auto* map : {&named_, &tiled_}) {
        for (auto& [name, t] : *map)
            if (t.id) glDeleteTextures(1, &t.id);
        map->clear();
    }
    reported_.clear();
    if (font_.id && font_.id != white_.id) glDeleteTextures(1, &font_.id);
    font_ = {};
}

GLuint GlTextures::Upload(const Bitmap& image, bool smooth, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool ok =
        !image.empty() && image.pixels.size() >= static_cast<size_t>(image.width) * image.height * 4;
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ok ? image.width : 1, ok ? image.height : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, ok ? image.pixels.data() : white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

const GlTextures::Texture& GlTextures::White() {
    if (!white_.id) {
        Bitmap image(1, 1);
        std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{255});
        white_ = {Upload(image, false, true), 1, 1, {0, 0, 0, 0}};
    }
    return white_;
}

const GlTextures::Texture& GlTextures::Puff() {
    if (!puff_.id) {
        constexpr int kSize = 64;
        Bitmap image(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / (kSize * 0.5f) - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / (kSize * 0.5f) - 1.0f;
                const float d2 = std::min(dx * dx + dy * dy, 1.0f);
                // Smooth falloff to nothing at the rim.
                const float a = (1.0f - d2) * (1.0f - d2);
                uint8_t* p = image.At(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        puff_ = {Upload(image, true, false), kSize, kSize, {0, 0, 0, 0}};
    }
    return puff_;
}

const GlTextures::Texture* GlTextures::Find(std::string_view name, bool tiled) {
    if (name.empty()) return nullptr;
    if (name == kWhiteName) return &White();
    auto& map = tiled ? tiled_ : named_;
    if (auto it = map.find(name); it != map.end()) return &it->second;
    // Looked up again on every miss: a picture may be added to the library later.
    const Sprite* sprite = assets_.sprites ? assets_.sprites->Find(name) : nullptr;
    if (!sprite || sprite->image.empty()) {
        // One still waiting to be painted draws plain until it is, unreported.
        const bool waiting = assets_.sprites && assets_.sprites->Waiting(name);
        if (!waiting && reported_.emplace(name).second)
            Debug::LogWarning("no picture named " + std::string(name) + "; drawn plain");
        return nullptr;
    }
    Texture t{Upload(sprite->image, true, tiled), sprite->image.width, sprite->image.height, sprite->border};
    return &map.emplace(std::string(name), t).first->second;
}

const GlTextures::Texture& GlTextures::Font() {
    if (!font_.id) {
        if (!assets_.font || !assets_.font->loaded()) return White();
        const Bitmap& image = assets_.font->bitmap();
        font_ = {Upload(image, true, false), image.width, image.height, {0, 0, 0, 0}};
    }
    return font_;
}

}  // namespace engine
