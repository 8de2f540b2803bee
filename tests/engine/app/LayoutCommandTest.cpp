// The layout answer on a small interface: what is drawn, where its glyphs are, which screen it
// belongs to and what an opaque panel drawn later hides.
#include "engine/app/LayoutCommand.h"

#include <gtest/gtest.h>

#include "engine/app/Protocol.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTag.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Json = Protocol::Json;

// Makes a child of the parent with the given size, placed by its offset from the anchor. For these
// boxes that is an offset from the parent's centre with y pointing up, so a negative y lies lower
// on the screen.
GameObject* Box(Scene& scene, GameObject& parent, const char* name, Vector2 position, Vector2 size) {
    GameObject* o = scene.CreateGameObject(name, &parent.transform());
    RectTransform& r = RectTransform::Require(*o);
    r.sizeDelta = size;
    r.SetAnchoredPosition(position);
    return o;
}

// Finds an element by its full path, such as Canvas/main/title, and returns null when the layout
// does not list it, which lets a test check for absence. The pointer leads into the given layout,
// so it is valid only as long as that object lives unchanged.
const Json* Element(const Json& layout, const std::string& name) {
    for (const Json& e : layout["elements"])
        if (e["name"] == name) return &e;
    return nullptr;
}

TEST(LayoutCommandTest, AnswersWhatIsDrawnWithItsScreenGlyphBoxAndWhatAPanelHides) {
    // The expected numbers below follow from this size: the centre of the screen is at 540, 960.
    Screen::width = 1080;
    Screen::height = 1920;
    Scene scene;
    Protocol protocol(scene, 1.0f / 60.0f);
    RegisterLayoutCommand(protocol, scene);
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* main = Box(scene, *canvas, "main", {0, 0}, {1080, 1920});
    ScreenTag::Set(*main, "main");
    Text* title = Box(scene, *main, "title", {0, 300}, {1000, 200})->AddComponent<Text>();
    title->text = "DAY 1";
    title->fontSize = 80;
    // Covers x 440 to 640 and y 610 to 710, wholly inside the dialog made below, which covers x
    // 240 to 840 and y 460 to 860.
    Box(scene, *main, "hidden", {0, -300}, {200, 100})->AddComponent<Text>()->text = "under";
    Text* faded = Box(scene, *main, "faded", {0, 600}, {200, 100})->AddComponent<Text>();
    faded->text = "gone";
    faded->color.a = 0.0f;
    GameObject* button = Box(scene, *main, "play", {0, 0}, {300, 150});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    // Created after main under the same canvas, so it is drawn later. That order is what puts it
    // over the hidden label; made before main, it would lie beneath.
    GameObject* dialog = Box(scene, *canvas, "dialog", {0, -300}, {600, 400});
    ScreenTag::Set(*dialog, "dialog");
    dialog->AddComponent<Image>()->sprite = "white";

    const Json layout = protocol.Handle(Json{{"cmd", "layout"}});
    ASSERT_EQ(layout["ok"], true);
    EXPECT_EQ(layout["screen"], Json::array({1080, 1920}));
    EXPECT_EQ(Element(layout, "Canvas/main/faded"), nullptr) << "alpha 0 draws nothing";

    const Json* t = Element(layout, "Canvas/main/title");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)["screen"], "main");
    EXPECT_EQ((*t)["text"], "DAY 1");
    // The glyphs lie inside the label's box, much narrower than it, about the font's height.
    const Json& rect = (*t)["rect"];
    const Json& ink = (*t)["ink"];
    // The title is 1000 by 200 at offset 0, 300: its left edge is 540 - 500 = 40 and its lower
    // edge 960 + 300 - 100 = 1160.
    EXPECT_NEAR(rect[0].get<float>(), 40.0f, 0.5f);
    EXPECT_NEAR(rect[1].get<float>(), 1160.0f, 0.5f);
    // Loose bounds, since the exact glyph sizes depend on the font: the ink starts right of 40 +
    // 200 = 240, is under 500 wide, and is 40 to 110 high for a font size of 80.
    EXPECT_GT(ink[0].get<float>(), rect[0].get<float>() + 200.0f);
    EXPECT_LT(ink[2].get<float>(), 500.0f);
    EXPECT_GT(ink[3].get<float>(), 40.0f);
    EXPECT_LT(ink[3].get<float>(), 110.0f);
    EXPECT_FALSE((*t)["occluded"].get<bool>());

    const Json* hidden = Element(layout, "Canvas/main/hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE((*hidden)["occluded"].get<bool>()) << "the dialog's opaque box is drawn over it";
    const Json* box = Element(layout, "Canvas/dialog");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE((*box)["opaque"].get<bool>());
    EXPECT_EQ((*box)["screen"], "dialog");

    const Json* play = Element(layout, "Canvas/main/play");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE((*play)["isControl"].get<bool>());
    EXPECT_EQ((*play)["controlKind"], "button");
    // The button is its own control, so the path in control equals the element's name.
    EXPECT_EQ((*play)["control"], "Canvas/main/play");
    EXPECT_FALSE((*play)["occluded"].get<bool>()) << "only partly under the dialog";
}

}  // namespace
}  // namespace engine
