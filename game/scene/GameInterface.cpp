// The interface: the main screen, the panels, the garage controls and the loading screen, laid
// out on the 1080 x 1920 portrait reference canvas.
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScreenTag.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/NetworkConnectionController.h"
#include "game/progression/BossProgressionController.h"
#include "game/progression/EconomyManager.h"
#include "game/progression/GarageManager.h"
#include "game/progression/OpponentView.h"
#include "game/progression/UpgradeManager.h"
#include "game/progression/UpgradeUI.h"
#include "game/progression/UpgradeView.h"
#include "game/runner/HandSlideController.h"
#include "game/scene/DragRacePrefabs.h"
#include "game/scene/GameScene.h"
#include "game/scene/RateUsInterface.h"
#include "game/scene/RewardInterface.h"
#include "game/scene/RunnerPrefabs.h"
#include "game/scene/UiBuilder.h"
#include "game/ui/DialogQueue.h"
#include "game/ui/GraphicQualityController.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/LoadingRotate.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/RotateObject.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/ShineEffect.h"
#include "game/ui/UIManager.h"

namespace game {
using namespace engine;

namespace {

using ui::kBottom;
using ui::kCenter;
using ui::kGold;
using ui::kPanel;
using ui::kTop;

// Makes one upgrade card and returns its view, which the caller must store in an UpgradeUI field.
// MainScreen and EndOfLevel each call it four times with x at -390, -130, 130 and 390: steps of
// 260 for cards 240 wide, so 20 units stay free between neighbours and the four fit a row of 1040.
// A wider card needs new steps in both callers.
UpgradeView* UpgradeButton(UiBuilder& ui, GameObject& row, const std::string& name, float x) {
    engine::Button* button = ui.Button(name, row, {0.5f, 0.5f}, {x, 0}, {240, 330}, "button_blue");
    GameObject& o = button->gameObject();
    auto* view = o.AddComponent<UpgradeView>();
    view->canvasGroup = o.AddComponent<CanvasGroup>();
    view->upgradeButton = button;
    // The image that lies on the button's own object, not a new one, so a sprite set through the
    // view changes the card's background. It starts with the same sprite that blueButton names.
    view->fakeBlueUpgradeButton = o.GetComponent<engine::Image>();
    view->blueButton = "button_blue";
    view->grayButton = "button_gray";
    // The name, level and cost start empty, as the card knows no upgrade yet; whoever holds the
    // view has to fill them before the card is shown.
    view->nameText = ui.Label("nameText", o, kTop, {0, -40}, {230, 60}, "", 30);
    view->upgradeImage = ui.Image("upgradeImage", o, kCenter, {0, 35}, {110, 110}, "white");
    view->levelText = ui.Label("levelText", o, kCenter, {0, -45}, {230, 50}, "", 34, kGold);
    view->upgradeTypeIcon = ui.Image("upgradeTypeIcon", o, kBottom, {-62, 48}, {56, 56}, "icon_money");
    view->costText = ui.Label("costText", o, kBottom, {28, 48}, {150, 60}, "", 40);
    return view;
}

// The graphics-quality drop-down; its option list opens over the buttons below it.
Dropdown* QualityDropdown(UiBuilder& ui, GameObject& settings) {
    engine::Button* face = ui.Button("dropdown", settings, kCenter, {0, -40}, {620, 110}, "button_gray");
    auto* dropdown = face->gameObject().AddComponent<Dropdown>();
    // Filled before the loop below, which makes one button for each entry in the same order, so an
    // index means the same quality in options and in optionButtons. A new entry also needs a
    // taller list image, whose height is fixed.
    dropdown->options = {"LOW", "MID", "HIGH"};
    dropdown->captionText =
        ui.Label("captionText", face->gameObject(), kCenter, {0, 0}, {600, 100}, "MID", 48);
    // Takes the panel's colour but sets alpha to 1, so that the buttons under the open list do not
    // show through it. As a child of the drop-down's face it moves with the face.
    engine::Image* listImage = ui.Image("optionList", face->gameObject(), kCenter, {0, -232}, {640, 350},
                                        "rounded_panel", {ui::kPanel.r, ui::kPanel.g, ui::kPanel.b, 1.0f});
    // It takes the touches between its options (closing the list), so none reach the buttons below.
    listImage->raycastTarget = true;
    GameObject* list = &listImage->gameObject();
    for (size_t i = 0; i < dropdown->options.size(); ++i) {
        const std::string& option = dropdown->options[i];
        // The rows hang from the list's top edge, 110 apart and 100 high: centres at -65, -175 and
        // -285. Measured from the centres, that leaves 15 units above the first row and 15 below
        // the last in a list 350 high.
        dropdown->optionButtons.emplace_back(ui.Button("option" + option, *list, kTop,
                                                       {0, -65.0f - 110.0f * static_cast<float>(i)},
                                                       {600, 100}, "button_blue", option, 44));
    }
    dropdown->optionList = list;
    return dropdown;
}

// Builds the main screen and hands each piece to the manager that drives it. The four managers
// must already be on the managers object, since the pointers are used without a test. It has to
// run before EndOfLevel, which adds its own cards to the UpgradeUI made here.
void MainScreen(UiBuilder& ui, GameObject& canvas, GameObject& managers) {
    auto* game = managers.GetComponent<GameManager>();
    auto* garage = managers.GetComponent<GarageManager>();
    auto* upgrades = managers.GetComponent<UpgradeManager>();
    auto* uiManager = managers.GetComponent<UIManager>();

    GameObject* main = ui.Stretch("mainCanvas", canvas);
    // The group sits on the root, so one alpha governs the whole main screen. What must stay
    // visible while this screen is clear belongs outside it, as the status bar does.
    game->mainCanvas = main->AddComponent<CanvasGroup>();

    // Off the centre column, where the track ahead and its first gates show on tall screens.
    uiManager->levelText = ui.Label("levelText", *main, {1, 1}, {-170, -215}, {320, 90}, "DAY 1", 64);
    uiManager->SettingsButton =
        ui.Button("SettingsButton", *main, {1, 1}, {-95, -95}, {130, 130}, "settings");

    // The swipe hint and the slide-to-drive line above the upgrade row.
    GameObject* hand = ui.Rect("handSlide", *main, kBottom, {0, 760}, {700, 260});
    auto* handSlide = hand->AddComponent<HandSlideController>();
    handSlide->handSliderGroup = hand->AddComponent<CanvasGroup>();
    handSlide->handObject = &RectTransform::Require(
        ui.Image("hand", *hand, kCenter, {0, 0}, {180, 200}, "swipe_hand")->gameObject());
    // The two ends of the hand's travel, measured from the middle of its box. At 220 the hand, 180
    // wide, reaches 310 units out, inside the 350 that half of the 700 wide box allows.
    handSlide->leftPositionX = -220.0f;
    handSlide->rightPositionX = 220.0f;
    uiManager->handSlide = handSlide;
    // A child of the main screen and not of the hand's box, so the hand's canvas group does not
    // fade it, and the garage manager can switch this line by itself.
    garage->SlideToDriveTutorObj =
        &ui.Label("SlideToDriveTutorObj", *main, kBottom, {0, 600}, {900, 80}, "SWIPE TO DRIVE", 56)
             ->gameObject();

    // Upgrades along the bottom.
    GameObject* row = ui.Rect("upgradeCanvas", *main, kBottom, {0, 260}, {1040, 340});
    auto* upgradeUI = row->AddComponent<UpgradeUI>();
    upgradeUI->upgradeCanvasGroup = row->AddComponent<CanvasGroup>();
    upgradeUI->topSpeedView = UpgradeButton(ui, *row, "topSpeedView", -390);
    upgradeUI->accelerationView = UpgradeButton(ui, *row, "accelerationView", -130);
    upgradeUI->handlingView = UpgradeButton(ui, *row, "handlingView", 130);
    upgradeUI->moneyUpgradeView = UpgradeButton(ui, *row, "moneyUpgradeView", 390);
    // EndOfLevel reads this reference back to find the same UpgradeUI. Until then the offer views
    // in it are not set.
    upgrades->upgradeUI = upgradeUI;

    garage->GarageButton = ui.Button("GarageButton", *main, {1, 0}, {-110, 560}, {170, 170}, "garage");
    // A child of the garage button, pinned near its top right corner, so it follows the button and
    // hides with it. It starts inactive, and GarageManager gets the object itself to switch it on.
    GameObject* sign = &ui.Image("UnlockedSign", garage->GarageButton->gameObject(), {1, 1}, {-10, -10},
                                 {60, 60}, "star", kGold)
                            ->gameObject();
    sign->SetActive(false);
    garage->UnlockedSign = sign;
}

// Money and boss progress: above the end screens, outside the main canvas, which is clear
// from the first touch of a level until the next one.
void StatusBar(UiBuilder& ui, GameObject& canvas, GameObject& managers) {
    // The bar is a direct child of the canvas and is built after the garage and the end panels,
    // which puts it over them. Moving it under mainCanvas would make the money and the boss
    // progress fade with the main screen.
    auto* game = managers.GetComponent<GameManager>();
    auto* economy = managers.GetComponent<EconomyManager>();
    GameObject* bar = ui.Stretch("statusBar", canvas);
    engine::Image* moneyPanel =
        ui.Image("MoneyPanel", *bar, {0, 1}, {200, -95}, {340, 100}, "rounded_panel", kPanel);
    economy->MoneyPanel = &RectTransform::Require(moneyPanel->gameObject());
    economy->MoneyText =
        ui.Label("MoneyText", moneyPanel->gameObject(), kCenter, {0, 0}, {320, 90}, "$0", 56, kGold);
    // A sibling of the money panel and not its child, so what is done to the panel's scale or
    // position leaves this line where it is. It stands just under the panel, whose lower edge is
    // at -145.
    economy->SpendingMoneyText =
        ui.Label("SpendingMoneyText", *bar, {0, 1}, {200, -190}, {340, 80}, "", 48, {1.0f, 0.4f, 0.35f, 1});
    // Between the end panel's unlock percentage and the reward's count-up, clear of both.
    economy->EarningMoneyText =
        ui.Label("EarningMoneyText", *bar, kCenter, {0, -60}, {600, 120}, "", 96, kGold);

    // Boss progress: four nodes joined by three bars, shrunk into the top row between the money
    // and the settings button, above the horizon where the first gates stand.
    GameObject* bossCanvas = ui.Rect("bossCanvas", *bar, kTop, {95, -60}, {820, 140});
    // The scale makes the 820 wide strip 492 wide on the canvas. Centred 95 right of the middle,
    // at 635 of 1080, it runs from 389 to 881: clear of the money panel, which ends at 370, and of
    // the settings button, which begins at 920. The positions of the children below are in units
    // before scaling.
    bossCanvas->transform().localScale = {0.6f, 0.6f, 1.0f};
    auto* boss = bossCanvas->AddComponent<BossProgressionController>();
    boss->canvasGroup = bossCanvas->AddComponent<CanvasGroup>();
    boss->currentColor = {1.0f, 0.8f, 0.2f, 1};
    boss->passedColor = {0.35f, 0.9f, 0.45f, 1};
    boss->nextColor = {0.55f, 0.58f, 0.65f, 1};
    boss->bossColor = {0.95f, 0.25f, 0.3f, 1};
    for (int i = 0; i < 3; ++i) {
        // Within this loop bar is the connection's image and hides the status bar of the same
        // name, so anything added here for the status bar would land in the wrong parent.
        engine::Image* bar = ui.Image("connection" + std::to_string(i), *bossCanvas, kCenter,
                                      {-205.0f + 205.0f * static_cast<float>(i) + 102.5f, 0}, {150, 18},
                                      "white", boss->passedColor);
        // A filled image draws just the share given by its fill amount, so a connection can be
        // shown partly complete.
        bar->type = engine::Image::Type::Filled;
        boss->connections.emplace_back(bar);
    }
    // The nodes come after the connections and so are drawn over them. They stand 205 apart about
    // the strip's middle, at -307.5, -102.5, 102.5 and 307.5, and enter opponents from left to
    // right, so the index gives the place in the strip.
    for (int i = 0; i < 4; ++i) {
        GameObject* node = ui.Rect("opponent" + std::to_string(i), *bossCanvas, kCenter,
                                   {-307.5f + 205.0f * static_cast<float>(i), 0}, {110, 110});
        auto* view = node->AddComponent<OpponentView>();
        view->frame = ui.Image("frame", *node, kCenter, {0, 0}, {110, 110}, "circle", {0.1f, 0.12f, 0.2f, 1});
        // The icon is 88 wide in a frame of 110, which leaves a ring of 11 units of the frame's
        // colour around it.
        view->icon = ui.Image("icon", *node, kCenter, {0, 0}, {88, 88}, "circle");
        view->levelText =
            ui.Label("levelText", *node, kCenter, {0, 0}, {100, 70}, "", 44, {0.1f, 0.1f, 0.15f, 1});
        // The last node alone gets a crown. In the other three views crown stays unset, so code
        // that uses it has to test it first.
        if (i == 3) view->crown = ui.Image("crown", *node, kCenter, {0, 70}, {70, 50}, "crown", kGold);
        boss->opponents.emplace_back(view);
    }
    game->bossProgressionController = boss;
}

// Builds the garage controls in their closed state: the root is inactive, and nearly every control
// is inactive by itself as well. Switching on the root is therefore not enough to show the garage;
// each control has to be activated when it applies to the car on view.
void GarageControls(UiBuilder& ui, GameObject& canvas, GarageManager& garage) {
    GameObject* root = ui.Stretch("GarageUI", canvas);
    garage.GarageUI = root;
    // Switches an object off and returns it, so that a label can be made, hidden and stored in one
    // statement.
    auto hidden = [](GameObject* o) {
        o->SetActive(false);
        return o;
    };
    // Below the money panel, which is drawn over the garage.
    garage.ExitGarageButton = ui.Button("ExitGarageButton", *root, {0, 1}, {110, -240}, {150, 150}, "arrow");
    // The arrow picture points right, as RightButton uses it unchanged. A scale of -1 in x mirrors
    // it for the two buttons that point left; code that animates the scale of these buttons must
    // keep the sign.
    garage.ExitGarageButton->gameObject().transform().localScale = {-1, 1, 1};
    garage.LeftButton = ui.Button("LeftButton", *root, {0, 0.5f}, {110, 0}, {150, 150}, "arrow");
    garage.LeftButton->gameObject().transform().localScale = {-1, 1, 1};
    garage.RightButton = ui.Button("RightButton", *root, {1, 0.5f}, {-110, 0}, {150, 150}, "arrow");
    // The select button, the buy button, the SELECTED label and the WIN RACES TO UNLOCK label
    // share the same place, 220 above the bottom. They stand for different states of a car, so one
    // has to be hidden before another is shown, or they overlap.
    garage.SelectCarButton =
        ui.Button("SelectCarButton", *root, kBottom, {0, 220}, {520, 150}, "button_blue", "SELECT", 60);
    garage.PurchaseButton =
        ui.Button("PurchaseButton", *root, kBottom, {0, 220}, {520, 150}, "button_blue", "BUY", 60);
    garage.SelectedText = hidden(
        &ui.Label("SelectedText", *root, kBottom, {0, 220}, {600, 120}, "SELECTED", 64, kGold)->gameObject());
    garage.NotAvailableText = hidden(&ui.Label("NotAvailableText", *root, kBottom, {0, 220}, {800, 120},
                                               "WIN RACES TO UNLOCK", 56, {0.85f, 0.85f, 0.9f, 1})
                                          ->gameObject());
    // This label and NotEnoughMoneyText also share one place, at 380, and must not be shown
    // together.
    garage.OwnedText =
        hidden(&ui.Label("OwnedText", *root, kBottom, {0, 380}, {600, 90}, "OWNED", 52)->gameObject());
    garage.NotEnoughMoneyText = hidden(&ui.Label("NotEnoughMoneyText", *root, kBottom, {0, 380}, {800, 90},
                                                 "NOT ENOUGH MONEY", 52, {1, 0.4f, 0.35f, 1})
                                            ->gameObject());
    garage.CarPriceText = ui.Label("CarPriceText", *root, kBottom, {0, 320}, {600, 90}, "", 56, kGold);
    garage.CarNameText = ui.Label("CarNameText", *root, kTop, {0, -260}, {900, 110}, "", 76);
    garage.tierText = ui.Label("tierText", *root, kTop, {0, -370}, {300, 100}, "", 80);
    garage.PlayerStatsText = ui.Label("PlayerStatsText", *root, kBottom, {0, 120}, {1000, 70}, "", 40);
    GameObject* bars = nullptr;
    bars = &ui.Image("CarPropertiesBar", *root, kBottom, {0, 520}, {900, 250}, "rounded_panel", kPanel)
                ->gameObject();
    garage.CarPropertiesBar = bars;
    // These three arrays run in parallel: entry i names a property, its bar and its value label,
    // so a change of order must be made in all of them. The last two hold the addresses of the
    // garage's fields, which lets the loop store each new element straight into the right field.
    const char* names[] = {"TOP SPEED", "ACCELERATION", "HANDLING"};
    Ref<engine::Image>* fills[] = {&garage.TopSpeedFill, &garage.AccelerationFill, &garage.HandlingFill};
    Ref<Text>* values[] = {&garage.TopSpeedValueText, &garage.AccelerationValueText,
                           &garage.HandlingValueText};
    for (int i = 0; i < 3; ++i) {
        // The rows are centred at 75, 0 and -75. The labels, 60 high, reach 105 from the middle,
        // within the 125 of half the panel's height.
        const float y = 75.0f - 75.0f * static_cast<float>(i);
        ui.Label(std::string("propertyName") + std::to_string(i), *bars, {0, 0.5f}, {150, y}, {260, 60},
                 names[i], 34);
        ui.Image(std::string("propertyBack") + std::to_string(i), *bars, kCenter, {90, y}, {420, 34}, "white",
                 {0.2f, 0.22f, 0.3f, 1});
        engine::Image* fill = ui.Image(std::string("propertyFill") + std::to_string(i), *bars, kCenter,
                                       {90, y}, {420, 34}, "white", {0.35f, 0.8f, 1.0f, 1});
        // The fill has the same place and size as the dark image made just before it, so the part
        // not filled shows that image. At 0 the bar reads as empty until a car's value is set; at
        // 0.5 it would cover 210 of the 420 units.
        fill->type = engine::Image::Type::Filled;
        fill->SetFillAmount(0);
        *fills[i] = fill;
        *values[i] = ui.Label(std::string("propertyValue") + std::to_string(i), *bars, {1, 0.5f}, {-70, y},
                              {120, 60}, "", 36);
    }
    // The labels that went through hidden are already off. PlayerStatsText is in neither group: it
    // comes on with the root, and shows nothing as long as its text is empty.
    for (GameObject* o : {&garage.ExitGarageButton->gameObject(), &garage.LeftButton->gameObject(),
                          &garage.RightButton->gameObject(), &garage.SelectCarButton->gameObject(),
                          &garage.PurchaseButton->gameObject(), &garage.CarPriceText->gameObject(),
                          &garage.CarNameText->gameObject(), &garage.tierText->gameObject(), bars})
        o->SetActive(false);
    root->SetActive(false);
    // A child of the canvas and not of GarageUI, so it can be seen while the garage root is
    // inactive, as it is at the start of the opening fade. It begins black with alpha 0, so that
    // only its alpha has to change.
    engine::Image* fade = ui.Image("GarageFadePanel", canvas, kCenter, {0, 0}, {0, 0}, "white", {0, 0, 0, 0});
    RectTransform& fr = RectTransform::Require(fade->gameObject());
    // With the anchors in opposite corners and a size of 0, the image takes exactly the canvas's
    // rectangle, whatever the shape of the screen.
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    // The fade covers the screen while the garage opens or closes: no touch goes through it.
    fade->raycastTarget = true;
    // Kept inactive between fades. An active raycast target over the whole screen would take
    // touches even at alpha 0.
    fade->gameObject().SetActive(false);
    garage.GarageFadePanel = fade;
}

// Builds the upgrade offer and the end panel, both inactive when done. MainScreen must have run,
// because the UpgradeUI is taken from UpgradeManager and dereferenced at once.
void EndOfLevel(UiBuilder& ui, GameObject& canvas, GameObject& managers, const Content& content) {
    LevelManager& levels = *managers.GetComponent<LevelManager>();
    UpgradeUI& upgradeUI = *managers.GetComponent<UpgradeManager>()->upgradeUI;
    GameObject* offer = ui.Modal("UpgradeOfferPanel", canvas, 0.55f);
    // A box of its own behind the offer, so that the cars of the race do not read through it.
    ui.Image("upgradeOfferBox", *offer, kCenter, {0, 60}, {1060, 900}, "rounded_panel", kPanel);
    ui.Label("UpgradeOfferTitle", *offer, kCenter, {0, 420}, {900, 120}, "UPGRADE YOUR CAR", 72, kGold);
    // The offer has cards of its own because those of the main screen are under mainCanvas, which
    // is clear at this point of a level. Two cards now show each upgrade, so a change of level or
    // price has to reach both.
    GameObject* row = ui.Rect("offerUpgrades", *offer, kCenter, {0, 80}, {1040, 340});
    upgradeUI.offerTopSpeedView = UpgradeButton(ui, *row, "offerTopSpeedView", -390);
    upgradeUI.offerAccelerationView = UpgradeButton(ui, *row, "offerAccelerationView", -130);
    upgradeUI.offerHandlingView = UpgradeButton(ui, *row, "offerHandlingView", 130);
    upgradeUI.offerMoneyView = UpgradeButton(ui, *row, "offerMoneyView", 390);
    levels.UpgradeOfferContinueButton = ui.Button("UpgradeOfferContinueButton", *offer, kBottom, {0, 700},
                                                  {560, 150}, "button_blue", "CONTINUE", 60);
    levels.UpgradeOfferPanel = offer;
    offer->SetActive(false);

    GameObject* end = ui.Modal("EndPanel", canvas, 0.7f);
    levels.EndPanel = &RectTransform::Require(*end);
    // Below the boss progress at the top; the reward takes the lower half.
    levels.EndText = ui.Label("EndText", *end, kTop, {0, -400}, {1000, 140}, "", 100);
    // The next car: a faint picture that the fill paints in, on a panel that keeps it apart from
    // the world behind.
    ui.Image("unlockBack", *end, kCenter, {0, 290}, {600, 400}, "rounded_panel", kPanel);
    levels.UnlockImage =
        ui.Image("UnlockImage", *end, kCenter, {0, 330}, {460, 260}, "white", {0.2f, 0.2f, 0.25f, 0.35f});
    // A child of the faint picture with the same size, so it covers it exactly and moves with it.
    // Both must carry the same car's sprite for the fill to look like that picture being painted
    // in.
    engine::Image* fill =
        ui.Image("UnlockImageFill", levels.UnlockImage->gameObject(), kCenter, {0, 0}, {460, 260}, "white");
    fill->type = engine::Image::Type::Filled;
    // The fill grows along the height: an amount of 0.4 covers 104 of the 260 units. It starts at
    // 0, where just the faint picture is seen.
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    fill->SetFillAmount(0);
    levels.UnlockImageFill = fill;
    levels.unlockPercentageText =
        ui.Label("unlockPercentageText", *end, kCenter, {0, 150}, {400, 90}, "%0", 68, kGold);
    // Over the car's picture, which is full by then.
    Text* unlocked =
        ui.Label("CarUnlockedText", *end, kCenter, {0, 330}, {1000, 110}, "NEW CAR UNLOCKED!", 76, kGold);
    // Hidden by a scale of zero while the object stays active, so it is shown by raising the
    // scale; SetActive alone would not reveal it. ComingSoontext, in the same place, is hidden the
    // other way, by being inactive.
    unlocked->gameObject().transform().localScale = {0, 0, 0};
    levels.CarUnlockedText = unlocked;
    GameObject* soon =
        &ui.Label("ComingSoontext", *end, kCenter, {0, 330}, {900, 110}, "MORE CARS COMING SOON", 60)
             ->gameObject();
    soon->SetActive(false);
    levels.ComingSoontext = soon;
    levels.EndButton = ui.Button("EndButton", *end, kBottom, {0, 260}, {560, 150}, "button_blue", "NEXT", 64);
    // Off by itself, apart from the panel, so opening the end panel does not bring the button with
    // it; it has to be activated separately.
    levels.EndButton->gameObject().SetActive(false);
    levels.rewardMultiplier = BuildRewardMultiplier(ui, *end, content.rewardMultiplier);
    end->SetActive(false);
}

// Builds the car offer, the connection notice and the settings, and leaves each in the manager
// that opens it. BuildGameInterface reads these references back for the dialog queue, so this has
// to run before the queue is filled.
void Panels(UiBuilder& ui, GameObject& canvas, GameObject& managers) {
    auto* uiManager = managers.GetComponent<UIManager>();
    GameObject* offer = ui.Modal("CarOfferPanel", canvas);
    // A box of its own, so that the main screen's labels do not read through between its controls.
    ui.Image("carOfferBox", *offer, kCenter, {0, 40}, {980, 1160}, "rounded_panel", kPanel);
    ui.Label("CarOfferTitle", *offer, kCenter, {0, 520}, {1000, 120}, "DRIVE THIS CAR FOR ONE DAY?", 60,
             kGold);
    // A slow gold star turns and pulses behind the offered car; a shine sweeps the picture and
    // the accept button.
    ui.Image("CarOfferGlow", *offer, kCenter, {0, 150}, {620, 620}, "star", {1.0f, 0.84f, 0.2f, 0.35f})
        ->gameObject()
        .AddComponent<RotateObject>()
        ->scaleAmount = 0.08f;
    // Made after the star, so it is drawn over it. The picture is 420 high and the star 620 about
    // the same centre, which lets 100 units of the star show above and below.
    uiManager->CarOfferImage = ui.Image("CarOfferImage", *offer, kCenter, {0, 150}, {700, 420}, "white");
    uiManager->CarOfferImage->gameObject().AddComponent<ShineEffect>()->shineAnimationType =
        ShineAnimationType::OnEnableLoop;
    uiManager->CarOfferAcceptButton =
        ui.AdvertButton("CarOfferAcceptButton", *offer, kCenter, {0, -250}, {600, 150}, "TRY IT", 60);
    auto* acceptShine = uiManager->CarOfferAcceptButton->gameObject().AddComponent<ShineEffect>();
    acceptShine->shineAnimationType = ShineAnimationType::OnEnableLoop;
    acceptShine->shineSpeed = 0.6f;
    uiManager->CarOfferDeclineButton = ui.Button("CarOfferDeclineButton", *offer, kCenter, {0, -430},
                                                 {500, 120}, "button_gray", "NO, THANKS", 48);
    uiManager->CarOfferPanel = offer;
    offer->SetActive(false);

    GameObject* network = ui.Modal("NetworkPanel", canvas, 0.85f);
    ui.Image("networkBox", *network, kCenter, {0, 0}, {1020, 380}, "rounded_panel", kPanel);
    ui.Label("NetworkText", *network, kCenter, {0, 60}, {1000, 120}, "NO INTERNET CONNECTION", 64);
    ui.Label("NetworkHint", *network, kCenter, {0, -60}, {1000, 90}, "Check your connection to keep playing",
             42, {0.8f, 0.82f, 0.9f, 1});
    managers.GetComponent<NetworkConnectionController>()->NetworkPanel = network;
    // This panel and the car offer are switched off here, unlike the settings panel that follows.
    network->SetActive(false);

    // The settings panel is active when created: it loads the settings, then hides itself.
    GameObject* settings = ui.Modal("settingsPanel", canvas, 0.8f);
    ui.Image("settingsBox", *settings, kCenter, {0, 0}, {820, 1000}, "rounded_panel", kPanel);
    ui.Label("settingsTitle", *settings, kCenter, {0, 400}, {700, 110}, "SETTINGS", 76);
    // The fields below are set after AddComponent has returned, so code of the panel that runs
    // during the add cannot count on them.
    auto* panel = settings->AddComponent<SettingsPanel>();
    panel->vibrationButton =
        ui.Button("vibrationButton", *settings, kCenter, {-160, 180}, {220, 220}, "button_blue");
    // Each switch has two layers: the button's background, which can take the active or the
    // inactive sprite, and this icon, which can take the on or the off one. Both switches are
    // built looking on, with the blue background.
    panel->vibrationButtonImage = ui.Image("vibrationButtonImage", panel->vibrationButton->gameObject(),
                                           kCenter, {0, 0}, {140, 140}, "vibration_on");
    panel->audioButton = ui.Button("audioButton", *settings, kCenter, {160, 180}, {220, 220}, "button_blue");
    panel->audioButtonImage = ui.Image("audioButtonImage", panel->audioButton->gameObject(), kCenter, {0, 0},
                                       {140, 140}, "sound_on");
    panel->vibrationOnSprite = "vibration_on";
    panel->vibrationOffSprite = "vibration_off";
    panel->audioOnSprite = "sound_on";
    panel->audioOffSprite = "sound_off";
    panel->buttonActive = "button_blue";
    panel->buttonDeactive = "button_gray";
    panel->privacyPolicyButton = ui.Button("privacyPolicyButton", *settings, kCenter, {0, -210}, {620, 110},
                                           "button_gray", "PRIVACY POLICY", 44);
    panel->backButton =
        ui.Button("backButton", *settings, kCenter, {0, -380}, {520, 130}, "button_blue", "BACK", 60);
    // Built last so that its open list is drawn over the two buttons below. The face is centred at
    // -40 and the list 232 lower, so the list runs from -97 to -447 and covers the privacy button,
    // at -155 to -265, and the back button, at -315 to -445.
    settings->AddComponent<GraphicQualityController>()->dropdown = QualityDropdown(ui, *settings);
    uiManager->settingsPanel = panel;
}

// Builds the background and the loading panel as two siblings, the panel second so that it is
// drawn on top. LoadingManager gets both and can treat them separately.
void LoadingScreen(UiBuilder& ui, GameObject& canvas, GameObject& managers) {
    GameObject* bg = ui.Modal("loadingBG", canvas, 1.0f);
    // Replaces the colour that Modal gave its image with an opaque dark blue, so the scene cannot
    // be seen through it while it loads.
    bg->GetComponent<engine::Image>()->color = {0.06f, 0.08f, 0.16f, 1};
    GameObject* panel = ui.Stretch("loadingPanel", canvas);
    ui.Label("loadingTitle", *panel, kCenter, {0, 200}, {1000, 200}, "GEARGATE", 150, kGold);
    ui.Label("loadingText", *panel, kCenter, {0, -120}, {800, 90}, "LOADING...", 56);
    // A gauge whose needle sweeps while the game loads; the needle turns about its base.
    GameObject* gauge = &ui.Image("loadingGauge", *panel, kCenter, {0, -420}, {320, 320}, "circle",
                                  {0.1f, 0.12f, 0.22f, 1.0f})
                             ->gameObject();
    engine::Image* needle =
        ui.Image("ibre", *gauge, kCenter, {0, 0}, {14, 140}, "white", {1.0f, 0.3f, 0.2f, 1.0f});
    // With the pivot at the bottom middle, the needle's base sits on the gauge's centre and a
    // rotation swings its tip. The tip is 140 from the centre, inside the gauge's radius of 160.
    needle->rectTransform()->pivot = {0.5f, 0.0f};
    needle->transform().localRotation = Quat::Euler(0, 0, 40);
    gauge->AddComponent<LoadingRotate>()->ibre = &needle->transform();
    // The manager has an object of its own, with no size, so hiding the panel and the background
    // does not deactivate the manager along with them.
    GameObject* loader = ui.Rect("LoadingManager", canvas, kCenter, {0, 0}, {0, 0});
    auto* loading = loader->AddComponent<LoadingManager>();
    loading->loadingPanel = panel;
    loading->loadingBG = bg;
    (void)managers;
}

// Which screen each part of the interface belongs to; only the screen that is up shows its own,
// and a check of the scene reads these to find a label shown outside its screen. "status" (the
// money, the boss progress and the garage's fade between screens) is shared by the screens of
// play.
void DeclareScreens(Scene& scene) {
    // The names must match those of objects directly under the canvas, since the loop builds paths
    // such as "Canvas/EndPanel". A new top-level element needs an entry here to get a tag.
    const std::pair<const char*, const char*> screens[] = {
        {"mainCanvas", "main"},        {"driftTimeText", "runner"},  {"moneyCollectionTimeText", "runner"},
        {"RaceBGImage", "race"},       {"RightFlag", "race"},        {"LeftFlag", "race"},
        {"RaceTimeText", "race"},      {"RaceCanvas", "race"},       {"tapTextTransform", "race"},
        {"NosTutorImage", "race"},     {"NosRewardPanel", "dialog"}, {"GarageUI", "garage"},
        {"GarageFadePanel", "status"}, {"UpgradeOfferPanel", "end"}, {"EndPanel", "end"},
        {"statusBar", "status"},       {"CarOfferPanel", "dialog"},  {"NetworkPanel", "dialog"},
        {"settingsPanel", "dialog"},   {"RateUsPanel", "dialog"},    {"ReviewDialog", "dialog"},
        {"loadingBG", "loading"},      {"loadingPanel", "loading"},  {"ResultBanner", "race"},
        {"BossRaceCard", "race"},
    };
    // A name that is not found is passed over without a message, so renaming an object without
    // changing the table leaves it untagged.
    for (const auto& [name, screen] : screens)
        if (GameObject* o = scene.Find(std::string("Canvas/") + name)) ScreenTag::Set(*o, screen);
}

}  // namespace

// Builds the whole interface once, and gives the race elements back through hud for the levels to
// be wired to. The order of the calls matters twice: later children of the canvas are drawn over
// earlier ones, which puts the loading screen on top, and some steps read what earlier ones
// stored, as EndOfLevel does with MainScreen's UpgradeUI. The managers object must already hold
// the managers used here.
void BuildGameInterface(Scene& scene, GameObject& managers, const Content& content, DragRaceHud& hud) {
    UiBuilder ui(scene);
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    MainScreen(ui, *canvas, managers);
    BuildRunnerHud(scene, *canvas, *managers.GetComponent<UIManager>());
    hud = BuildDragRaceHud(scene, *canvas, *managers.GetComponent<UIManager>());
    GarageControls(ui, *canvas, *managers.GetComponent<GarageManager>());
    EndOfLevel(ui, *canvas, managers, content);
    StatusBar(ui, *canvas, managers);
    Panels(ui, *canvas, managers);
    BuildRateUsInterface(ui, *canvas, managers);
    LoadingScreen(ui, *canvas, managers);
    // Runs after every builder, because it looks the objects up by name and can tag just those
    // that exist by then.
    DeclareScreens(scene);
    // Every dialog that can open over another. The connection panel halts the game: it takes
    // over at once. The car offer comes before the rating prompt when a level load brings both.
    // The store's review sheet is not one of them: it opens over the prompt that asked for it.
    auto* dialogs = managers.AddComponent<DialogQueue>();
    UIManager& uiManager = *managers.GetComponent<UIManager>();
    GameObject* network = managers.GetComponent<NetworkConnectionController>()->NetworkPanel.Get();
    // The connection panel goes into both lists: dialogs, as one of the panels to be queued, and
    // urgent, which marks it as the one that does not wait.
    dialogs->urgent.emplace_back(network);
    // The entries come from the builders above, so a panel built later would be missed. The test
    // in the loop skips a panel whose reference is empty, but rateUsPanel and settingsPanel are
    // dereferenced while the list is made and must be set by then. Keep the car offer ahead of the
    // rating panel.
    for (GameObject* d :
         {network, uiManager.CarOfferPanel.Get(), &uiManager.rateUsPanel->gameObject(),
          uiManager.NosRewardPanel.Get(), managers.GetComponent<LevelManager>()->UpgradeOfferPanel.Get(),
          &uiManager.settingsPanel->gameObject()})
        if (d) dialogs->dialogs.emplace_back(d);
}

}  // namespace game
