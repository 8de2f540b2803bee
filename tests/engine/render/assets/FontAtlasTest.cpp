/*
 * Loads a system font once and checks the metrics, glyph atlas and text layout built from it. The
 * fixture shares that font, read-only, between its tests, and Lay wraps Layout for the settings
 * they vary. Glyph boxes and font metrics are in units of the font size, so the tests multiply
 * them by a size to compare them with laid-out quads, whose y axis points up and whose origin is
 * the middle of the box. The last test uses a font of its own for failed loads.
 */
#include "engine/render/assets/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/LogCapture.h"

namespace {

using engine::FontAtlas;
using engine::TextAlignment;
using engine::TextLayout;
using engine::TextLayoutSettings;
using engine::TextQuad;

class FontAtlasTest : public testing::Test {
protected:
    // Runs once for the suite, so the font is loaded a single time. A failing ASSERT only leaves
    // this function; font_ is set before the first one, so font() has an object to refer to even
    // after a failed load.
    static void SetUpTestSuite() {
        font_ = new FontAtlas();
        const std::string path = FontAtlas::FindDefaultFontPath();
        ASSERT_FALSE(path.empty())
            << "DejaVu Sans Bold not found: install fonts-dejavu-core (tools/install-deps)";
        ASSERT_TRUE(font_->Load(path));
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static const FontAtlas& font() { return *font_; }

    // The default box of 0 by 0 means no box: lines do not wrap and are aligned about x = 0.
    static TextLayout Lay(std::string_view text, float size, TextAlignment align = TextAlignment::Center,
                          engine::Vector2 box = {0, 0}) {
        TextLayoutSettings s;
        s.fontSize = size;
        s.alignment = align;
        s.box = box;
        return font().Layout(text, s);
    }

private:
    static FontAtlas* font_;
};
FontAtlas* FontAtlasTest::font_ = nullptr;

float MinX(const TextLayout& l) {
    // Starts far beyond the coordinates used here; a layout without quads returns it as it is.
    float v = 1e9f;
    for (const TextQuad& q : l.quads) v = std::min(v, q.min.x);
    return v;
}
float MaxX(const TextLayout& l) {
    float v = -1e9f;
    for (const TextQuad& q : l.quads) v = std::max(v, q.max.x);
    return v;
}

TEST_F(FontAtlasTest, AdvancesMatchTheFontsMetrics) {
    // DejaVu Sans Bold has tabular digits of 1425/2048 em: "12345" at 72 px advances 250.5 px
    // (what FreeType reports too).
    EXPECT_NEAR(font().LineWidth("12345", 72.0f), 250.5f, 1.0f);
    EXPECT_FLOAT_EQ(font().LineWidth("0000", 36.0f), font().LineWidth("9876", 36.0f));
    // Doubling the size doubles the width, which rounding the advances to whole pixels at each
    // size would break.
    EXPECT_NEAR(font().LineWidth("12345", 36.0f) * 2.0f, font().LineWidth("12345", 72.0f), 0.01f);
    // Kerning pulls the pair together.
    EXPECT_LT(font().LineWidth("AV", 72.0f),
              font().LineWidth("A", 72.0f) + font().LineWidth("V", 72.0f) - 2.0f);
    // Trailing spaces do not count; leading ones do.
    EXPECT_FLOAT_EQ(font().LineWidth("12  ", 36.0f), font().LineWidth("12", 36.0f));
    EXPECT_GT(font().LineWidth("  12", 36.0f), font().LineWidth("12", 36.0f));
    EXPECT_GT(font().ascent(), 0.0f);
    EXPECT_LT(font().descent(), 0.0f);
    // descent is negative, so this difference is the full height from the lowest to the highest
    // point.
    EXPECT_GE(font().lineHeight(), font().ascent() - font().descent());
}

TEST_F(FontAtlasTest, GlyphQuadsSampleTheirGlyphInTheAtlas) {
    const engine::Bitmap& atlas = font().bitmap();
    ASSERT_FALSE(atlas.empty());
    for (char32_t c : {U'A', U'g', U'$', U'7', U'\u00e9', U'\u2192'}) {
        SCOPED_TRACE(static_cast<int>(c));
        const engine::Glyph* g = font().FindGlyph(c);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->codepoint, c);
        ASSERT_LT(g->uvMin.x, g->uvMax.x);
        ASSERT_LT(g->uvMin.y, g->uvMax.y);
        EXPECT_GE(g->uvMin.x, 0.0f);
        EXPECT_LE(g->uvMax.y, 1.0f);
        // The texture rectangle is scaled to pixels, and those more than half opaque in the fourth
        // channel are counted; an empty or misplaced rectangle would find too few.
        int covered = 0;
        for (int y = static_cast<int>(g->uvMin.y * atlas.height);
             y < static_cast<int>(g->uvMax.y * atlas.height); ++y)
            for (int x = static_cast<int>(g->uvMin.x * atlas.width);
                 x < static_cast<int>(g->uvMax.x * atlas.width); ++x)
                covered += atlas.At(x, y)[3] > 128;
        EXPECT_GT(covered, 20);
    }
    // 'g' hangs below the baseline, 'A' stands on it.
    EXPECT_LT(font().FindGlyph(U'g')->min.y, -0.1f);
    EXPECT_NEAR(font().FindGlyph(U'A')->min.y, 0.0f, 0.03f);
}

TEST_F(FontAtlasTest, UnknownAndMalformedCharactersShowAsQuestionMarks) {
    const engine::Glyph* question = font().FindGlyph(U'?');
    // The same pointer: the fallback hands out the question mark's own glyph.
    EXPECT_EQ(font().FindGlyph(U'\u4e2d'), question);
    const TextLayout bad = Lay("a\xff", 40.0f);
    const TextLayout good = Lay("a?", 40.0f);
    ASSERT_EQ(bad.quads.size(), 2u);
    EXPECT_EQ(bad.quads[1].uvMin, good.quads[1].uvMin);
    // A sequence cut short at the end of the text does not read past it.
    EXPECT_EQ(Lay("ab\xc3", 40.0f).quads.size(), 3u);
    // Two bytes of UTF-8 are one character.
    EXPECT_EQ(Lay("\xc3\xa9", 40.0f).quads.size(), 1u);
}

TEST_F(FontAtlasTest, SpriteTagsBecomeInlineQuads) {
    const float size = 50.0f;
    const TextLayout l = Lay("+12 <sprite index=0>", size, TextAlignment::Left, {0, 0});
    ASSERT_EQ(l.quads.size(), 4u);  // '+', '1', '2' and the sprite; the space has no quad
    const TextQuad& sprite = l.quads[3];
    EXPECT_EQ(sprite.spriteIndex, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l.quads[i].spriteIndex, -1);
    EXPECT_NEAR(sprite.max.x - sprite.min.x, size, 1e-3f);
    EXPECT_NEAR(sprite.max.y - sprite.min.y, size, 1e-3f);
    // A sprite quad spans its whole image, not a rectangle of the glyph atlas; spriteIndex tells
    // the two kinds apart.
    EXPECT_EQ(sprite.uvMin, engine::Vector2(0, 0));
    EXPECT_EQ(sprite.uvMax, engine::Vector2(1, 1));
    // After the text and its space, standing on the line with the digits.
    EXPECT_GT(sprite.min.x, l.quads[2].max.x + font().LineWidth(" ", size) * 0.5f);
    EXPECT_LT(sprite.min.y, l.quads[1].min.y);
    EXPECT_GT(sprite.max.y, l.quads[1].max.y);
    // LineWidth must count the tag as one square, as Layout does, rather than as 16 characters.
    EXPECT_NEAR(l.size.x, font().LineWidth("+12 <sprite index=0>", size), 1e-3f);

    const struct {
        const char* text;
        std::vector<int> sprites;
    } cases[] = {
        {"<sprite=3>", {3}},
        {"<sprite index=\"2\"> x <sprite index=0>", {2, 0}},
        {"<sprite index=x>", {}},  // not a tag: drawn as text
        {"no tags", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> got;
        // The loop keeps the temporary layout alive: binding a reference to its quads member
        // extends the life of the whole object.
        for (const TextQuad& q : Lay(c.text, size).quads)
            if (q.spriteIndex >= 0) got.push_back(q.spriteIndex);
        EXPECT_EQ(got, c.sprites);
    }
    // Sixteen characters drawn as text, less the space, which has no quad.
    EXPECT_EQ(Lay("<sprite index=x>", size).quads.size(), 15u);
}

TEST_F(FontAtlasTest, LinesAlignInTheirBox) {
    const float width = font().LineWidth("DAY 12", 40.0f);
    // The box is centred on 0, so one 400 wide runs from -200 to 200 and right-aligned text starts
    // at 200 - width. With a box width of 0, left-aligned text starts at 0 and right-aligned text
    // ends there.
    const struct {
        TextAlignment align;
        float boxWidth;
        float wantLeft;
    } cases[] = {
        {TextAlignment::Left, 400, -200},         {TextAlignment::Center, 400, -width / 2},
        {TextAlignment::Right, 400, 200 - width}, {TextAlignment::Left, 0, 0},
        {TextAlignment::Right, 0, -width},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.align) << " in " << c.boxWidth);
        const TextLayout l = Lay("DAY 12", 40.0f, c.align, {c.boxWidth, 100});
        // The pen starts at the line's left; the first glyph's quad sits by its own bearing.
        const float bearing = font().FindGlyph(U'D')->min.x * 40.0f;
        EXPECT_NEAR(MinX(l) - bearing, c.wantLeft, 0.01f);
    }
    // Lines stack down from the top of a block centred on the box's middle.
    const float s = 40.0f;
    const TextLayout two = Lay("A\nA", s);
    ASSERT_EQ(two.quads.size(), 2u);
    EXPECT_EQ(two.lineCount, 2);
    const float ascent = font().ascent() * s, descent = font().descent() * s, step = font().lineHeight() * s;
    // One step between the baselines, plus the ascent above the first and the descent, which is
    // negative, below the second.
    EXPECT_NEAR(two.size.y, step + ascent - descent, 0.01f);
    const float foot = font().FindGlyph(U'A')->min.y * s;  // the quad's bottom relative to its baseline
    EXPECT_NEAR(two.quads[0].min.y - foot, two.size.y / 2 - ascent, 0.01f);
    EXPECT_NEAR(two.quads[1].min.y - foot, two.size.y / 2 - ascent - step, 0.01f);
    EXPECT_EQ(two.quads[1].line, 1);
}

