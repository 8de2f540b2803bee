/*
 * Bakes one TrueType font into a white bitmap with the glyphs' coverage in alpha, and turns UTF-8
 * label text into positioned quads that refer to it. Loading fills an Impl with the font bytes,
 * the metrics in em, the glyph table and the kerning table, and installs it only once the whole
 * bake has worked. Layout first flattens the text into items, then breaks them into lines, places
 * the lines and, if asked, repeats at a smaller size. Measuring and placing go through the same
 * glyph and kerning lookups, so their widths agree. Until a load succeeds the queries give empty
 * or zero results.
 */
#include "engine/render/assets/FontAtlas.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <unordered_map>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {

// Find falls back to this character for anything the font lacks, and DecodeUtf8 gives it for
// broken bytes.
constexpr char32_t kReplacement = U'?';
// Both ends are included, which makes 95 characters. Impl::Kern and the table filled in
// LoadFromMemory both take their row length from these two, so they stay in step when the range
// changes.
constexpr int kAsciiFirst = 32, kAsciiLast = 126;

// The characters baked: printable ASCII and Latin-1, and the symbols texts may use.
std::vector<int> WantedCodepoints() {
    std::vector<int> cps;
    for (int c = kAsciiFirst; c <= kAsciiLast; ++c) cps.push_back(c);
    for (int c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
                  0x2192, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717})
        cps.push_back(c);
    return cps;
}

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed one gives kReplacement.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    // The caller must pass i < text.size(). The cast matters because char may be signed: a lead
    // byte such as 0xE2 would otherwise be negative and pass for ASCII.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte tells how many bytes follow and holds the top bits. The euro sign E2 82 AC
    // starts with 2, then (2 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        // A continuation byte without a lead, or a byte of 0xF8 and up. Stepping over it keeps the
        // caller's loop moving.
        ++i;
        return kReplacement;
    }
    // i + extra is the index of the last byte needed. Only the lead byte is skipped, so the
    // continuation bytes left over are decoded on their own: a text that ends in E2 82 gives two
    // '?'.
    if (i + static_cast<size_t>(extra) >= text.size()) {  // cut short
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Stops on the byte that broke the sequence without consuming it, since it may begin a
            // character of its own: C3 41 gives '?' and then 'A'.
            i += static_cast<size_t>(k);
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// One thing on a line: a character or an inline sprite.
struct Item {
    char32_t codepoint = 0;
    // 0 or more marks a sprite, whose codepoint is then 0 and unused; characters hold -1.
    int sprite = -1;
    bool newline = false;
    // A newline is not a space here, nor is the no-break space U+00A0, so a line is not wrapped at
    // the latter.
    bool IsSpace() const { return sprite < 0 && (codepoint == U' ' || codepoint == U'\t'); }
};

// Gives one item per character or sprite, so that Layout can describe lines as index ranges.
// Carriage returns are dropped, which makes "\r\n" a single break. A tab becomes a space because
// no tab glyph is baked and it would otherwise show as '?'.
std::vector<Item> Items(std::string_view text) {
    std::vector<Item> items;
    for (const TextRun& run : Text::SplitRuns(text)) {
        if (run.spriteIndex >= 0) {
            items.push_back({0, run.spriteIndex, false});
            continue;
        }
        const std::string_view s = run.text;
        for (size_t i = 0; i < s.size();) {
            const char32_t cp = DecodeUtf8(s, i);
            if (cp == U'\r') continue;
            items.push_back({cp == U'\t' ? U' ' : cp, -1, cp == U'\n'});
        }
    }
    return items;
}

}  // namespace

// What a successful load leaves behind. info points into the bytes of file, and Kern still reads
// through it after the bake, so file must stay unchanged for as long as info is used.
struct FontAtlas::Impl {
    std::vector<uint8_t> file;
    stbtt_fontinfo info{};
    float emScale = 0.0f;  // font units to em
    float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
    Bitmap bitmap;
    std::unordered_map<char32_t, Glyph> glyphs;
    // Kerning of ASCII pairs, looked up often; others ask the font.
    std::vector<float> asciiKerning;

