/*
 * Sends JSON command lines to a Protocol and compares the whole JSON answer with the expected one.
 * CommandScene builds a small end panel and registers the UI commands on its protocol; a test then
 * changes components directly, calls Run and looks at the answer and the click count. The click
 * test is a table in which a row makes one change to a fresh scene and names the refusal it
 * expects, while the other test covers the commands that read component values. Answers are
 * compared exactly, so rewording a refusal or adding a field to an answer breaks these tests.
 */
#include "engine/app/UiCommands.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Protocol.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using Json = Protocol::Json;

namespace {

// An end panel under a canvas group, with a button, a label and a fill bar.
struct CommandScene : testing_support::UiTestScene {
    // The protocol member is built before this body runs, so the commands can be registered on it
    // at the end. The canvas group sits on the panel, the button's parent, which is how the group
    // cases below reach the button.
    CommandScene() {
        panel = Rect("EndPanel", nullptr, {0, 0}, {800, 800});
        group = panel->AddComponent<CanvasGroup>();
        button = ImageRect("EndButton", panel, {0, -200}, {300, 120})->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        label = Rect("levelText", panel, {0, 200}, {400, 80})->AddComponent<Text>();
        fill = ImageRect("UnlockImageFill", panel, {0, 0}, {400, 40});
        RegisterUiCommands(protocol, scene);
    }
    Json Run(const std::string& line) { return protocol.HandleLine(line); }

