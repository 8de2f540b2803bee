#pragma once
// A TrueType font baked into one texture at start-up, and the layout of labels with it.
//
// The atlas is white with the glyphs' coverage in alpha (see Bitmap), so that the same tinted
// sprite shader draws text: colour = label colour x texel. The renderer looks the texture up
// under kTextureName.
//
// Layout units: the font size is the em size, so a label of fontSize 36 is laid out in units of
// which one em is 36 (canvas units for the interface, world units times the label's scale in
// the world). Layout space has y up and its origin at the centre of the label's box.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/assets/Bitmap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// One baked glyph, in em relative to the pen on the baseline (y up).
struct Glyph {
    char32_t codepoint = 0;
    Vector2 min{0, 0};  // bottom-left of its quad
    Vector2 max{0, 0};  // top-right
    // Atlas texture coordinates of the quad's top-left and bottom-right corners (v grows down).
    Vector2 uvMin{0, 0};
    Vector2 uvMax{0, 0};
    float advance = 0.0f;  // how far the pen moves, em
};

// One quad to draw: a glyph of the atlas, or an inline sprite.
struct TextQuad {
    // Bottom-left and top-right corners, layout units.
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    // Texture coordinates at the top-left (uvMin) and bottom-right (uvMax) corners: in the atlas
    // for a glyph, (0, 0) to (1, 1) over the whole sprite for an inline sprite.
    Vector2 uvMin{0, 0};
    Vector2 uvMax{1, 1};
    // >= 0: the label's inline sprite N (the SpriteLibrary's InlineSprite names it), drawn in its
    // own colours tinted only by the label's alpha; -1: a glyph tinted by the label's colour.
    int spriteIndex = -1;
    int line = 0;
};

struct TextLayoutSettings {
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    // The label's rectangle, layout units. Lines align within its width and the block of lines
    // is centred on its height. A width of 0 is an unbounded label: lines align at x = 0.
    Vector2 box{0, 0};
    // Breaks lines at spaces so that they fit the box's width (a single word longer than the
    // width stays whole). "\n" always breaks.
    bool wrap = true;
    // Scales the whole layout down, never up, so that it fits the box (both sides given).
    bool shrinkToFit = false;
    // Distance between baselines as a multiple of the font's own line height.
    float lineSpacing = 1.0f;
    // Inline sprites are squares of this many em, standing on the baseline a little below it.
    float spriteSize = 1.0f;
};

struct TextLayout {
    std::vector<TextQuad> quads;  // in text order, line by line; spaces have no quad
    Vector2 size{0, 0};           // width of the widest line and height of the lines, after scale
    int lineCount = 0;
    float scale = 1.0f;  // below 1 when shrinkToFit made it smaller
};

class FontAtlas {
public:
    static constexpr std::string_view kTextureName = "font_atlas";
    // Where the browser build's virtual file system holds the font (embedded by the web build).
    static constexpr std::string_view kEmbeddedFontPath = "/assets/fonts/DejaVuSans-Bold.ttf";

    FontAtlas();
    ~FontAtlas();
    FontAtlas(FontAtlas&&) noexcept;
    FontAtlas& operator=(FontAtlas&&) noexcept;

    // The first that exists of: $GEARGATE_FONT, DejaVu Sans Bold in the usual system font
    // folders, kEmbeddedFontPath. Empty when none exists.
    static std::string FindDefaultFontPath();

    // Bakes the printable ASCII and Latin-1 characters (and a few symbols) at bakePixels per em.
    // A missing or unreadable file logs one line and returns false; the atlas then stays empty
    // and lays out nothing.
    bool Load(const std::string& path, float bakePixels = 64.0f);
    bool LoadFromMemory(std::vector<uint8_t> fontFile, float bakePixels = 64.0f);
    bool loaded() const;

    const Bitmap& bitmap() const;
    // The glyph of a character; a character the atlas lacks gives the glyph of '?'. Null only
    // when nothing is loaded.
    const Glyph* FindGlyph(char32_t codepoint) const;
    // Extra advance between two characters, em (negative pulls them together).
    float Kerning(char32_t left, char32_t right) const;
    // Font metrics, em: ascent above the baseline (> 0), descent below it (< 0), line height
    // from baseline to baseline.
    float ascent() const;
    float descent() const;
    float lineHeight() const;

    // The advance of one line of text (tags and all, no breaking), in layout units.
    float LineWidth(std::string_view text, float fontSize, float spriteSize = 1.0f) const;
    // Splits "<sprite index=N>" tags out as Text does and lays out the lines. Text is UTF-8;
    // a malformed byte shows as '?'.
    TextLayout Layout(std::string_view text, const TextLayoutSettings& settings) const;

    // How a label is laid out in its rectangle (local units): an interface label wraps and
    // shrinks to fit, keeping a little air at its sides; a label in the world runs unbounded.
    static TextLayoutSettings LabelSettings(const Text& text, const Rect& rect, bool wrap);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
