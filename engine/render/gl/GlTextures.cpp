/*
 * Turns named pictures into GL textures on first use and caches them until the assets change. Find
 * gives a picture a texture of its own, while FindInterface, InterfaceWhite and Font try the
 * shared atlas page first and fall back to separate textures. Atlas entries all carry the page's
 * id, so that id is deleted once, by Clear, and not per entry. White and Puff do not depend on the
 * assets and live until the destructor.
 */
#include "engine/render/gl/GlTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/assets/Bitmap.h"
#include "engine/render/assets/FontAtlas.h"
#include "engine/render/assets/SpriteRegistry.h"

namespace engine {
namespace {

// The next smaller mip level: each texel the mean of the two by two it covers (of what there is
// at an odd edge), as glGenerateMipmap filters.
Bitmap HalfSize(const Bitmap& image) {
    // Rounds down but never below 1: 5 by 1 becomes 2 by 1.
    Bitmap half(std::max(image.width / 2, 1), std::max(image.height / 2, 1));
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // 2 * x + 1 passes the last column only when the image is one texel wide, and
                    // likewise for rows; the same texel is then read twice, so n still ends at 4.
                    const int sx = std::min(2 * x + dx, image.width - 1),
                              sy = std::min(2 * y + dy, image.height - 1);
                    const uint8_t* p = image.At(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                    ++n;
                }
            uint8_t* out = half.At(x, y);
            // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 texels gives 12 / 4 =
            // 3, where plain division would give 2. Always rounding down would darken each further
            // level.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    return half;
}

}  // namespace

GlTextures::~GlTextures() {
    Clear();
    if (white_.id) glDeleteTextures(1, &white_.id);
    if (puff_.id) glDeleteTextures(1, &puff_.id);
}

void GlTextures::SetAssets(RenderAssets assets) {
    Clear();
    assets_ = std::move(assets);
}

// Ends the life of every pointer and reference that Find, FindInterface and InterfaceWhite gave
// out from the maps; callers have to look names up again afterwards.
void GlTextures::Clear() {
    for (auto* map : {&named_, &tiled_, &interface_}) {
        for (auto& [name, t] : *map)
            if (t.id && t.id != atlas_) glDeleteTextures(1, &t.id);
        map->clear();
    }
    reported_.clear();
    // font_ may be a copy of an atlas entry, so its id is compared with the page's before it is
    // deleted. That is why atlas_ is zeroed only after this.
    if (font_.id && font_.id != white_.id && font_.id != atlas_) glDeleteTextures(1, &font_.id);
    font_ = {};
    if (atlas_) glDeleteTextures(1, &atlas_);
    atlas_ = 0;
    // AddToAtlas takes a null packer_ as the sign that there is no page, so the two must be
    // dropped together.
    packer_.reset();
}

// The caller owns the returned texture, which is left bound to GL_TEXTURE_2D.
GLuint GlTextures::Upload(const Bitmap& image, bool smooth, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An empty image, or one with fewer bytes than its size calls for, becomes a single white
    // texel, so that GL never reads past the end of pixels.
    const bool ok =
        !image.empty() && image.pixels.size() >= static_cast<size_t>(image.width) * image.height * 4;
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ok ? image.width : 1, ok ? image.height : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, ok ? image.pixels.data() : white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // The smooth minifying filter reads mip levels; without a full set the texture would be
    // incomplete and sample as black.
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
                // Measures from texel centres, so the puff is symmetric: x = 0 gives -0.984 and x
                // = 63 gives 0.984.
                const float dx = (static_cast<float>(x) + 0.5f) / (kSize * 0.5f) - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / (kSize * 0.5f) - 1.0f;
                const float d2 = std::min(dx * dx + dy * dy, 1.0f);
                // Smooth falloff to nothing at the rim.
                const float a = (1.0f - d2) * (1.0f - d2);
                uint8_t* p = image.At(x, y);
                // Colour stays white even where alpha is 0, so that filtering does not bring a
                // dark fringe in at the rim.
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
    // Wrapping belongs to the texture object, so a name asked for both ways is uploaded twice,
    // once for each map.
    auto& map = tiled ? tiled_ : named_;
    if (auto it = map.find(name); it != map.end()) return &it->second;
    // Looked up again on every miss: a picture may be added to the library later.
    const Sprite* sprite = assets_.sprites ? assets_.sprites->Find(name) : nullptr;
    if (!sprite || sprite->image.empty()) {
        // One still waiting to be painted draws plain until it is, unreported.
        const bool waiting = assets_.sprites && assets_.sprites->Waiting(name);
        // emplace reports true only for a name not yet in the set, which limits the warning to one
        // per name until Clear.
        if (!waiting && reported_.emplace(name).second)
            Debug::LogWarning("no picture named " + std::string(name) + "; drawn plain");
        return nullptr;
    }
    Texture t{Upload(sprite->image, true, tiled), sprite->image.width, sprite->image.height, sprite->border};
    // Map nodes do not move, so this pointer stays good while other names are added.
    return &map.emplace(std::string(name), t).first->second;
}

const GlTextures::Texture* GlTextures::AddToAtlas(std::string_view name, const Bitmap& image,
                                                  Vector4 border) {
    // Tested before the page is made, so an oversized picture alone does not allocate one.
    if (image.width > kAtlasLargest || image.height > kAtlasLargest) return nullptr;
    if (!packer_) {
        packer_ = std::make_unique<AtlasPacker>(kAtlasSize);
        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // 2048 halves to 1 in 11 steps, so 12 levels make the full chain. The storage is allocated
        // here once, and pictures are then written into it piece by piece.
        glTexStorage2D(GL_TEXTURE_2D, kAtlasLevels, GL_RGBA8, kAtlasSize, kAtlasSize);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // The place is that of the picture itself; its margin starts m texels further left and up.
    const auto place = packer_->Add(image.width, image.height);
    if (!place) return nullptr;
    // The margin repeats the picture's edge texels, as a texture of its own clamps at its edges.
    constexpr int m = AtlasPacker::kMargin;
    Bitmap padded(image.width + 2 * m, image.height + 2 * m);
    for (int y = 0; y < padded.height; ++y)
        for (int x = 0; x < padded.width; ++x) {
            const uint8_t* from =
                image.At(std::clamp(x - m, 0, image.width - 1), std::clamp(y - m, 0, image.height - 1));
            std::copy(from, from + 4, padded.At(x, y));
        }
    // Each picture brings its own smaller levels, so that adding one never filters the whole page
    // again; its cell's 16-texel steps keep it apart from its neighbours down to 1/16.
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Bitmap level = std::move(padded);
    for (int k = 0; k < kAtlasLevels; ++k) {
        if (k > 0) level = HalfSize(level);
        // Position and size shrink together: a padded picture 64 wide at x = 32 lands at 16 with
        // width 32 on level 1, and at 2 with width 4 on level 4.
        glTexSubImage2D(GL_TEXTURE_2D, k, (place->x - m) >> k, (place->y - m) >> k, level.width, level.height,
                        GL_RGBA, GL_UNSIGNED_BYTE, level.pixels.data());
        if (level.width == 1 && level.height == 1) break;
    }
    const float size = static_cast<float>(kAtlasSize);
    // uvRect leaves the margin out: a picture 64 wide at x = 512 gets u = 0.25 and width 0.03125.
    Texture t{atlas_,
              image.width,
              image.height,
              border,
              {static_cast<float>(place->x) / size, static_cast<float>(place->y) / size,
               static_cast<float>(image.width) / size, static_cast<float>(image.height) / size}};
    return &interface_.emplace(std::string(name), t).first->second;
}

const GlTextures::Texture* GlTextures::FindInterface(std::string_view name) {
    if (name.empty()) return nullptr;
    if (name == kWhiteName) return &InterfaceWhite();
    if (auto it = interface_.find(name); it != interface_.end()) return &it->second;
    // Through the registry's lookup: the whole library would paint every picture at once.
    const Sprite* sprite = assets_.sprites ? assets_.sprites->Find(name) : nullptr;
    if (sprite && !sprite->image.empty())
        if (const Texture* t = AddToAtlas(name, sprite->image, sprite->border)) return t;
    // Reached by pictures that did not go on the page, which get their own texture, and by missing
    // names, which are reported there.
    return Find(name);
}

const GlTextures::Texture& GlTextures::InterfaceWhite() {
    // A name no picture has: a small white square, sampled at its centre only.
    constexpr std::string_view kKey = "(white)";
    if (auto it = interface_.find(kKey); it != interface_.end()) return it->second;
    Bitmap image(4, 4);
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{255});
    const Texture* t = AddToAtlas(kKey, image, {0, 0, 0, 0});
    if (!t) return White();
    Texture& white = interface_.find(kKey)->second;
    // With zero width and height, Map sends every coordinate to the square's centre, where
    // filtering meets only white. t points to this same entry, but the new value is complete
    // before it is assigned.
    white.uvRect = {t->uvRect.x + t->uvRect.z * 0.5f, t->uvRect.y + t->uvRect.w * 0.5f, 0.0f, 0.0f};
    return white;
}

const GlTextures::Texture& GlTextures::Font() {
    if (!font_.id) {
        // font_ is left unset here, so a font that finishes loading later is picked up by a later
        // call.
        if (!assets_.font || !assets_.font->loaded()) return White();
        const Bitmap& image = assets_.font->bitmap();
        // The white square first, so that the font's large block does not push it to a later row.
        InterfaceWhite();
        if (const Texture* t = AddToAtlas("(font)", image, {0, 0, 0, 0}))
            font_ = *t;
        else
            font_ = {Upload(image, true, false), image.width, image.height, {0, 0, 0, 0}};
    }
    return font_;
}

}  // namespace engine