    Protocol protocol{scene, 1.0f / 60.0f};
    GameObject* panel;
    CanvasGroup* group;
    Button* button;
    Text* label;
    Image* fill;
    int clicks = 0;
};

TEST(UiCommandsTest, ClickRunsTheListenersOrSaysWhyItCannot) {
    struct Case {
        const char* name;
        const char* object;
        // A plain function pointer, so the lambdas in the table capture nothing and reach the
        // scene through their argument.
        void (*change)(CommandScene&);
        const char* error;  // empty: clicked
    };
    const Case cases[] = {
        {"clickable", "EndButton", [](CommandScene&) {}, ""},
        {"by path", "EndPanel/EndButton", [](CommandScene&) {}, ""},
        {"missing", "NoSuchButton", [](CommandScene&) {}, "no object named NoSuchButton"},
        {"no button", "levelText", [](CommandScene&) {}, "levelText has no Button"},
        {"inactive", "EndButton", [](CommandScene& s) { s.panel->SetActive(false); },
         "EndButton is inactive"},
        {"disabled", "EndButton", [](CommandScene& s) { s.button->SetEnabled(false); },
         "EndButton's Button is disabled"},
        {"not interactable", "EndButton", [](CommandScene& s) { s.button->interactable = false; },
         "EndButton is not interactable"},
        {"group not interactable", "EndButton", [](CommandScene& s) { s.group->interactable = false; },
         "EndButton is behind canvas group EndPanel, which is not interactable"},
        {"group lets the pointer through", "EndButton",
         [](CommandScene& s) { s.group->blocksRaycasts = false; },
         "EndButton is behind canvas group EndPanel, which does not block raycasts"},
        // What a finger could not press: a button still growing in, one off the screen, one
        // under another element or under a full-screen advert.
        {"at zero scale", "EndButton",
         [](CommandScene& s) {
             s.button->transform().localScale = {0, 0, 1};
         },
         "EndButton is at scale 0.00: too small to press"},
        {"growing in", "EndButton",
         [](CommandScene& s) {
             s.button->transform().localScale = {0.1f, 0.1f, 1};
         },
         "EndButton is at scale 0.10: too small to press"},
        {"nearly grown", "EndButton",
         [](CommandScene& s) {
             // Together with the two cases above, this brackets the size limit: a scale of 0.1 is
             // refused and 0.8 is accepted.
             s.button->transform().localScale = {0.8f, 0.8f, 1};
         },
         ""},
        {"faded out", "EndButton", [](CommandScene& s) { s.group->alpha = 0.05f; },
         "EndButton is faded out (alpha 0.05): not shown yet"},
        {"off screen", "EndButton",
         [](CommandScene& s) {
             // The panel sits at the centre of a 1080 by 1920 screen, at 540, 960. Moving it by
             // 2000 and adding the button's offset of -200 puts the button's centre at 540 + 2000
             // = 2540 and 960 - 200 = 760.
             s.panel->GetComponent<RectTransform>()->SetAnchoredPosition({2000, 0});
         },
         "EndButton is off screen (its centre at 2540, 760)"},
        {"covered", "EndButton",
         [](CommandScene& s) {
             // A null parent puts the image directly under the canvas, as the reported path shows.
             // It is created after the panel, so it lies on top of the button.
             s.ImageRect("Dialog", nullptr, {0, 0}, {1080, 1920});
         },
         "EndButton is covered by Canvas/Dialog"},
        {"covered by a label that lets the pointer through", "EndButton",
         [](CommandScene& s) {
             // Same size and place as the dialog above; only raycastTarget differs, so it is the
             // raycast flag, not being drawn on top, that makes an element cover a button.
             s.ImageRect("Shade", nullptr, {0, 0}, {1080, 1920})->raycastTarget = false;
         },
         ""},
        {"under an advert", "EndButton",
         [](CommandScene& s) { s.scene.System<Services>().ads.ShowTestAdvert(AdFormat::Interstitial); },
         "EndButton is under a full-screen advert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row keeps one row's change and its clicks out of the next.
        CommandScene s;
        c.change(s);
        // The name goes into the JSON text unescaped, so object names in the table must not hold
        // quotes or backslashes.
        const Json answer = s.Run(std::string(R"({"cmd":"click","object":")") + c.object + "\"}");
        if (*c.error) {
            EXPECT_EQ(answer, (Json{{"ok", false}, {"reason", c.error}, {"error", c.error}}));
            // A refusal must also leave the listeners alone; the answer by itself would not show
            // that.
            EXPECT_EQ(s.clicks, 0);
        } else {
            EXPECT_EQ(answer, (Json{{"ok", true}}));
            EXPECT_EQ(s.clicks, 1);
        }
    }
}

TEST(UiCommandsTest, TextImageAndGroupAnswerWithTheComponentsValues) {
    CommandScene s;
    s.label->text = "+5 <sprite index=0>";
    s.label->color = {1, 0, 0, 0.9f};
    // A zero scale here and a disabled image below do not stop the reading commands: they report
    // the state, where click would refuse it.
    s.label->transform().localScale = {0, 0, 0};
    s.fill->SetFillAmount(0.25f);
    s.fill->sprite = "car_3";
    // These floats have no exact decimal form: 0.9f widened to double is about 0.89999998, which
    // is not equal to the 0.9 parsed from the expected text. The answers must therefore carry the
    // short decimal.
    s.fill->color = {1, 0.92156863f, 0.015686275f, 1};
    s.fill->SetEnabled(false);
    s.group->alpha = 0.9f;
    s.group->interactable = false;

    EXPECT_EQ(s.Run(R"({"cmd":"text","object":"levelText"})"),
              Json::parse(R"({"ok":true,"text":"+5 <sprite index=0>","color":[1,0,0,0.9],"scale":[0,0,0]})"));
    EXPECT_EQ(
        s.Run(R"({"cmd":"image","object":"UnlockImageFill"})"),
        Json::parse(
            R"({"ok":true,"fillAmount":0.25,"color":[1,0.92156863,0.015686275,1],"sprite":"car_3","enabled":false})"));
    EXPECT_EQ(s.Run(R"({"cmd":"group","object":"EndPanel"})"),
              Json::parse(R"({"ok":true,"alpha":0.9,"interactable":false,"blocksRaycasts":true})"));

    EXPECT_EQ(s.Run(R"({"cmd":"text","object":"EndPanel"})"), Protocol::Fail("EndPanel has no Text"));
    EXPECT_EQ(s.Run(R"({"cmd":"image","object":"levelText"})"), Protocol::Fail("levelText has no Image"));
    EXPECT_EQ(s.Run(R"({"cmd":"group","object":"EndButton"})"),
              Protocol::Fail("EndButton has no CanvasGroup"));
    EXPECT_EQ(s.Run(R"({"cmd":"group"})"), Protocol::Fail("missing \"object\" name"));
}

}  // namespace