TEST_F(FontAtlasTest, WrapsAtSpacesAndShrinksToFit) {
    const float size = 40.0f;
    // One pixel more than two words need, so the third word has to wrap; the space at the break
    // adds no width, as trailing spaces do not count.
    const float box = font().LineWidth("GREAT RACE", size) + 1.0f;
    const TextLayout wrapped = Lay("GREAT RACE GREAT RACE", size, TextAlignment::Center, {box, 300});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, box);
    // A word longer than the box stays whole on its line.
    EXPECT_EQ(Lay("UNSTOPPABLE", size, TextAlignment::Center, {50, 300}).lineCount, 1);
    // No wrapping without a width, or when switched off.
    EXPECT_EQ(Lay("GREAT RACE GREAT RACE", size).lineCount, 1);
    TextLayoutSettings noWrap;
    noWrap.fontSize = size;
    noWrap.box = {box, 300};
    noWrap.wrap = false;
    EXPECT_EQ(font().Layout("GREAT RACE GREAT RACE", noWrap).lineCount, 1);

    TextLayoutSettings fit;
    fit.fontSize = 80.0f;
    fit.box = {300, 60};
    fit.shrinkToFit = true;
    const TextLayout shrunk = font().Layout("CLAIM x5 REWARD", fit);
    EXPECT_LT(shrunk.scale, 1.0f);
    EXPECT_LE(shrunk.size.x, fit.box.x + 0.5f);
    EXPECT_LE(shrunk.size.y, fit.box.y + 0.5f);
    // Centred text ends near 150, half the box. The slack is wider than for the size because a
    // quad is placed by its glyph's bearing and can reach past the measured advance.
    EXPECT_LE(MaxX(shrunk), fit.box.x / 2 + 8.0f);
    // What already fits keeps its size.
    fit.fontSize = 20.0f;
    EXPECT_EQ(font().Layout("OK", fit).scale, 1.0f);
}

TEST(FontAtlasLoadTest, MissingOrBrokenFontLogsAndLaysOutNothing) {
    testing_support::LogCapture log;
    FontAtlas font;
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf"));
    EXPECT_TRUE(log.Contains("Error: Font /nonexistent/font.ttf cannot be read: texts are not drawn"));
    EXPECT_FALSE(font.loaded());
    EXPECT_TRUE(font.Layout("DAY 1", {}).quads.empty());
    EXPECT_EQ(font.FindGlyph(U'A'), nullptr);
    EXPECT_TRUE(font.bitmap().empty());
    // Bytes that are no font end like a missing file: the call returns false and loaded() stays
    // false.
    EXPECT_FALSE(font.LoadFromMemory(std::vector<uint8_t>(4096, 0x5a)));
    EXPECT_FALSE(font.loaded());
}

}  // namespace