    // Null only if the font has neither the character nor '?', so callers still have to check.
    const Glyph* Find(char32_t cp) const {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return &it->second;
        it = glyphs.find(kReplacement);
        return it != glyphs.end() ? &it->second : nullptr;
    }

    // The table has one row per left character: 'A' before 'V' is at (65 - 32) * 95 + (86 - 32) =
    // 3189. A pair with a character outside ASCII is looked up in the font on each call.
    float Kern(char32_t a, char32_t b) const {
        if (a >= kAsciiFirst && a <= kAsciiLast && b >= kAsciiFirst && b <= kAsciiLast)
            return asciiKerning[static_cast<size_t>(a - kAsciiFirst) * (kAsciiLast - kAsciiFirst + 1) +
                                static_cast<size_t>(b - kAsciiFirst)];
        return static_cast<float>(
                   stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b))) *
               emScale;
    }
};

// These four are defaulted here rather than in the header because unique_ptr needs the complete
// Impl to destroy it.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;

// An unreadable candidate is passed over without a message, so a wrong GEARGATE_FONT falls through
// to the system folders.
std::string FontAtlas::FindDefaultFontPath() {
    std::vector<std::string> candidates;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("GEARGATE_FONT"); env && *env) candidates.emplace_back(env);
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
          "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts", "/usr/share/fonts/truetype"})
        candidates.push_back(std::string(dir) + "/DejaVuSans-Bold.ttf");
    candidates.emplace_back(kEmbeddedFontPath);
    for (const std::string& path : candidates)
        if (engine::FileReadable(path)) return path;
    return {};
}

// Either failure leaves the atlas empty: an unreadable file resets impl_ here, and LoadFromMemory
// drops the old font before it does anything else.
bool FontAtlas::Load(const std::string& path, float bakePixels) {
    const std::optional<std::string> file = engine::ReadTextFile(path);
    if (!file) {
        Debug::LogError("Font " + (path.empty() ? std::string("(none found)") : path) +
                        " cannot be read: texts are not drawn");
        impl_.reset();
        return false;
    }
    std::vector<uint8_t> data(file->begin(), file->end());
    if (!LoadFromMemory(std::move(data), bakePixels)) {
        Debug::LogError("Font " + path + " is not a TrueType font: texts are not drawn");
        return false;
    }
    return true;
}

