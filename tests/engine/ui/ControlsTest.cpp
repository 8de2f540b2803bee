/*
 * Checks buttons, drop-downs, sliders and inline sprite tags in text. Buttons and drop-downs are
 * driven both directly and by presses sent through the EventSystem, and listeners record what
 * arrives so that order and number of events are compared exactly. Two fixtures extend UiTestScene
 * and place their controls around the screen's centre at (540, 960). The value controls share one
 * rule: a set value is clamped first, and listeners hear of it only if the clamped value differs
 * from the current one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using testing_support::UiTestScene;

namespace {

// A button at the screen's centre that records what reaches it.
struct ButtonScene : UiTestScene {
    ButtonScene() {
        panel = Rect("Panel", nullptr, {0, 0}, {600, 600});
        button = ImageRect("Button", panel, {0, 0}, {300, 120})->gameObject().AddComponent<Button>();
        // The listeners capture this, so the fixture has to stay where it was constructed and must
        // not be copied or moved while they can still run.
        button->onClick.AddListener([this] { log.push_back("click"); });
        button->onPointerDown.AddListener([this] { log.push_back("down"); });
        button->onPointerUp.AddListener([this] { log.push_back("up"); });
    }
    // The two positions may differ, which lets a test release away from the press. No input frame
    // is involved, as the phases go straight to the event system.
    void Tap(Vector2 down, Vector2 up) {
        EventSystem& events = scene.System<EventSystem>();
        events.DispatchPointer(TouchPhase::Began, down);
        events.DispatchPointer(TouchPhase::Ended, up);
    }
    GameObject* panel;
    Button* button;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;
const Vector2 kCentre{540, 960};

TEST(ButtonTest, IgnoresClicksWhileNotInteractable) {
    struct Case {
        const char* name;
        void (*change)(ButtonScene&);
        Log want;
    };
    // The click comes last, after the release has been reported. A blocked button must not report
    // the press or release either, so the expected log is then empty and not just free of clicks.
    const Case cases[] = {
        {"interactable", [](ButtonScene&) {}, {"down", "up", "click"}},
        {"its own flag off", [](ButtonScene& s) { s.button->interactable = false; }, {}},
        {"under a group that is not interactable",
         [](ButtonScene& s) { s.panel->AddComponent<CanvasGroup>()->interactable = false; },
         {}},
        {"the component disabled", [](ButtonScene& s) { s.button->SetEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ButtonScene s;
            c.change(s);
            s.Tap(kCentre, kCentre);
            EXPECT_EQ(s.log, c.want) << "tapped";
        }
        {
            ButtonScene s;
            c.change(s);
            // Press is expected to behave like a tap, with the same events and the same refusals.
            // It gets a new scene so that the tap's log does not mix in.
            s.button->Press();
            EXPECT_EQ(s.log, c.want) << "pressed";
        }
    }
}

TEST(ButtonTest, ClicksOnlyWhenReleasedOverTheButtonItPressed) {
    ButtonScene s;
    // The button covers y 900 to 1020, so a release at y = 1500 is outside it. The pressed button
    // still hears the release, but that is no click.
    s.Tap(kCentre, {540, 1500});
    EXPECT_EQ(s.log, (Log{"down", "up"}));

    // A press on the label inside the button reaches the button.
    s.log.clear();
    auto* label = s.ImageRect("Label", &s.button->gameObject(), {0, 0}, {100, 50});
    // The label has no Button at this point, so the press passes up to its parent. The release 20
    // pixels to the right is still over the same button.
    s.Tap(kCentre, {560, 960});
    EXPECT_EQ(s.log, (Log{"down", "up", "click"}));

    // A control that is not interactable in front takes the press and does nothing with it.
    s.log.clear();
    // Now the label's object has a Button of its own. It stops the search for a handler even
    // though it refuses the press, so nothing reaches the button behind.
    auto* cover = label->gameObject().AddComponent<Button>();
    cover->interactable = false;
    cover->onClick.AddListener([&] { s.log.push_back("cover"); });
    s.Tap(kCentre, kCentre);
    EXPECT_EQ(s.log, Log{});
}

TEST(ButtonTest, EventSystemTakesTapsFromInput) {
    ButtonScene s;
    TouchTracker touches;
    // Input has to be published before the scene runs its frame, or that frame would not see the
    // new touch state.
    auto frame = [&] {
        InputHost::BeginFrame(touches.NextFrame());
        s.scene.Frame(1.0f / 60.0f);
    };
    touches.Began(kCentre);
    frame();
    frame();  // held
    touches.Ended(kCentre);
    frame();
    frame();
    // Four frames give exactly one of each event: the held frame must not repeat the press, and
    // the frame after the release must not repeat the click.
    EXPECT_EQ(s.log, (Log{"down", "up", "click"}));
}

// An empty component that only serves as an owner whose destruction ends the listener registered
// with it.
struct Listener : Component {};

TEST(ButtonTest, ListenersEndWithTheirOwnerAndChangesWaitForTheNextClick) {
    ButtonScene s;
    // Drops the fixture's own click listener, so that the count checked further down covers only
    // those added here.
    s.button->onClick.RemoveAllListeners();
    auto* owner = s.scene.CreateGameObject("Owner")->AddComponent<Listener>();
    int owned = 0, added = 0;
    s.button->onClick.AddListener(*owner, [&] { ++owned; });
    // Runs second, after the owned listener. The list it changes is the one being called, so the
    // new listener must wait: the first press leaves added at 0 and the second raises it to 1.
    s.button->onClick.AddListener([&] {
        // Replaces every listener, as an interface that re-initialises itself does.
        s.button->onClick.RemoveAllListeners();
        s.button->onClick.AddListener([&] { ++added; });
    });
    s.button->Press();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(added, 0);
    s.button->Press();
    EXPECT_EQ(added, 1);

    s.button->onClick.AddListener(*owner, [&] { ++owned; });
    // Two listeners are registered here, and destroying the owner takes its one away without any
    // explicit removal.
    s.scene.DestroyImmediate(&owner->gameObject());
    EXPECT_EQ(s.button->onClick.listenerCount(), 1u);
    s.button->Press();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(added, 2);

    // A listener may destroy the button itself.
    s.button->onClick.AddListener([&] { s.scene.DestroyImmediate(&s.button->gameObject()); });
    s.button->Press();
    // The pointer in s.button no longer refers to a live component, so the check looks the object
    // up by name.
    EXPECT_EQ(s.scene.Find("Button"), nullptr);
}

TEST(DropdownTest, SilentSetChangesTheValueWithoutRaisingTheChange) {
    UiTestScene ui;
    GameObject* o = ui.Rect("dropdown", nullptr, {0, 0}, {400, 80});
    auto* dropdown = o->AddComponent<Dropdown>();
    dropdown->options = {"Low", "Mid", "High"};
    dropdown->captionText = ui.Rect("Label", o, {0, 0}, {400, 80})->AddComponent<Text>();
    std::vector<int> changes;
    dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });

    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText->text, "Mid");
    EXPECT_EQ(changes, std::vector<int>{});
    // The value is already 1 from the silent set, so this raises nothing.
    dropdown->SetValue(1);
    EXPECT_EQ(changes, std::vector<int>{});
    dropdown->SetValue(2);
    dropdown->SetValue(9);  // past the last option: stays on it
    dropdown->SetValue(0);
    // 9 is clamped to 2, which is already the value, so only the steps to 2 and to 0 are reported.
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    EXPECT_EQ(dropdown->captionText->text, "Low");
}

// A drop-down whose face is a button, its option list below it, tapped through the event system.
struct DropdownScene : UiTestScene {
    DropdownScene() {
        scene.Build(
            "dropdown",
            [&](GameObject& root) {
                RectTransform::Require(root).sizeDelta = {400, 100};
                root.AddComponent<Image>();
                root.AddComponent<Button>();
                dropdown = root.AddComponent<Dropdown>();
                dropdown->options = {"LOW", "MID", "HIGH"};
                // The list spans y 545 to 875 on the screen and the face 910 to 1010, so a tap on
                // an option cannot land on the face.
                GameObject* list = Rect("optionList", &root, {0, -250}, {400, 330});
                for (int i = 0; i < 3; ++i)
                    dropdown->optionButtons.emplace_back(
                        ImageRect("option" + std::to_string(i), list, {0, 110.0f - 110.0f * i}, {400, 100})
                            ->gameObject()
                            .AddComponent<Button>());
                dropdown->optionList = list;
            },
            &canvasObject->transform());
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    }
    void Tap(Vector2 at) {
        EventSystem& events = scene.System<EventSystem>();
        events.DispatchPointer(TouchPhase::Began, at);
        events.DispatchPointer(TouchPhase::Ended, at);
    }
    // Screen position of an option's centre: 820, 710 and 600 for 0, 1 and 2. It repeats the
    // offsets used in the constructor and must change with them.
    static Vector2 Option(int i) { return {540, 960 - 250 + 110 - 110.0f * static_cast<float>(i)}; }

    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
};

TEST(DropdownTest, TheFaceOpensTheListAndAnOptionChoosesAndClosesIt) {
    DropdownScene s;
    EXPECT_FALSE(s.dropdown->isExpanded());
    s.Tap(DropdownScene::Option(2));  // the closed list takes no touch
    EXPECT_EQ(s.changes, std::vector<int>{});

    s.Tap(kCentre);
    EXPECT_TRUE(s.dropdown->isExpanded());
    s.Tap(DropdownScene::Option(2));
    EXPECT_FALSE(s.dropdown->isExpanded());
    EXPECT_EQ(s.dropdown->value(), 2);
    EXPECT_EQ(s.changes, std::vector<int>{2});

    // The face closes an open list again; the same option again is no change.
    s.Tap(kCentre);
    // The first of these two taps opens the list and the second closes it, without choosing an
    // option.
    s.Tap(kCentre);
    EXPECT_FALSE(s.dropdown->isExpanded());
    s.Tap(kCentre);
    s.Tap(DropdownScene::Option(2));
    EXPECT_EQ(s.changes, std::vector<int>{2});
}

TEST(DropdownTest, StaysClosedWhileNotInteractableAndClosesWhenHidden) {
    DropdownScene s;
    s.dropdown->interactable = false;
    s.Tap(kCentre);
    // Opening from code is refused in the same way as a tap on the face.
    s.dropdown->Show();
    EXPECT_FALSE(s.dropdown->isExpanded());

    s.dropdown->interactable = true;
    s.Tap(kCentre);
    // Stops the test here if the list did not open, since the check for a closed list at the end
    // would then prove nothing.
    ASSERT_TRUE(s.dropdown->isExpanded());
    // Left open, the list would still float there when its panel is shown again.
    s.dropdown->gameObject().SetActive(false);
    s.dropdown->gameObject().SetActive(true);
    EXPECT_FALSE(s.dropdown->isExpanded());
}

TEST(SliderTest, ValueStaysInRangeAndTheFillFollowsIt) {
    UiTestScene ui;
    GameObject* o = ui.Rect("playerSlider", nullptr, {0, 0}, {800, 40});
    auto* slider = o->AddComponent<Slider>();
    // The fill has no size of its own, so its extent comes from its anchors alone, and these are
    // what the slider moves.
    slider->fillRect = &RectTransform::Require(*ui.Rect("Fill", o, {0, 0}, {0, 0}));
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider->SetValue(0.25f);
    slider->SetValue(1.7f);
    slider->SetValue(1.0f);
    slider->SetValueWithoutNotify(0.5f);
    // 1.7 is clamped to 1 and reported as 1, so setting 1 next is no change. The silent 0.5 is
    // missing here but still moves the fill, whose right anchor becomes 0.5.
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(slider->fillRect->anchorMax, Vector2(0.5f, 1.0f));
}

TEST(TextTest, SplitsInlineSpriteTagsOutOfTheText) {
    struct Case {
        const char* text;
        std::vector<TextRun> want;
    };
    // A run holds either plain text with sprite -1, or a sprite number with no text. Three
    // spellings of the tag are accepted. A tag without a number, one that is never closed, or a
    // different tag stays in the text as written.
    const Case cases[] = {
        {"+5 <sprite index=0>", {{"+5 ", -1}, {"", 0}}},
        {"<sprite index=12>x<sprite=3><sprite index=\"4\">", {{"", 12}, {"x", -1}, {"", 3}, {"", 4}}},
        {"no tags", {{"no tags", -1}}},
        {"", {}},
        {"<sprite index=>a <b> <sprite index=1", {{"<sprite index=>a <b> <sprite index=1", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::SplitRuns(c.text), c.want);
    }
}

}  // namespace
