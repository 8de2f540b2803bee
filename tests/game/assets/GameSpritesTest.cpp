/*
 * Checks the drawn sprites as pixel data, and checks that the names used by the content files lead
 * to sprites. Library registers the game's sprites once and hands the same library to each test.
 * Measure reduces a bitmap to a drawn share and a colour count, which is enough to catch an empty
 * or one-colour icon without comparing against stored images. The later tests sample single
 * texels, for the colour hidden under transparent edges, and a grid of points, for the pattern of
 * the flags.
 */
#include "game/assets/GameSprites.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/assets/SpriteLibrary.h"
#include "engine/render/assets/SpriteRegistry.h"

namespace {

using engine::Sprite;
namespace GameSprites = game::GameSprites;
using nlohmann::json;

// Parsing runs with exceptions off. A missing file reads as empty text, which is not valid JSON,
// so it too comes back as a discarded value; callers check is_discarded before they use the
// result.
json ReadContent(const std::string& file) {
    std::ifstream in(std::string(GEARGATE_TEST_CONTENT_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Drawn through a registry, as a renderer gets them.
const engine::SpriteLibrary& Library() {
    static engine::SpriteRegistry registry;
    // The comma expression turns the registration into the initialiser of a static, so it runs on
    // the first call only. The registry is declared before it and so already exists.
    static const bool registered = (GameSprites::Register(registry), true);
    (void)registered;
    return registry.Library();
}

// Share of texels drawn (alpha above half), and how many distinct colours they have.
struct Coverage {
    double drawn = 0;
    size_t colours = 0;
};
// The bitmap must not be empty, as its texel count is the divisor; the caller asserts that first.
Coverage Measure(const engine::Bitmap& b) {
    size_t drawn = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const uint8_t* p = b.At(x, y);
            if (p[3] <= 128) continue;
            ++drawn;
            // Keeps the top four bits of each channel, so near shades count as one colour: red
            // 0x80 and 0x8F both give 8. Smooth shading within such a step does not pass for a
            // second colour.
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    return {static_cast<double>(drawn) / (static_cast<double>(b.width) * b.height), colours.size()};
}

TEST(GameSpritesTest, EverySpriteTheGameNamesIsDrawn) {
    // Icons in their own colours over an outline; plain shapes are one colour by design.
    const std::set<std::string_view> plain{GameSprites::kWhite,       GameSprites::kCircle,
                                           GameSprites::kStar,        GameSprites::kRoundedPanel,
                                           GameSprites::kBucketPaint, GameSprites::kWindowGlass};
    std::vector<std::string> names{std::string(GameSprites::kIconExhaust),
                                   std::string(GameSprites::kIconSpoiler),
                                   std::string(GameSprites::kIconColor),
                                   std::string(GameSprites::kIconRim),
                                   std::string(GameSprites::kIconWindow),
                                   std::string(GameSprites::kIconEngine),
                                   std::string(GameSprites::kIconRearLights),
                                   std::string(GameSprites::kIconFrontLights),
                                   std::string(GameSprites::kIconCoating),
                                   std::string(GameSprites::kIconIncome),
                                   std::string(GameSprites::kIconTopSpeed),
                                   std::string(GameSprites::kIconHandling),
                                   std::string(GameSprites::kIconAcceleration),
                                   std::string(GameSprites::kPower),
                                   std::string(GameSprites::kSwipeHand),
                                   std::string(GameSprites::kButtonBlue),
                                   std::string(GameSprites::kButtonGray),
                                   std::string(GameSprites::kMoney),
                                   std::string(GameSprites::kVideo),
                                   std::string(GameSprites::kWhite),
                                   std::string(GameSprites::kCircle),
                                   std::string(GameSprites::kStar)};
    // The list above catches a name the library lacks, and the library's own names bring in the
    // sprites not listed there. Names in both are simply checked twice.
    for (const std::string& n : Library().Names()) names.push_back(n);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Sprite* s = Library().Find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, name);
        ASSERT_FALSE(s->image.empty());
        // Four bytes a texel: a 64 by 64 image needs 16384. Measure reads through At, so a wrong
        // size has to end the test before that.
        ASSERT_EQ(s->image.pixels.size(), static_cast<size_t>(s->image.width) * s->image.height * 4);
        const Coverage c = Measure(s->image);
        EXPECT_GT(c.drawn, 0.08);
        if (!plain.count(name)) {
            EXPECT_GE(c.colours, 2u);
        }
    }
    EXPECT_EQ(Library().Find("no_such_sprite"), nullptr);
}

TEST(GameSpritesTest, ContentIconsAndCoatingsExist) {
    const json tuning = ReadContent("tuning.json");
    const json economy = ReadContent("economy.json");
    ASSERT_FALSE(tuning.is_discarded());
    ASSERT_FALSE(economy.is_discarded());
    size_t icons = 0;
    for (const auto& [list, entries] : tuning.items()) {
        if (!entries.is_array()) continue;  // the catalogue's lists; other members are settings
        for (const json& e : entries) {
            SCOPED_TRACE(list);
            EXPECT_TRUE(Library().Has(e.at("icon").get<std::string>())) << e.at("icon");
            ++icons;
        }
    }
    // Without this, a tuning file with no lists would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(icons, 0u);
    for (const auto& [name, upgrade] : economy.at("upgrades").items()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Library().Has(upgrade.at("upgradeIcon").get<std::string>()));
    }
    // Coating gates address the body textures by catalogue position.
    for (size_t i = 0; i < tuning.at("coatingTuneList").size(); ++i)
        EXPECT_TRUE(Library().Has(GameSprites::CoatingName(static_cast<int>(i)))) << i;
    // Index 0 is what a text tag such as <sprite index=0> asks for. An index with no sprite gives
    // an empty name.
    EXPECT_EQ(Library().InlineSprite(0), GameSprites::kPower);
    EXPECT_TRUE(Library().InlineSprite(1).empty());
}

TEST(GameSpritesTest, EdgesFilterCleanly) {
    // A transparent texel next to the white circle is white, not black: no dark fringe when
    // the texture is filtered.
    const engine::Bitmap& circle = Library().Find(GameSprites::kCircle)->image;
    // The middle of the top row, just outside the disc: fully transparent, yet its hidden colour
    // still counts, because filtering blends it with the opaque neighbours.
    const uint8_t* outside = circle.At(circle.width / 2, 0);
    EXPECT_EQ(outside[3], 0);
    EXPECT_GT(outside[0], 240);
    // Nine-slice borders leave a middle to stretch.
    for (std::string_view name :
         {GameSprites::kButtonBlue, GameSprites::kButtonGray, GameSprites::kRoundedPanel}) {
        SCOPED_TRACE(name);
        const Sprite& s = *Library().Find(name);
        EXPECT_GT(s.border.x, 0.0f);
        // x and z are taken from the width, y and w from the height. The strict comparison means
        // that the two borders of an axis cannot use up the whole image.
        EXPECT_LT(s.border.x + s.border.z, static_cast<float>(s.image.width));
        EXPECT_LT(s.border.y + s.border.w, static_cast<float>(s.image.height));
    }
}

// The race intro's flags read as flags: an opaque pole down one edge with nothing beside it
// under the cloth, and a cloth of dark and light squares in about equal parts.
TEST(GameSpritesTest, TheIntroFlagsAreChequeredClothsOnPoles) {
    for (const bool poleRight : {false, true}) {
        SCOPED_TRACE(poleRight ? "pole right" : "pole left");
        const Sprite* s =
            Library().Find(poleRight ? GameSprites::kFlagPoleRight : GameSprites::kFlagPoleLeft);
        ASSERT_NE(s, nullptr);
        const engine::Bitmap& b = s->image;
        // Mirrors u for the right-hand pole, so the same sample points serve both flags. With a
        // width of 101, u = 0.25 reads column 25 for a left pole and column 75 for a right one.
        const auto at = [&](float u, float v) {  // u from the pole outwards, v down, both 0..1
            const int x = static_cast<int>((poleRight ? 1.0f - u : u) * static_cast<float>(b.width - 1));
            return b.At(x, static_cast<int>(v * static_cast<float>(b.height - 1)));
        };
        for (float v = 0.1f; v < 0.95f; v += 0.05f) EXPECT_GT(at(0.07f, v)[3], 200) << "pole at " << v;
        EXPECT_LT(at(0.6f, 0.92f)[3], 20) << "nothing under the cloth";
        int dark = 0, light = 0;
        // Stays clear of the pole and the cloth's edges. The grid is about 35 by 18, some 630
        // samples, so 150 of each shade is roughly a quarter.
        for (float u = 0.2f; u < 0.9f; u += 0.02f)
            for (float v = 0.25f; v < 0.6f; v += 0.02f) {
                const uint8_t* p = at(u, v);
                if (p[3] < 200) continue;
                // Red alone stands for brightness here. Values from 70 to 180 count as neither,
                // which leaves out texels blended where two squares meet.
                if (p[0] < 70) ++dark;
                if (p[0] > 180) ++light;
            }
        EXPECT_GT(dark, 150);
        EXPECT_GT(light, 150);
        // Keeps either shade below twice the other: 390 against 210 differs by 180, under a third
        // of 600, while 400 against 200 differs by exactly 200 and fails.
        EXPECT_LT(std::abs(dark - light), (dark + light) / 3);
    }
}

}  // namespace