// Works on a local Impl, so that a return halfway leaves the atlas unloaded instead of half
// filled.
bool FontAtlas::LoadFromMemory(std::vector<uint8_t> fontFile, float bakePixels) {
    impl_.reset();
    auto impl = std::make_unique<Impl>();
    impl->file = std::move(fontFile);
    // The stb_truetype calls below take a pointer without a length, so a buffer that is far too
    // short has to be turned away first.
    if (impl->file.size() < 12 || bakePixels < 4.0f) return false;
    const int offset = stbtt_GetFontOffsetForIndex(impl->file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->file.data(), offset)) return false;

    // Asking for an em of one pixel gives the factor from font units to em: with 2048 units per
    // em, an advance of 1024 becomes 0.5.
    impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    impl->ascent = static_cast<float>(ascent) * impl->emScale;
    impl->descent = static_cast<float>(descent) * impl->emScale;
    // descent is negative in the font, so subtracting it adds its depth: 1900 - (-500) + 0 makes
    // 2400 units.
    impl->lineHeight = static_cast<float>(ascent - descent + gap) * impl->emScale;

    std::vector<int> codepoints;
    // Glyph index 0 means that the font has no such character. Leaving it out of the table makes
    // Find answer with '?' instead of the font's missing-glyph box. The space is kept in any case,
    // as texts need its advance.
    for (int cp : WantedCodepoints())
        if (cp == ' ' || stbtt_FindGlyphIndex(&impl->info, cp) != 0) codepoints.push_back(cp);
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes stb_truetype read the size as the em and not as the height from
    // ascent to descent. The division by bakePixels below relies on it, as does mixing these
    // glyphs with metrics scaled by emScale.
    range.font_size = STBTT_POINT_SIZE(bakePixels);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    // The smallest of a few power-of-two sizes that holds every glyph.
    std::vector<uint8_t> coverage;
    int width = 256, height = 256;
    bool done = false;
    // The smaller side doubles after each failure, the width first: 256x256, 512x256, 512x512 and
    // so on. The eighth and last attempt is 4096x2048; if that is too small as well, the load
    // fails.
    for (int attempt = 0; attempt < 8 && !done; ++attempt) {
        coverage.assign(static_cast<size_t>(width) * height, 0);
        stbtt_pack_context pc;
        // Stride 0 means rows without gaps, which the copy into the bitmap counts on. The 3 texels
        // of padding keep linear filtering from picking up a neighbouring glyph.
        if (!stbtt_PackBegin(&pc, coverage.data(), width, height, 0, 3, nullptr)) return false;
        done = stbtt_PackFontRanges(&pc, impl->file.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pc);
        if (!done) (width <= height ? width : height) *= 2;
    }
    if (!done) return false;

    impl->bitmap = Bitmap(width, height);
    // Colour stays white even where coverage is 0, so filtering across an edge changes only the
    // alpha.
    for (size_t i = 0; i < coverage.size(); ++i) {
        uint8_t* px = impl->bitmap.pixels.data() + i * 4;
        px[0] = px[1] = px[2] = 255;
        px[3] = coverage[i];
    }
    const float inv = 1.0f / bakePixels;
    // packed was filled in the order of codepoints, so index i names the same character in both.
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.codepoint = static_cast<char32_t>(codepoints[i]);
        // stb_truetype measures y downwards from the baseline, so top and bottom swap as the sign
        // flips. At 64 pixels, yoff -48 and yoff2 0 give a quad from 0 to 0.75 em.
        g.min = {p.xoff * inv, -p.yoff2 * inv};
        g.max = {p.xoff2 * inv, -p.yoff * inv};
        g.uvMin = {static_cast<float>(p.x0) / static_cast<float>(width),
                   static_cast<float>(p.y0) / static_cast<float>(height)};
        g.uvMax = {static_cast<float>(p.x1) / static_cast<float>(width),
                   static_cast<float>(p.y1) / static_cast<float>(height)};
        g.advance = p.xadvance * inv;
        impl->glyphs.emplace(g.codepoint, g);
    }
    constexpr int n = kAsciiLast - kAsciiFirst + 1;
    // 95 * 95 = 9025 pairs are looked up once here, so that Kern needs no font search for plain
    // English text.
    impl->asciiKerning.resize(static_cast<size_t>(n) * n);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            impl->asciiKerning[static_cast<size_t>(a) * n + static_cast<size_t>(b)] =
                static_cast<float>(
                    stbtt_GetCodepointKernAdvance(&impl->info, a + kAsciiFirst, b + kAsciiFirst)) *
                impl->emScale;
    // Only the pointer moves. The Impl and its font bytes keep their address, so info stays valid.
    impl_ = std::move(impl);
    return true;
}

bool FontAtlas::loaded() const { return impl_ != nullptr; }

// Without a font this is a shared empty bitmap, so callers can test empty() instead of loaded().
// The reference to a loaded one ends with the next load.
const Bitmap& FontAtlas::bitmap() const {
    static const Bitmap none;
    return impl_ ? impl_->bitmap : none;
}

const Glyph* FontAtlas::FindGlyph(char32_t codepoint) const {
    return impl_ ? impl_->Find(codepoint) : nullptr;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
    return impl_ ? impl_->Kern(left, right) : 0.0f;
}
float FontAtlas::ascent() const { return impl_ ? impl_->ascent : 0.0f; }
float FontAtlas::descent() const { return impl_ ? impl_->descent : 0.0f; }
float FontAtlas::lineHeight() const { return impl_ ? impl_->lineHeight : 0.0f; }

