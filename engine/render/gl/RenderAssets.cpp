#include "engine/render/gl/RenderAssets.h"

#include "engine/core/Log.h"
#include "engine/render/assets/FontAtlas.h"
#include "engine/render/assets/SpriteRegistry.h"

namespace engine {

RenderAssets RenderAssets::LoadDefault(std::shared_ptr<SpriteRegistry> sprites) {
    RenderAssets assets;
    assets.sprites = std::move(sprites);
    auto font = std::make_shared<FontAtlas>();
    const std::string path = FontAtlas::FindDefaultFontPath();
    if (path.empty())
        Debug::LogWarning(
            "no font found (install fonts-dejavu-core or set GEARGATE_FONT); labels are not drawn");
    else
        // Large enough that a label filling a fifth of the screen height stays sharp.
        font->Load(path, 96.0f);
    assets.font = std::move(font);
    return assets;
}

}  // namespace engine
