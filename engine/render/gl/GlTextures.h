#pragma once
// Textures by content name, uploaded from the sprite library when first drawn, plus the
// backend's own: plain white and a soft round puff (particles, shadows). A name with no picture
// logs one line and draws as white. Images go up in row order, so texture coordinate (0, 0) is
// a picture's top-left corner.
//
// The interface's pictures, its plain white and the font share one atlas page where they fit,
// so that a screen of buttons, icons and labels is a few draws instead of one a picture: such a
// texture's uvRect says where on the page its picture lies.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/gl/AtlasPacker.h"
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
        // The picture's part of the texture: u, v of its top-left corner, then its width and
        // height, in texture coordinates.
        Vector4 uvRect{0, 0, 1, 1};
        // A texture coordinate of the picture (0 to 1 over it) as one of the texture.
        Vector2 Map(Vector2 uv) const { return {uvRect.x + uv.x * uvRect.z, uvRect.y + uv.y * uvRect.w}; }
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
    // An interface picture of that name, on the atlas page where it fits; null when there is none.
    const Texture* FindInterface(std::string_view name);
    // Plain white for interface triangles, on the atlas page.
    const Texture& InterfaceWhite();
    // The font atlas (on the atlas page where it fits); white when no font is loaded.
    const Texture& Font();

    static GLuint Upload(const Bitmap& image, bool smooth, bool repeat);

private:
    void Clear();
    // The picture on the atlas page, or null when the page has no room left for it.
    const Texture* AddToAtlas(std::string_view name, const Bitmap& image, Vector4 border);

    static constexpr int kAtlasSize = 2048;
    static constexpr int kAtlasLevels = 12;
    // Larger pictures keep a texture of their own.
    static constexpr int kAtlasLargest = 1024;

    RenderAssets assets_;
    Texture white_, puff_, font_;
    std::map<std::string, Texture, std::less<>> named_, tiled_, interface_;
    GLuint atlas_ = 0;
    std::unique_ptr<AtlasPacker> packer_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