namespace {

constexpr float kSpriteAdvance = 1.1f;  // of the sprite's size: a little air either side

// Width of items[begin, end) in em, trailing spaces left out.
float Measure(const FontAtlas& font, const std::vector<Item>& items, size_t begin, size_t end,
              float spriteSize) {
    while (end > begin && items[end - 1].IsSpace()) --end;
    // Has to advance x exactly as the pen does in Layout, for centred and right-aligned lines are
    // placed by this width.
    float x = 0.0f;
    char32_t previous = 0;
    for (size_t i = begin; i < end; ++i) {
        const Item& item = items[i];
        if (item.sprite >= 0) {
            x += spriteSize * kSpriteAdvance;
            // No kerning across a sprite: the next character starts a new pair.
            previous = 0;
            continue;
        }
        const Glyph* g = font.FindGlyph(item.codepoint);
        if (!g) continue;
        // Uses the codepoint of the glyph found, so a replaced character is kerned as the '?' that
        // is drawn.
        if (previous) x += font.Kerning(previous, g->codepoint);
        x += g->advance;
        previous = g->codepoint;
    }
    return x;
}

}  // namespace

// Expects a single line. A newline is not acted on here and would be measured as the '?' that
// stands in for it.
float FontAtlas::LineWidth(std::string_view text, float fontSize, float spriteSize) const {
    if (!impl_) return 0.0f;
    const std::vector<Item> items = Items(text);
    return Measure(*this, items, 0, items.size(), spriteSize) * fontSize;
}

