/*
 * Dresses a gate to show the tuning part it offers and what that part is worth. An ordinary gate
 * looks up its type and index in the tuning catalogue and takes its icon, colour, header and power
 * from the entry. A rewarded gate gets a premium look instead, draws a random kind, and cycles
 * through the icons of the possible kinds. EvaluateGatePowers later replaces the shown power with
 * the gain or loss against the part already on the level's car.
 */
#include "game/runner/Gate.h"

#include <fmt/format.h>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/NumberFormat.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/tuning/CarTuningManager.h"
#include "game/tuning/TuningManager.h"

namespace game {
namespace {

constexpr const char* kPowerIcon = " <sprite index=0>";
// Rewarded gates fit the tenth entry of their kind; every catalogue list holds at least ten.
constexpr int kRewardedIndex = 9;

TuningManager* Catalogue() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->tuningManager.Get() : nullptr;
}

// Walks from the game to the level's car and gives null if any link is unset, so gates can be set
// up before a level or car exists.
CarTuningManager* LevelCar() {
    GameManager* game = GameManager::Instance.Get();
    LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    Level* level = levels ? levels->currentLevel.Get() : nullptr;
    return level ? level->carTuningManager.Get() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Some headers begin with a line break, which puts the word on the second line of the label.
const char* Gate::HeaderOf(TuneType type) {
    switch (type) {
        case TuneType::Exhaust:
            return "EXHAUST";
        case TuneType::Spoiler:
            return "SPOILER";
        case TuneType::Color:
            return "\nCOLOR";
        case TuneType::Rim:
            return "RIMS";
        case TuneType::Window:
            return "\nWINDOWS";
        case TuneType::Engine:
            return "ENGINE";
        case TuneType::RearLights:
            return "REAR LIGHTS";
        case TuneType::FrontLights:
            return "FRONT LIGHTS";
        case TuneType::Coating:
            return "\nCOATING";
    }
    // Reached only by a value that matches none of the cases above.
    return "TYPE_MISSING";
}

void Gate::Initialize() {
    // A rewarded gate keeps its premium look; the steps below would hide its video icon and
    // overwrite its header.
    if (isRewardedGate) return;
    Show(videoIconObject, false);
    Show(colorBucketHolder, false);
    Show(colorWindowHolder, false);
    TuningManager* catalogue = Catalogue();
    const Tune* t = catalogue ? catalogue->GetTune(type, index) : nullptr;
    if (!t) {
        engine::Debug::LogError(fmt::format("Gate {}: no {} entry at catalogue position {}",
                                            gameObject().name, TuneTypeName(type), index));
        // The holders are already hidden by now, but power, icon and header keep their earlier
        // values.
        return;
    }
    // A part that adds no power hides its label. The text is still written below, and nothing in
    // this method shows the label again.
    if (t->powerIncrease <= 0.0f && powerText) powerText->gameObject().SetActive(false);
    gatePower = t->GetPowerIncrease();
    if (powerText) powerText->text = "  +" + engine::FormatNumber(gatePower) + kPowerIcon;
    if (iconRenderer) iconRenderer->sprite = t->icon;
    // Colour and window gates show a tinted model in place of the flat icon, so the icon renderer
    // is switched off for them.
    if (t->type == TuneType::Color) {
        Show(colorBucketHolder, true);
        if (colorBucketColoredPart) colorBucketColoredPart->color = t->color;
        if (iconRenderer) iconRenderer->SetEnabled(false);
    } else if (t->type == TuneType::Window) {
        Show(colorWindowHolder, true);
        if (windowColoredPart) windowColoredPart->color = t->color;
        if (iconRenderer) iconRenderer->SetEnabled(false);
    }
    if (headerText) headerText->text = HeaderOf(t->type);
}

void Gate::Initialize(TuneType t, int i) {
    // Both are stored first because Initialize() uses them for its catalogue lookup.
    type = t;
    index = i;
    Initialize();
}

void Gate::InitializeRewardedGate(engine::Color gateMaterialColor, engine::Color gateBgColor,
                                  engine::Color headerTextColor) {
    // Set before anything else, so that a later Initialize() leaves this look alone.
    isRewardedGate = true;
    Show(colorBucketHolder, false);
    Show(colorWindowHolder, false);
    if (windowColoredPart) windowColoredPart->SetEnabled(false);
    if (headerText) {
        headerText->text = "PREMIUM";
        headerText->color = headerTextColor;
    }
    if (powerText) powerText->gameObject().SetActive(false);
    Show(videoIconObject, true);
    // Either renderer may be unset or have no material; it is then skipped and the other is still
    // coloured.
    for (const engine::Ref<engine::MeshRenderer>& renderer : {gateTableRenderer, gateMeshRenderer})
        if (engine::Material* material = renderer ? renderer->material() : nullptr)
            material->SetColor(gateMaterialColor);
    if (background) background->color = gateBgColor;
    SetGateRewarded();
}

void Gate::SetGateRewarded() {
    static constexpr TuneType kKinds[] = {TuneType::Spoiler, TuneType::Exhaust, TuneType::Engine,
                                          TuneType::Rim};
    // The bound 4 is the length of kKinds, so a kind added to the table needs the bound raised and
    // a place in IconAnimation's list as well.
    type = kKinds[engine::Random::Range(0, 4)];
    index = kRewardedIndex;
    // Its net power and colour then tell what it will really fit.
    TuningManager* catalogue = Catalogue();
    // If the catalogue or the entry is missing, gatePower keeps its previous value.
    if (const Tune* t = catalogue ? catalogue->GetTune(type, index) : nullptr)
        gatePower = t->GetPowerIncrease();
    // A second call would otherwise leave two loops writing different icons to the same renderer.
    if (iconAnimation_) StopCoroutine(iconAnimation_);
    iconAnimation_ = {};
    // A hidden gate has no animation to show; it would not run there anyway.
    if (gameObject().activeInHierarchy()) iconAnimation_ = StartCoroutine(IconAnimation());
}

engine::Routine Gate::IconAnimation() {
    std::string icons[4];
    const TuneType order[4] = {TuneType::Rim, TuneType::Spoiler, TuneType::Engine, TuneType::Exhaust};
    // Icon names are read once, before the loop, so later catalogue changes do not show. A missing
    // entry leaves its name empty but still takes its turn.
    if (TuningManager* catalogue = Catalogue())
        for (int i = 0; i < 4; ++i)
            if (const Tune* t = catalogue->GetTune(order[i], kRewardedIndex)) icons[i] = t->icon;
    // An earlier Initialize() for a colour or window part may have switched the renderer off.
    if (iconRenderer) iconRenderer->SetEnabled(true);
    // Runs until the coroutine is stopped. Four icons at 0.8 seconds each make a round of 3.2
    // seconds, and the wait is what hands control back to the engine between icons.
    for (;;) {
        for (const std::string& icon : icons) {
            if (iconRenderer) iconRenderer->sprite = icon;
            co_await engine::WaitForSeconds{0.8f};
        }
    }
}

void Gate::EvaluateGatePowers() {
    const CarTuningManager* car = LevelCar();
    const float fitted = car ? car->power.PartPower(type) : 0.0f;
    // A gate worth 20 on a car whose part of this type gives 12 nets 8; one worth 5 nets -7.
    // Without a car nothing counts as fitted and the full gatePower stands.
    netGatePower = gatePower - fitted;
    if (powerText) powerText->text = "  " + engine::FormatNumber(netGatePower, "+0;-#") + kPowerIcon;
}

void Gate::SetPowerColor(engine::Color c) {
    // Tints the gate's background and leaves the power text's own colour unchanged.
    if (background) background->color = c;
}

}  // namespace game
