#pragma once
// Textures by content name, uploaded from the sprite library when first drawn, plus the
// backend's own: plain white and a soft round puff (particles, shadows). A name with no picture
// logs one line and draws as white. Images go up in row order, so texture coordinate (0, 0) is
// a picture's top-left corner.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/RenderAssets.h"

namespace engine {

struct Bitmap;

class GlTextures {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
        // Nine-slice borders in texels: left, bottom, right, top.
        Vector4 border{0, 0, 0, 0};
    };

    // Material texture names that mean plain white.
    static constexpr std::string_view kWhiteName = "whiteTexture";

    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    void SetAssets(RenderAssets assets);
    const Texture& White();
    const Texture& Puff();
    // The picture of that name; null when there is none. Tiled textures repeat (mesh
    // materials); the others stop at their edges (interface pictures).
    const Texture* Find(std::string_view name, bool tiled = false);
    // The font atlas; white when no font is loaded.
    const Texture& Font();

    static GLuint Upload(const Bitmap& image, bool smooth, bool repeat);

private:
    void Clear();

    RenderAssets assets_;
    Texture white_, puff_, font_;
    std::map<std::string, Texture, std::less<>> named_, tiled_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
