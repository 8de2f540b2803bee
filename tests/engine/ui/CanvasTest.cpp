/*
 * Checks how nested canvas groups combine, how anchored rectangles become screen pixels, and which
 * elements a pointer hits. The tests build a small tree in a UiTestScene, change it, and call
 * UpdateLayout before they read corners or positions. Expected pixels are worked out by hand for a
 * 1080 x 1920 screen with its centre at (540, 960), except where a test sets another size.
 * Table-driven tests build a new scene for each row, so no change carries over to the next. Where
 * a row holds a change function, it is a captureless lambda kept as a plain function pointer, so
 * it gets what it works on as arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using testing_support::UiTestScene;

namespace {

// Compares x and y only, leaving out z. The tolerance of a thousandth of a pixel absorbs float
// rounding from scaling and anchoring.
void ExpectNear(Vector3 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(CanvasGroupTest, AlphaAndInteractableCombineThroughNesting) {
    // The rows below fill this by position, so the field order matters. The last two flags have
    // defaults and are written out only where a row needs them.
    struct Group {
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        bool ignoreParentGroups = false;
        bool enabled = true;
    };
    struct Case {
        const char* name;
        Group outer, inner;
        CanvasGroup::State want;
    };
    // Alphas multiply along the chain, while a flag stays true only if both counted groups set it.
    // A group that ignores its parents drops the outer one altogether: 0.5 above 0.8 gives 0.8,
    // not 0.4. The disabled outer group has alpha 0 and both flags off, so counting it in any way
    // would spoil the result.
    const Case cases[] = {
        {"alphas multiply", {0.5f, true, true}, {0.5f, true, true}, {0.25f, true, true}},
        {"outer not interactable", {1, false, true}, {1, true, true}, {1, false, true}},
        {"inner not interactable", {1, true, true}, {0.8f, false, true}, {0.8f, false, true}},
        {"outer lets the pointer through", {1, true, false}, {1, true, true}, {1, true, false}},
        {"inner ignores its parents", {0.5f, false, false}, {0.8f, true, true, true}, {0.8f, true, true}},
        {"a disabled group counts for nothing",
         {0, false, false, false, false},
         {1, true, true},
         {1, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        GameObject* panel = ui.Rect("Panel", nullptr, {0, 0}, {1000, 1000});
        GameObject* row = ui.Rect("Row", panel, {0, 0}, {800, 200});
        Image* image = ui.ImageRect("Button", row, {0, 0}, {200, 100});
        // The image has an alpha of its own, so the test can tell it from the group's. In the
        // first row the groups give 0.5 * 0.5 = 0.25 and the image ends at 0.5 * 0.25 = 0.125.
        image->color.a = 0.5f;
        auto* button = image->gameObject().AddComponent<Button>();
        auto add = [](GameObject* o, const Group& g) {
            auto* group = o->AddComponent<CanvasGroup>();
            group->alpha = g.alpha;
            group->interactable = g.interactable;
            group->blocksRaycasts = g.blocksRaycasts;
            group->ignoreParentGroups = g.ignoreParentGroups;
            group->SetEnabled(g.enabled);
        };
        add(panel, c.outer);
        add(row, c.inner);

        const CanvasGroup::State s = CanvasGroup::Combined(image->gameObject());
        EXPECT_FLOAT_EQ(s.alpha, c.want.alpha);
        EXPECT_EQ(s.interactable, c.want.interactable);
        EXPECT_EQ(s.blocksRaycasts, c.want.blocksRaycasts);
        // The button's own flag is left alone, so its answer can differ between rows only through
        // the groups.
        EXPECT_EQ(button->IsInteractable(), c.want.interactable);
        EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.5f * c.want.alpha);
        // The button is centred in both parents and so covers (540, 960). Whether that point
        // counts as interface then depends on the combined blocksRaycasts.
        EXPECT_EQ(ui.scene.System<EventSystem>().IsOverInterface({540, 960}), c.want.blocksRaycasts);
    }
}

TEST(RectTransformTest, AnchorsPivotAndCanvasScalePlaceElementsInPixels) {
    // Half the reference width: half a pixel per canvas unit, the canvas 1080 x 1920 units.
    UiTestScene ui(540, 960);
    GameObject* badge = ui.Rect("Badge", nullptr, {-20, -40}, {200, 100});
    auto& r = *badge->GetComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {1, 1};
    // The offset is given again once anchors and pivot are in place, so that (-20, -40) runs from
    // the parent's top right corner to the badge's own.
    r.SetAnchoredPosition({-20, -40});
    GameObject* bar = ui.Rect("Bar", nullptr, {0, 10}, {-40, 100});
    auto& b = *bar->GetComponent<RectTransform>();
    // The anchors span the full parent width, so a sizeDelta of -40 in x means 40 units narrower
    // than the parent. In y both anchors are 0, so there 100 is the plain height.
    b.anchorMin = {0, 0};
    b.anchorMax = {1, 0};
    b.pivot = {0.5f, 0};
    b.SetAnchoredPosition({0, 10});
    ui.canvas->UpdateLayout();

    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 0.5f);
    auto corners = r.GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right. At scale 0.5 the offset of 20 by 40
    // units becomes 10 by 20 pixels, and the 200 x 100 size becomes 100 x 50.
    ExpectNear(corners[0], {540 - 10 - 100, 960 - 20 - 50});
    ExpectNear(corners[2], {540 - 10, 960 - 20});
    // The rectangle is in canvas units: 1080 - 40 = 1040. On the screen that is 520 pixels centred
    // on x = 270, hence 10 to 530 below.
    EXPECT_FLOAT_EQ(b.rect().width, 1040);
    corners = b.GetWorldCorners();
    ExpectNear(corners[0], {10, 5});
    ExpectNear(corners[2], {530, 55});

    // A taller screen at the reference width: the top-anchored badge stays at the top.
    Screen::width = 1080;
    // The size changes under a canvas that is already laid out, so the next UpdateLayout has to
    // read the screen again instead of keeping the old scale.
    Screen::height = 2400;
    ui.canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.0f);
    // At scale 1 the corner is (1080 - 20, 2400 - 40). The anchored position itself must not
    // change, since only the parent's rectangle did.
    ExpectNear(r.GetWorldCorners()[2], {1060, 2360});
    EXPECT_EQ(r.anchoredPosition(), Vector2(-20, -40));
}

TEST(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    UiTestScene ui;
    GameObject* hand = ui.Rect("Hand", nullptr, {0, 0}, {100, 100});
    auto& r = *hand->GetComponent<RectTransform>();
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.SetAnchoredPosition({0, 300});
    ui.canvas->UpdateLayout();
    // The local position is measured from the canvas centre, while the anchor sits at the bottom
    // edge 960 units lower, so an anchored y of 300 is -660 locally.
    EXPECT_FLOAT_EQ(hand->transform().localPosition.y, -960 + 300);

    hand->transform().localPosition.x = -250;  // as a tween of the local x does
    // Layout must take the moved local x over into the anchored position. If it placed the element
    // from the old anchored x, the movement would be undone and x would be 0 again.
    ui.canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(hand->transform().localPosition.x, -250);
    EXPECT_EQ(r.anchoredPosition(), Vector2(-250, 300));
    ExpectNear(hand->transform().position(), {540 - 250, 300});
}

TEST(RectTransformTest, LayoutFollowsChangesToTheTreeAfterTheFirstLayout) {
    // Corner is pinned to the top right of its parent's rectangle; Panel's top right is at
    // (740, 1160) on the screen.
    auto pinned = [](UiTestScene& ui, const char* name, GameObject* parent) {
        GameObject* o = ui.Rect(name, parent, {0, 0}, {10, 10});
        auto& r = *o->GetComponent<RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = {1, 1};
        r.SetAnchoredPosition({0, 0});
        return o;
    };
    struct Case {
        const char* name;
        // Returns the element to measure, because one of the changes creates a new element instead
        // of moving Corner.
        GameObject* (*change)(UiTestScene&, GameObject* panel, GameObject* corner);
        Vector2 want;
    };
    const Case cases[] = {
        {"none", [](UiTestScene&, GameObject*, GameObject* corner) { return corner; }, {1080, 1920}},
        {"an element added",
         [](UiTestScene& ui, GameObject* panel, GameObject*) {
             GameObject* o = ui.scene.CreateGameObject("Late", &panel->transform());
             auto& r = RectTransform::Require(*o);
             r.anchorMin = r.anchorMax = r.pivot = {1, 1};
             r.sizeDelta = {10, 10};
             return o;
         },
         {740, 1160}},
        {"moved under the panel",
         [](UiTestScene&, GameObject* panel, GameObject* corner) {
             // Corner keeps its anchors and zero offset, but they now refer to Panel, so its top
             // right goes from (1080, 1920) to (740, 1160).
             corner->transform().SetParent(&panel->transform(), false);
             return corner;
         },
         {740, 1160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        GameObject* panel = ui.Rect("Panel", nullptr, {0, 0}, {400, 400});
        GameObject* corner = pinned(ui, "Corner", nullptr);
        // The first layout must come before the change. Without it the test would pass even if
        // later additions or moves in the tree went unnoticed.
        ui.canvas->UpdateLayout();
        GameObject* o = c.change(ui, panel, corner);
        ui.canvas->UpdateLayout();
        ExpectNear(o->GetComponent<RectTransform>()->GetWorldCorners()[2], c.want);
    }
}

// Front as a bar of 400 x 40 from 100 units left of the centre, turned about its left end.
void LongBar(UiTestScene& ui, float degrees) {
    GameObject* front = ui.scene.Find("Front");
    auto* r = front->GetComponent<RectTransform>();
    r->sizeDelta = {400, 40};
    r->pivot = {0, 0.5f};
    // With the pivot at the left end, the unrotated bar covers x 440 to 840 and y 940 to 980,
    // which includes (540, 960). Turned by 90 degrees it stands on x 420 to 460 and misses that
    // point, though an unrotated box test would still hit.
    front->transform().localPosition = {-100, 0, 0};
    front->transform().localRotation = Quat::Euler(0, 0, degrees);
}

TEST(EventSystemTest, RaycastHitsBlockingElementsAndMissesThroughNonBlockingGroups) {
    struct Case {
        const char* name;
        void (*change)(UiTestScene&);
        std::vector<std::string> want;  // topmost first, at the screen's centre
    };
    // Front covers x 440 to 740 and Back 340 to 640, so both lie over x = 540, as does Panel.
    // Alpha plays no part in hit testing: a group at alpha 0 still blocks, and only blocksRaycasts
    // lets the pointer through. Moving Front to an offset of 300 puts it on x 690 to 990, clear of
    // the point.
    const Case cases[] = {
        {"children over parents, later siblings over earlier",
         [](UiTestScene&) {},
         {"Front", "Back", "Panel"}},
        {"a group that lets the pointer through hides its subtree",
         [](UiTestScene& ui) { ui.scene.Find("Panel")->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {}},
        {"an invisible group still blocks",
         [](UiTestScene& ui) { ui.scene.Find("Panel")->AddComponent<CanvasGroup>()->alpha = 0; },
         {"Front", "Back", "Panel"}},
        {"not a raycast target",
         [](UiTestScene& ui) { ui.scene.Find("Front")->GetComponent<Image>()->raycastTarget = false; },
         {"Back", "Panel"}},
        {"disabled and inactive elements",
         [](UiTestScene& ui) {
             ui.scene.Find("Front")->GetComponent<Image>()->SetEnabled(false);
             ui.scene.Find("Back")->SetActive(false);
         },
         {"Panel"}},
        {"scaled to nothing",
         [](UiTestScene& ui) {
             ui.scene.Find("Front")->transform().localScale = {0, 0, 0};
         },
         {"Back", "Panel"}},
        {"moved off the point",
         [](UiTestScene& ui) {
             ui.scene.Find("Front")->GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
         },
         {"Back", "Panel"}},
        {"a long bar across the point", [](UiTestScene& ui) { LongBar(ui, 0); }, {"Front", "Back", "Panel"}},
        {"the bar rotated away from the point", [](UiTestScene& ui) { LongBar(ui, 90); }, {"Back", "Panel"}},
        {"a higher canvas goes first",
         [](UiTestScene& ui) {
             // Popup belongs to a second canvas that sorts above the first, so it comes ahead of
             // Front although it is not in the same tree.
             GameObject* top = ui.scene.CreateGameObject("Overlay");
             top->AddComponent<Canvas>()->sortingOrder = 1;
             ui.ImageRect("Popup", top, {0, 0}, {50, 50});
         },
         {"Popup", "Front", "Back", "Panel"}},
        {"a world-space canvas takes no pointer",
         [](UiTestScene& ui) { ui.canvas->renderMode = RenderMode::WorldSpace; },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene ui;
        GameObject* panel = &ui.ImageRect("Panel", nullptr, {0, 0}, {1000, 1000})->gameObject();
        ui.ImageRect("Back", panel, {-50, 0}, {300, 300});
        ui.ImageRect("Front", panel, {50, 0}, {300, 300});
        // Sits at (540, 1760), far from the tested point, so it must not appear in the results.
        ui.ImageRect("Elsewhere", nullptr, {0, 800}, {100, 100});
        EventSystem& events = ui.scene.System<EventSystem>();
        (void)events.RaycastAll({540, 960});  // what a raycast remembers must follow the change
        c.change(ui);
        std::vector<std::string> hits;
        for (Graphic* g : events.RaycastAll({540, 960})) hits.push_back(g->gameObject().name);
        EXPECT_EQ(hits, c.want);
        // The yes or no answer must agree with the list: true exactly when at least one element
        // was hit.
        EXPECT_EQ(events.IsOverInterface({540, 960}), !c.want.empty());
    }
}

TEST(EventSystemTest, PointerOverInterfaceFollowsTouchZero) {
    UiTestScene ui;
    ui.ImageRect("Button", nullptr, {0, -800}, {300, 120});
    EventSystem& events = EventSystem::Current();
    TouchTracker touches;
    // The button is centred at (540, 160) and covers y 100 to 220, so the touch starts on it. The
    // later move to y = 1000 leaves it.
    touches.Began({540, 160});
    // Queries see a touch only after its frame has been handed to InputHost, so each change of the
    // tracker is followed by BeginFrame.
    InputHost::BeginFrame(touches.NextFrame());
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
    touches.Moved({540, 1000});
    InputHost::BeginFrame(touches.NextFrame());
    EXPECT_FALSE(events.IsPointerOverGameObject());
    // No second touch was ever started, so asking for id 1 finds no pointer.
    EXPECT_FALSE(events.IsPointerOverGameObject(1));
}

}  // namespace
