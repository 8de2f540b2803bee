/*
 * Lays out two separate pieces of interface on one canvas: the game's star prompt and a dialog
 * that stands for the store's own. Each builder creates its widgets and stores those that change
 * or take input in the fields of a component, RateUsPanel or ReviewDialog, which drives them
 * later. The managers' object must already carry a UIManager, as the prompt is handed over through
 * it.
 */
#include "game/scene/RateUsInterface.h"

#include <string>

#include "game/assets/GameSprites.h"
#include "game/ui/RateUsHandler.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ReviewDialog.h"
#include "game/ui/UIManager.h"

namespace game {
using namespace engine;

namespace {

using ui::kCenter;
using ui::kGold;
using ui::kPanel;

const Color kSoftText{0.8f, 0.82f, 0.9f, 1};

// Returns the component rather than the object, so that the caller can store it in UIManager.
// Widgets kept only as decoration, the box and the title, are not recorded in it.
RateUsPanel* Prompt(UiBuilder& ui, GameObject& canvas) {
    GameObject* root = ui.Modal("RateUsPanel", canvas, 0.75f);
    ui.Image("rateUsBox", *root, kCenter, {0, 0}, {900, 880}, "rounded_panel", kPanel);
    ui.Label("rateUsTitle", *root, kCenter, {0, 320}, {860, 110}, "ENJOYING THE RIDE?", 72, kGold);
    auto* panel = root->AddComponent<RateUsPanel>();
    panel->lightStarSprite = std::string(GameSprites::kStarLit);
    panel->unlightStarSprite = std::string(GameSprites::kStarUnlit);
    panel->tapOnStarsText = ui.Label("tapOnStarsText", *root, kCenter, {0, 200}, {860, 80},
                                     "TAP A STAR TO RATE US", 44, kSoftText);
    // Star centres run from -320 to 320 in steps of 160; at 140 wide that leaves 20 between
    // neighbours. The index order is the order in starButtons, left to right. The unlit sprite
    // must be set before this loop, which reads it from the panel.
    for (int i = 0; i < 5; ++i)
        panel->starButtons.emplace_back(ui.Button("starButton" + std::to_string(i), *root, kCenter,
                                                  {-320.0f + 160.0f * static_cast<float>(i), 50}, {140, 140},
                                                  panel->unlightStarSprite));
    panel->thankYouText =
        ui.Label("thankYouText", *root, kCenter, {0, 80}, {860, 200}, "THANK YOU FOR RATING!", 64, kGold);
    panel->rateButton =
        ui.Button("rateButton", *root, kCenter, {0, -130}, {520, 140}, "button_blue", "RATE", 60);
    // Nothing to send until a star is chosen, and it looks so.
    panel->rateButton->interactable = false;
    panel->rateButtonOffSprite = "button_gray";
    panel->backButton = ui.Button("backButton", *root, kCenter, {0, -300}, {440, 120}, "button_gray");
    panel->backButtonText =
        ui.Label("backButtonText", panel->backButton->gameObject(), kCenter, {0, 0}, {440, 120}, "BACK", 48);
    return panel;
}

// The component sits on the stretched root and the visible part is a child, so hiding the panel
// leaves the component's own object active.
void StoreDialog(UiBuilder& ui, GameObject& canvas) {
    GameObject* root = ui.Stretch("ReviewDialog", canvas);
    auto* dialog = root->AddComponent<ReviewDialog>();
    GameObject* panel = ui.Modal("ReviewDialogPanel", *root, 0.5f);
    ui.Image("reviewBox", *panel, kCenter, {0, -40}, {760, 800}, "rounded_panel", {0.95f, 0.96f, 0.98f, 1});
    const Color ink{0.12f, 0.14f, 0.2f, 1};
    ui.Label("reviewTitle", *panel, kCenter, {0, 190}, {700, 80}, "Rate GearGate", 54, ink);
    ui.Label("reviewText", *panel, kCenter, {0, 110}, {700, 60}, "Your review goes to the app store.", 40,
             {0.35f, 0.38f, 0.45f, 1});
    // These five are plain images, always lit, and not buttons. They are centred at -200 to 200 in
    // steps of 100, which leaves 16 between them.
    for (int i = 0; i < 5; ++i)
        ui.Image("reviewStar" + std::to_string(i), *panel, kCenter,
                 {-200.0f + 100.0f * static_cast<float>(i), 10}, {84, 84},
                 std::string(GameSprites::kStarLit));
    dialog->closeButton =
        ui.Button("closeButton", *panel, kCenter, {0, -170}, {360, 110}, "button_blue", "CLOSE", 48);
    dialog->panel = panel;
}

}  // namespace

void BuildRateUsInterface(UiBuilder& ui, GameObject& canvas, GameObject& managers) {
    managers.GetComponent<UIManager>()->rateUsPanel = Prompt(ui, canvas);
    // Built after the prompt in the same canvas, which is what puts the dialog over it.
    StoreDialog(ui, canvas);
    managers.AddComponent<RateUsHandler>();
}

}  // namespace game