TextLayout FontAtlas::Layout(std::string_view text, const TextLayoutSettings& settings) const {
    TextLayout out;
    if (!impl_ || settings.fontSize <= 0.0f) return out;
    const std::vector<Item> items = Items(text);
    float fontSize = settings.fontSize;

    for (int attempt = 0; attempt < 6; ++attempt) {
        out = TextLayout{};
        // Working in em keeps the wrapping limit independent of the scale: a box of 360 at size 36
        // allows 10 em. 0 stands for no limit.
        const float limit = settings.wrap ? settings.box.x / fontSize : 0.0f;  // em
        // Lines as ranges of items, broken at newlines and (wrapping) at the last space that fits.
        std::vector<std::pair<size_t, size_t>> lines;
        // npos means that the current line has no space to break at yet.
        size_t start = 0, lastSpace = std::string_view::npos;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].newline) {
                // The newline itself belongs to no line, so two in a row give an empty line, and
                // one at the end of the text adds a last empty line.
                lines.emplace_back(start, i);
                start = i + 1;
                lastSpace = std::string_view::npos;
                continue;
            }
            // Only a character that is not a space can overflow a line, so trailing spaces may
            // hang over. With a limit of 5 em and characters of 1 em, "AAA BBB" overflows at the
            // second B and breaks at the space, giving ranges [0, 3) and [4, 7). A space at the
            // very start is no break point, as it would leave an empty line. With no space found,
            // a long word runs on whole.
            if (limit > 0.0f && !items[i].IsSpace() && lastSpace != std::string_view::npos &&
                lastSpace > start && Measure(*this, items, start, i + 1, settings.spriteSize) > limit) {
                lines.emplace_back(start, lastSpace);
                start = lastSpace + 1;
                lastSpace = std::string_view::npos;
            }
            if (items[i].IsSpace()) lastSpace = i;
        }
        // Added even for an empty text, so lines has at least one entry and lines.size() - 1 below
        // cannot wrap round.
        lines.emplace_back(start, items.size());

        const float lineStep = impl_->lineHeight * settings.lineSpacing * fontSize;
        const float blockHeight =
            static_cast<float>(lines.size() - 1) * lineStep + (impl_->ascent - impl_->descent) * fontSize;
        // Puts the middle of the block at y = 0. One line at size 100 with ascent 0.9 and descent
        // -0.2 is 110 high, its baseline at 55 - 90 = -35, and it reaches from 55 down to -55.
        float baseline = blockHeight * 0.5f - impl_->ascent * fontSize;
        float widest = 0.0f;
        const float spriteSize = settings.spriteSize * fontSize;
        for (size_t l = 0; l < lines.size(); ++l, baseline -= lineStep) {
            const auto [begin, end] = lines[l];
            const float width = Measure(*this, items, begin, end, settings.spriteSize) * fontSize;
            widest = std::max(widest, width);
            // With a box width of 0 this is 0, so left-aligned lines start at x = 0 and
            // right-aligned ones end there.
            const float half = settings.box.x * 0.5f;
            float pen = settings.alignment == TextAlignment::Left    ? -half
                        : settings.alignment == TextAlignment::Right ? half - width
                                                                     : -width * 0.5f;
            char32_t previous = 0;
            for (size_t i = begin; i < end; ++i) {
                const Item& item = items[i];
                if (item.sprite >= 0) {
                    TextQuad q;
                    // The advance is 1.1 of the sprite's size; half of the extra tenth goes to the
                    // left side.
                    const float left = pen + spriteSize * (kSpriteAdvance - 1.0f) * 0.5f;
                    const float bottom = baseline - spriteSize * 0.12f;
                    q.min = {left, bottom};
                    q.max = {left + spriteSize, bottom + spriteSize};
                    q.spriteIndex = item.sprite;
                    q.line = static_cast<int>(l);
                    out.quads.push_back(q);
                    pen += spriteSize * kSpriteAdvance;
                    previous = 0;
                    continue;
                }
                const Glyph* g = FindGlyph(item.codepoint);
                if (!g) continue;
                if (previous) pen += Kerning(previous, g->codepoint) * fontSize;
                // A glyph without an area, such as the space, moves the pen but adds no quad.
                if (g->max.x > g->min.x && g->max.y > g->min.y) {
                    TextQuad q;
                    q.min = {pen + g->min.x * fontSize, baseline + g->min.y * fontSize};
                    q.max = {pen + g->max.x * fontSize, baseline + g->max.y * fontSize};
                    q.uvMin = g->uvMin;
                    q.uvMax = g->uvMax;
                    q.line = static_cast<int>(l);
                    out.quads.push_back(q);
                }
                pen += g->advance * fontSize;
                previous = g->codepoint;
            }
        }
        out.size = {widest, blockHeight};
        out.lineCount = static_cast<int>(lines.size());
        // Set within the attempt, so it matches the quads returned even when the last attempt
        // still does not fit.
        out.scale = fontSize / settings.fontSize;

        // Shrinking needs both sides of the box; with either at 0 the first layout stands.
        if (!settings.shrinkToFit || settings.box.x <= 0.0f || settings.box.y <= 0.0f) break;
        // The lower bounds avoid a division by zero for a text without width.
        const float fit =
            std::min(settings.box.x / std::max(widest, 1e-6f), settings.box.y / std::max(blockHeight, 1e-6f));
        // Otherwise the size shrinks by the worse of the two ratios: a width of 130 in a box of
        // 100 takes 36 to about 27.7. One round at most halves it, because smaller type may need
        // fewer lines and then less shrinking. The 0.999 keeps rounding from leaving the text a
        // hair too large.
        if (fit >= 1.0f) break;
        // Smaller type may wrap differently, so lay out again at the smaller size.
        fontSize *= std::max(fit, 0.5f) * 0.999f;
    }
    return out;
}

TextLayoutSettings FontAtlas::LabelSettings(const Text& text, const Rect& rect, bool wrap) {
    // The share of a wrapped label's width left free at each side, so that a label shrunk to
    // fit its button does not touch the button's edges.
    constexpr float kSidePadding = 0.03f;
    TextLayoutSettings settings;
    settings.fontSize = text.fontSize;
    settings.alignment = text.alignment;
    // A rectangle 200 wide leaves 188 for a wrapped label.
    settings.box = {wrap ? rect.width * (1.0f - 2.0f * kSidePadding) : rect.width, rect.height};
    settings.wrap = wrap;
    settings.shrinkToFit = wrap;
    return settings;
}

}  // namespace engine
