/*
 * Builds the drag race that follows a level's track: its interface, the straight strip with the
 * finish line, the camera poses, the player's effects and the opponent cars. BuildDragRaceHud
 * comes first and returns pointers to the widgets; BuildDragRace then hands these to the race
 * manager, the drag car and the tutorial, and takes its tuning values from the parsed content. One
 * interface can serve several races, so BuildDragRace puts the flags back in place. Panels, hints
 * and opponents start inactive for the race code to switch on. DragRaceState reads the running
 * race back as JSON.
 */
#include "game/scene/DragRacePrefabs.h"

#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/CanvasGroup.h"
#include "game/assets/GameModelLibrary.h"
#include "game/assets/GameSprites.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/dragrace/AIVehicleColorModification.h"
#include "game/dragrace/AIVehicleModifier.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/dragrace/DragRaceTutorialManager.h"
#include "game/dragrace/DragRaceVehicle.h"
#include "game/dragrace/DragRaceVehicleAI.h"
#include "game/scene/GameScene.h"
#include "game/scene/StreetCars.h"
#include "game/scene/UiBuilder.h"
#include "game/ui/UIManager.h"

namespace game {
using namespace engine;

namespace {

using ui::kBottom;
using ui::kCenter;
using ui::kGold;
using ui::kPanel;
using ui::kTop;
// Metres of race path after the end of the track; the S+ finish at 0.7 lies 420 m on.
constexpr float kRacePathLength = 600.0f;
// Lanes: the player on the right, the opponent on the left.
constexpr float kLane = 1.0f;

// Passes null through, so a missing object gives a null pointer and is not dereferenced.
RectTransform* RectOf(GameObject* o) { return o ? &RectTransform::Require(*o) : nullptr; }

// Puts the slider on the background image and uses a second image as its fill. The bar only
// displays progress, so it cannot be dragged, and it starts empty.
Slider* ProgressBar(UiBuilder& ui, GameObject& parent, const std::string& name, Vector2 position,
                    Color fill) {
    engine::Image* back = ui.Image(name, parent, kTop, position, {700, 26}, "white", kPanel);
    GameObject& o = back->gameObject();
    auto* slider = o.AddComponent<Slider>();
    // The fill hangs from the left edge of the bar, and 350 is half of its width of 700, so it
    // first covers the bar exactly. Size and position are then zeroed for the slider.
    engine::Image* bar = ui.Image("fill", o, {0.0f, 0.5f}, {350, 0}, {700, 26}, "white", fill);
    // The slider stretches the fill between its anchors, so the fill has no size of its own.
    RectTransform& fillRect = RectTransform::Require(bar->gameObject());
    fillRect.sizeDelta = {0, 0};
    fillRect.SetAnchoredPosition({0, 0});
    slider->fillRect = &fillRect;
    slider->interactable = false;
    // Sets the starting value without telling listeners, as nothing has progressed yet.
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

// The panel and its two buttons are stored in the UIManager and not in DragRaceHud, so
// BuildDragRace does not deal with them.
void NosRewardPanel(UiBuilder& ui, GameObject& canvas, UIManager& manager) {
    GameObject* panel = ui.Modal("NosRewardPanel", canvas);
    ui.Label("title", *panel, kCenter, {0, 260}, {900, 120}, "NO NITRO?", 88, kGold);
    ui.Label("offer", *panel, kCenter, {0, 120}, {900, 100}, "Watch a video for 3 nitro bottles", 48);
    manager.NosRewardWatchButton =
        ui.AdvertButton("NosRewardWatchButton", *panel, kCenter, {0, -80}, {560, 150}, "WATCH", 60);
    manager.NosRewardNoThanksButton = ui.Button("NosRewardNoThanksButton", *panel, kCenter, {0, -260},
                                                {420, 110}, "button_gray", "NO THANKS", 44);
    manager.NosRewardPanel = panel;
    // Hidden once it is complete; it stays so until something activates manager.NosRewardPanel.
    panel->SetActive(false);
}

// The intro: a dim backdrop, two flags that slide in and the title that pops up.
void Intro(UiBuilder& ui, GameObject& canvas, DragRaceHud& hud) {
    // Starts with alpha 0, so the backdrop exists but cannot be seen until its colour is changed.
    // It is added before the flags and the title, which belong in front of it.
    hud.RaceBGImage = ui.Image("RaceBGImage", canvas, kCenter, {0, 0}, {1080, 1920}, "white", {0, 0, 0, 0});
    // The waiting places lie outside the picture: the 1080 wide backdrop ends at 540 from the
    // centre, while a flag 420 wide at 900 begins near 690. They are kept in the hud because
    // BuildDragRace needs them to reset the flags for each race.
    hud.rightFlagStart = {900, 300};
    hud.leftFlagStart = {-900, 300};
    // Crossed at the middle: each pole leans in, its cloth flies outwards.
    hud.RightFlag = RectOf(&ui.Image("RightFlag", canvas, kCenter, hud.rightFlagStart, {420, 300},
                                     std::string(GameSprites::kFlagPoleLeft))
                                ->gameObject());
    hud.RightFlag->transform().SetLocalEulerAngles({0, 0, -12});
    hud.LeftFlag = RectOf(&ui.Image("LeftFlag", canvas, kCenter, hud.leftFlagStart, {420, 300},
                                    std::string(GameSprites::kFlagPoleRight))
                               ->gameObject());
    hud.LeftFlag->transform().SetLocalEulerAngles({0, 0, 12});
    Text* title = ui.Label("RaceTimeText", canvas, kCenter, {0, 0}, {1000, 200}, "RACE TIME!", 120, kGold);
    title->outlineWidth = 6.0f;
    hud.RaceTimeText = RectOf(&title->gameObject());
    // A zero scale hides the title while its object stays active, so showing it takes only a
    // change of scale. The boss card and the result banner are hidden in the same way.
    hud.RaceTimeText->transform().localScale = Vec3::zero;
    // Above the title on a boss race: a red card.
    engine::Image* card = ui.Image("BossRaceCard", canvas, kCenter, {0, 250}, {640, 150}, "rounded_panel",
                                   {0.85f, 0.12f, 0.12f, 1});
    // The text is a child of the card, so scaling the card shows and hides both together.
    Text* boss = ui.Label("BossRaceText", card->gameObject(), kCenter, {0, 0}, {620, 140}, "BOSS RACE", 96);
    boss->outlineWidth = 5.0f;
    hud.BossRaceCard = RectOf(&card->gameObject());
    hud.BossRaceCard->transform().localScale = Vec3::zero;
    // Won or lost, from the player's finish until the upgrade offer.
    hud.ResultBanner = ui.Label("ResultBanner", canvas, kCenter, {0, 300}, {1000, 220}, "", 160, kGold);
    hud.ResultBanner->outlineWidth = 9.0f;
    hud.ResultBanner->transform().localScale = Vec3::zero;
}

// The tachometer at the bottom left: a scale from -30 (at nine o'clock) over the top to the
// needle's stop at 150 (three o'clock), the target window as a green wedge, and a needle from
// the hub. The needle and the window turn by their amount clockwise (the drag car sets their
// rotation to (0, 180, amount)); the face they turn on is turned so that 60 points up.
void Tachometer(UiBuilder& ui, GameObject& race, DragRaceHud& hud) {
    // The common outer radius of ticks and window. It stays inside the dial, whose width of 420
    // gives a radius of 210.
    constexpr float kRadius = 190.0f;
    engine::Image* dial =
        ui.Image("dial", race, {0.0f, 0.0f}, {250, 330}, {420, 420}, "circle", {0.1f, 0.1f, 0.14f, 0.92f});
    // The image is clear and serves only as a turned parent. What must follow the scale goes under
    // it, while the numbers, the hub and the gear text go on the dial and stay upright.
    GameObject& face =
        ui.Image("face", dial->gameObject(), kCenter, {0, 0}, {10, 10}, "white", Color::clear)->gameObject();
    // Turns the scale's zero 60 degrees to the left of the top. An amount a therefore shows at a -
    // 60 degrees clockwise from the top: -30 gives -90, the left side, and 150 gives 90, the right
    // side.
    face.transform().SetLocalEulerAngles({0, 0, 60});
    // Makes a clear holder with the same kind of rotation that the drag car gives the needle and
    // the window. Ticks, window and needle thus share one conversion from amount to angle and stay
    // lined up.
    auto turned = [&](const std::string& name, GameObject& parent, float amount) {
        GameObject& o =
            ui.Image(name, parent, kCenter, {0, 0}, {10, 10}, "white", Color::clear)->gameObject();
        // The half turn about y shows the holder from behind, which makes a positive turn about z
        // look clockwise.
        o.transform().SetLocalEulerAngles({0, 180, amount});
        return &o;
    };
    // The window: five slices of 4 degrees from its lower edge, 20 degrees in all.
    GameObject* window = turned("perfectArea", face, 0.0f);
    for (int k = 0; k < 5; ++k) {
        GameObject* slice =
            &ui.Image("slice", *window, kCenter, {0, 0}, {10, 10}, "white", Color::clear)->gameObject();
        // The slices are centred at 2, 6, 10, 14 and 18 degrees, so together they cover 0 to 20.
        // Being children of the flipped window they also count clockwise, from the window's lower
        // edge upwards.
        slice->transform().SetLocalEulerAngles({0, 0, 2.0f + 4.0f * static_cast<float>(k)});
        // The wedge is 171 long and centred 104.5 from the hub, so it reaches from 19 to the full
        // radius of 190. There 4 degrees are about 13.3 units of arc, so a width of 15 lets
        // neighbours overlap slightly and leaves no gaps. If the window's angle changes, the
        // number of slices has to change too.
        ui.Image("wedge", *slice, kCenter, {0, kRadius * 0.55f}, {15, kRadius * 0.9f}, "white",
                 {0.2f, 0.95f, 0.35f, 0.85f});
    }
    hud.perfectArea = RectOf(window);
    window->SetActive(false);
    // Gives 19 ticks, of which the 7 at multiples of 30 are long and belong to the numbers 0 to 6.
    // From 120 on they are red.
    for (int a = -30; a <= 150; a += 10) {
        GameObject* holder = turned("tick", face, static_cast<float>(a));
        const bool major = a % 30 == 0;
        const Color color = a >= 120 ? Color{1.0f, 0.3f, 0.25f, 1} : Color::white;
        // The centres differ so that the outer ends agree: a long tick is 36 high around 172, a
        // short one 20 high around 180, and both end at 190.
        ui.Image("mark", *holder, kCenter, {0, kRadius - (major ? 18.0f : 10.0f)},
                 {major ? 8.0f : 4.0f, major ? 36.0f : 20.0f}, "white", color);
    }
    // The scale's numbers at the long ticks, upright: 0 to 6 thousand revolutions.
    for (int n = 0; n <= 6; ++n) {
        // The tick's amount is n * 30 - 30, and taking off 60 gives its angle from the top. For n
        // = 0 that is -90 degrees, so x is -128 and y is 0; n = 3 lands straight above the hub and
        // n = 6 at the right.
        const float screen = (static_cast<float>(n * 30 - 30) - 60.0f) * engine::Mathf::Deg2Rad;
        ui.Label("scale" + std::to_string(n), dial->gameObject(), kCenter,
                 {std::sin(screen) * 128.0f, std::cos(screen) * 128.0f}, {70, 50}, std::to_string(n), 38,
                 n >= 5 ? Color{1.0f, 0.4f, 0.35f, 1} : Color::white);
    }
    GameObject* needle = turned("speedClock", face, 0.0f);
    RectTransform& pointer = RectTransform::Require(
        ui.Image("needle", *needle, kCenter, {0, 0}, {12, kRadius - 8.0f}, "white", {1.0f, 0.35f, 0.15f, 1})
            ->gameObject());
    // With the pivot at its lower end the needle lies on one side of the holder's centre and
    // sweeps around it. It is 182 long and moved down by 14, so the tip is 168 from the centre and
    // a short tail sticks out behind.
    pointer.pivot = {0.5f, 0.0f};
    pointer.SetAnchoredPosition({0, -14});
    // The drag car turns the holder, not the visible needle, so the needle's own offset stays as
    // it is.
    hud.speedClock = RectOf(needle);
    // Added after the face, with a radius of 27, so it covers the needle's 14 unit tail.
    ui.Image("hub", dial->gameObject(), kCenter, {0, 0}, {54, 54}, "circle", {0.85f, 0.85f, 0.9f, 1});
    hud.GearText = ui.Label("GearText", dial->gameObject(), kCenter, {0, -95}, {160, 120}, "1", 96);
    hud.GearText->outlineWidth = 4.0f;
}

// The drag car's effects, at the back of a car about 4.3 m long: a flame from each exhaust
// while nitro burns (NosParticle is switched on for it), two light trails that nitro stretches
// along z from nothing to 3 m, and dust behind the rear wheels at the launch and the finish.
void BuildNitroAndDust(Scene& scene, DragRaceVehicle& car) {
    // Everything is parented to the car, so it moves with it. Positions are in the car's space,
    // where z points forward and negative z is behind.
    GameObject& o = car.gameObject();
    const Color flame{1.0f, 0.55f, 0.15f, 1.0f}, glow{0.35f, 0.75f, 1.0f, 0.9f},
        dust{0.62f, 0.58f, 0.52f, 0.55f};
    // The holder sits at -2.25, just behind the rear end of a car whose half length is about 2.15.
    GameObject* nitro = StreetChild(scene, o, "NosParticle");
    nitro->transform().localPosition = {0, 0.42f, -2.25f};
    for (float x : {-0.42f, 0.42f}) {
        ParticleSystem* jet = StreetParticles(scene, *nitro, "flame", flame, true);
        // Goes with the inactive holder below: the jets are meant to start when NosParticle is
        // switched on, without being started one by one.
        jet->playOnAwake = true;
        jet->transform().localPosition = {x, 0, 0};
        // Faces the jet backwards. At speed 7 for 0.22 seconds a particle travels about 1.5 m,
        // which is the length of the flame.
        jet->transform().localRotation = Quat::Euler(0, 180, 0);
        jet->endColor = {0.9f, 0.15f, 0.05f, 0.0f};
        jet->startSize = 0.38f;
        jet->endSizeMultiplier = 0.3f;
        jet->startSpeed = 7.0f;
        jet->startLifetime = 0.22f;
        jet->rateOverTime = 70.0f;
        jet->shapeAngle = 6.0f;
    }
    // Off until nitro is used; the car controls both flames through this one object.
    nitro->SetActive(false);
    car.NosParticle = nitro;

    GameObject* trails = StreetChild(scene, o, "NosTrails");
    trails->transform().localPosition = {0, 0.45f, -2.1f};
    for (int side = 0; side < 2; ++side) {
        ParticleSystem* trail = StreetParticles(
            scene, *trails, side ? "NosTrailsParticleRight" : "NosTrailsParticleLeft", glow, true);
        // The particles live in the trail's own space, so the z scale set below can stretch them
        // along with the streak.
        trail->worldSpace = false;
        trail->transform().localPosition = {side ? 0.42f : -0.42f, 0, 0};
        trail->transform().localRotation = Quat::Euler(0, 180, 0);
        // A z scale of 0 leaves the trail without length, so it can stay active and yet show
        // nothing. The car raises z to draw it out.
        trail->transform().localScale = {1, 1, 0};
        trail->startSize = 0.16f;
        trail->endSizeMultiplier = 0.2f;
        // Speed 9 over 0.33 seconds carries a particle about 3 m, which matches the streak's
        // length at full stretch. Changing one of the two values calls for the same change in
        // StreetQuad below.
        trail->startSpeed = 9.0f;
        trail->startLifetime = 0.33f;
        trail->rateOverTime = 45.0f;
        trail->shapeAngle = 2.0f;
        // A streak of light along the trail, 3 m long at full stretch (the trail faces back).
        GameObject* streak = StreetChild(scene, trail->gameObject(), "nosStreak");
        streak->AddComponent<MeshFilter>()->sharedMesh = StreetQuad({-0.07f, 0.0f}, {0.07f, 3.0f});
        auto* light = streak->AddComponent<MeshRenderer>();
        light->SetMaterial(StreetMaterial("NosTrailsMaterial", glow));
        // The streak stands for light, so it must not darken the road.
        light->castShadows = false;
        (side ? car.NosTrailsParticleRight : car.NosTrailsParticleLeft) = trail;
    }
    car.NosTrails = trails;

    // Unlike the flames, the dust hangs directly on the car, near the rear wheels and close to the
    // ground.
    ParticleSystem* puffs = StreetParticles(scene, o, "dustParticle", dust, true);
    puffs->transform().localPosition = {0, 0.15f, -1.7f};
    // Turned to the back and tilted by 15 degrees.
    puffs->transform().localRotation = Quat::Euler(-15, 180, 0);
    puffs->shapeRadius = 0.9f;
    puffs->shapeAngle = 40.0f;
    puffs->startSize = 0.8f;
    puffs->endSizeMultiplier = 3.5f;
    puffs->startSpeed = 2.5f;
    puffs->startLifetime = 1.1f;
    puffs->rateOverTime = 45.0f;
    car.dustParticle = puffs;
}

}  // namespace

// Builds the interface once and returns plain pointers to objects owned by the scene, so the hud
// is good only while the canvas exists. The intro, the result banner and the tutorial hints sit on
// the canvas itself, because RaceCanvas is switched off at the end and would hide them too.
DragRaceHud BuildDragRaceHud(Scene& scene, GameObject& canvas, UIManager& manager) {
    UiBuilder ui(scene);
    DragRaceHud hud;
    Intro(ui, canvas, hud);

    GameObject* race = ui.Stretch("RaceCanvas", canvas);
    hud.RaceCanvas = race;
    // Under the rest of the race's interface.
    hud.ShiftFlash = ui.Image("ShiftFlash", *race, kCenter, {0, 0}, {1080, 1920}, "white", Color::clear);
    hud.playerSlider = ProgressBar(ui, *race, "playerSlider", {0, -140}, {0.2f, 0.85f, 0.3f, 1});
    // Sits 45 units below the player's bar; as each bar is 26 high, 19 units stay free between
    // them.
    hud.aiSlider = ProgressBar(ui, *race, "aiSlider", {0, -185}, {0.9f, 0.25f, 0.2f, 1});
    // Which bar is whose, to the left of the bars.
    ui.Label("playerSliderLabel", *race, kTop, {-440, -140}, {160, 44}, "YOU", 36);
    // The label is 160 wide around -440 and so ends at -360, 10 units before the bar's left edge
    // at -350.
    ui.Label("aiSliderLabel", *race, kTop, {-440, -185}, {160, 44}, "RIVAL", 36);

    Tachometer(ui, *race, hud);
    // Above the dial: the banner advert takes the bottom 84 units of the screen.
    hud.SpeedText = ui.Label("SpeedText", *race, {0.0f, 0.0f}, {250, 590}, {420, 80}, "/mph", 56);

    // Empty and scaled to zero at first, so no shift message shows until the car sets a text and
    // scales it up.
    hud.ShiftText = ui.Label("ShiftText", *race, kCenter, {0, 380}, {1000, 180}, "", 128);
    hud.ShiftText->outlineWidth = 8.0f;
    hud.ShiftText->transform().localScale = Vec3::zero;
    hud.CountDownText = ui.Label("CountDownText", *race, kCenter, {0, 200}, {600, 300}, "", 220, kGold);
    hud.CountDownText->outlineWidth = 9.0f;
    hud.CountDownText->transform().localScale = Vec3::zero;

    hud.ShiftButton =
        ui.Button("ShiftButton", *race, {1.0f, 0.0f}, {-200, 420}, {300, 170}, "button_blue", "SHIFT", 56);
    hud.NosButton =
        ui.Button("NosButton", *race, {1.0f, 0.0f}, {-200, 220}, {300, 170}, "button_blue", "NITRO", 56);
    // A child of the button, so it follows it when the button is moved or hidden. The "x0" stands
    // until the count is written.
    hud.NosCountText = ui.Label("NosCountText", hud.NosButton->gameObject(), {1.0f, 1.0f}, {-20, -20},
                                {120, 70}, "x0", 48, kGold);

    // The arrow for a rival ahead is at the top and the one for a rival behind is at the bottom.
    // Each distance text is a child of its arrow and is hidden with it.
    hud.opponentFrontInd =
        &ui.Image("opponentFrontInd", *race, kTop, {0, -260}, {120, 80}, "arrow")->gameObject();
    hud.distanceFront =
        ui.Label("distanceFront", *hud.opponentFrontInd, kCenter, {0, -70}, {300, 60}, "", 44);
    hud.opponentBackInd =
        &ui.Image("opponentBackInd", *race, kBottom, {0, 640}, {120, 80}, "arrow")->gameObject();
    hud.distanceBack = ui.Label("distanceBack", *hud.opponentBackInd, kCenter, {0, 70}, {300, 60}, "", 44);
    hud.opponentFrontInd->SetActive(false);
    hud.opponentBackInd->SetActive(false);

    // Both hints start hidden and are handed to the tutorial manager in BuildDragRace.
    hud.tapTextTransform = RectOf(
        &ui.Label("tapTextTransform", canvas, kCenter, {0, -200}, {900, 140}, "TAP TO SHIFT!", 90, kGold)
             ->gameObject());
    hud.tapTextTransform->gameObject().SetActive(false);
    hud.NosTutorImage =
        RectOf(&ui.Image("NosTutorImage", canvas, {1.0f, 0.0f}, {-440, 220}, {140, 140}, "swipe_hand")
                    ->gameObject());
    hud.NosTutorImage->gameObject().SetActive(false);
    // Switched off after its children are built. The children keep their own state, so the two
    // opponent arrows remain hidden when the canvas is switched on.
    race->SetActive(false);

    NosRewardPanel(ui, canvas, manager);
    return hud;
}

// Sets up one race under the race manager's object. The caller must have set race.dragVehicle and
// race.cameraHolder beforehand: if either is null, its part is skipped and the rest is still
// built. The manager is otherwise filled from the hud, the content and the end of the track.
void BuildDragRace(Scene& scene, DragRaceManager& race, const SplinePath& track,
                   const DragRaceContent& content, const DragRaceHud& hud) {
    GameObject& root = race.gameObject();
    auto child = [&scene](GameObject& parent, const std::string& name) {
        return scene.CreateGameObject(name, &parent.transform());
    };

    // The race path runs straight on from the end of the track.
    const SplineSample end = track.Evaluate(1.0);
    GameObject* pathObject = child(root, "splineComputer");
    auto* path = pathObject->AddComponent<SplinePath>();
    // The three points lie on one line at 0, 300 and 600 m, so the path is straight and a
    // percentage converts directly to metres: 0.5 is 300 m.
    path->SetPoints(std::vector<Vector3>{end.position, end.position + end.forward * (kRacePathLength / 2),
                                         end.position + end.forward * kRacePathLength});
    race.splineComputer = path;
    GameObject* road = child(root, "SplineRoad");
    // The strip takes the position and direction of the track's end, so the road carries on from
    // it and lines up with the path.
    road->transform().SetPositionAndRotation(end.position, Quat::LookRotation(end.forward, end.up));
    GameModels().Build("DragStrip", *road);
    race.SplineRoad = road;

    // The finish, the player and the opponents use the same path and start at percent 0; they
    // differ only in the sideways offset. Positions can therefore be compared as percentages.
    auto follower = [path](GameObject& o, float lane) {
        auto* f = o.AddComponent<SplineFollower>();
        f->spline = path;
        f->motionOffset = {lane, 0.0f};
        f->SetPercent(0.0);
        return f;
    };

    GameObject* finish = child(root, "FinishSplineFollower");
    race.FinishSplineFollower = follower(*finish, 0.0f);
    // The finish line must stay where it is put, so its follower does not advance by itself.
    race.FinishSplineFollower->follow = false;
    race.finishTransform = &finish->transform();
    // The line and its arch stand wherever the player's tier puts the finish.
    GameModels().Build("FinishLine", *child(*finish, "FinishLine"));

    race.CountDownText = hud.CountDownText;
    race.GearText = hud.GearText;
    race.RaceCanvas = hud.RaceCanvas;
    race.playerSlider = hud.playerSlider;
    race.aiSlider = hud.aiSlider;
    race.opponentBackInd = hud.opponentBackInd;
    race.opponentFrontInd = hud.opponentFrontInd;
    race.distanceBack = hud.distanceBack;
    race.distanceFront = hud.distanceFront;
    race.RaceBGImage = hud.RaceBGImage;
    race.RightFlag = hud.RightFlag;
    race.LeftFlag = hud.LeftFlag;
    // The interface is shared by every level's race: each race's intro starts from the flags'
    // waiting places.
    if (hud.RightFlag) hud.RightFlag->SetAnchoredPosition(hud.rightFlagStart);
    if (hud.LeftFlag) hud.LeftFlag->SetAnchoredPosition(hud.leftFlagStart);
    race.RaceTimeText = hud.RaceTimeText;
    race.BossRaceCard = hud.BossRaceCard;
    race.ResultBanner = hud.ResultBanner;

    // Keeps the camera's pose from before the race in an object of its own, since the camera
    // holder may move later.
    if (race.cameraHolder) {
        GameObject* start = child(root, "CameraStartTransform");
        start->transform().SetPositionAndRotation(race.cameraHolder->transform().position(),
                                                  race.cameraHolder->transform().rotation());
        race.CameraStartTransform = &start->transform();
    }
    // Behind and above both lanes, looking down the strip.
    GameObject* racePose = child(root, "CameraRaceTransform");
    // The camera stands 7 m behind the start and 3.2 m up, tilted down by 14 degrees. On level
    // ground its centre line meets the road about 12.8 m ahead of it, so roughly 6 m beyond the
    // start.
    racePose->transform().SetPositionAndRotation(
        end.position - end.forward * 7.0f + end.up * 3.2f,
        Quat::LookRotation(end.forward, end.up) * Quat::Euler(14, 0, 0));
    race.CameraRaceTransform = &racePose->transform();

    // Without a drag car the wiring below is left out, while the opponents are still built.
    if (DragRaceVehicle* car = race.dragVehicle.Get()) {
        GameObject& o = car->gameObject();
        car->DragRaceManager = &race;
        car->splineFollower = follower(o, kLane);
        // CarBody and TyrePack are created as empty holders; no model is put into them here.
        car->CarBody = child(o, "CarBody");
        car->TyrePack = child(o, "TyrePack");
        car->speedClock = hud.speedClock;
        car->perfectArea = hud.perfectArea;
        car->SpeedText = hud.SpeedText;
        car->ShiftText = hud.ShiftText;
        car->ShiftFlash = hud.ShiftFlash;
        car->ShiftButton = hud.ShiftButton;
        car->NosButton = hud.NosButton;
        car->NosCountText = hud.NosCountText;
        // These four values come from the content file and replace the defaults of the component.
        car->gearCount = content.vehicle.gearCount;
        car->tachometerAcceleration = content.vehicle.tachometerAcceleration;
        car->NosTime = content.vehicle.NosTime;
        car->NosUpgradeToTopSpeed = content.vehicle.NosUpgradeToTopSpeed;
        BuildNitroAndDust(scene, *car);
        car->AudioSourceOther = child(o, "AudioSourceOther")->AddComponent<AudioSource>();
    }

    // The tutorial and the race manager hold each other, so both links are set here.
    auto* tutorial = root.AddComponent<DragRaceTutorialManager>();
    tutorial->DragRaceManager = &race;
    tutorial->tapTextTransform = hud.tapTextTransform;
    tutorial->NosTutorImage = hud.NosTutorImage;
    race.tutorialManager = tutorial;

    // Builds one opponent completely, leaves it inactive and adds it to the given list. Cars are
    // thus made in advance, one per entry in the content, and the race needs only to switch on the
    // one it picks.
    auto opponent = [&](const std::string& name, const std::string& model, std::vector<Ref<GameObject>>& list,
                        bool boss) {
        GameObject* o = child(root, name);
        o->tag = "AIPlayer";
        auto* ai = o->AddComponent<DragRaceVehicleAI>();
        ai->DragRaceManager = &race;
        // The negative lane puts the opponent on the left, 2 units from the player.
        ai->splineFollower = follower(*o, -kLane);
        ai->gearCount = content.opponent.gearCount;
        ai->shiftTime = content.opponent.shiftTime;
        ai->NosTime = content.opponent.NosTime;
        ai->NosUpgradeToTopSpeed = content.opponent.NosUpgradeToTopSpeed;
        ai->randomAcceleration = content.opponent.randomAcceleration;
        ai->NosDecisionFrequence = content.opponent.NosDecisionFrequence;
        // Regular opponents keep the component's own default.
        if (boss) ai->difficultyAdjustment = content.opponent.bossDifficultyAdjustment;
        // The model is built under the opponent's object, and the rig returned gives access to its
        // body, wheels and part lists.
        CarRig rig = GameModels().BuildCar(model, *o);
        ai->CarBody = rig.carBody;
        // Entries 1 and 3 are the right-hand wheels, front and rear. The same two are used for the
        // rims below.
        ai->frontRightWheelTransform = rig.tyres[1];
        ai->rearRightWheelTransform = rig.tyres[3];
        // Only regular opponents get varied rims, parts and colours. A boss has no modifier and
        // keeps the look of its model.
        if (!boss) {
            auto* looks = o->AddComponent<AIVehicleModifier>();
            auto* colors = o->AddComponent<AIVehicleColorModification>();
            colors->VehicleColors = content.looks.colors;
            looks->colorModification = colors;
            looks->meshRenderer = rig.bodyMesh;
            // The right-side rims face outwards on the right wheels only.
            for (int r : content.looks.rims)
                looks->Tyres.push_back(GameModels().RightRimMeshes()[static_cast<size_t>(r)]);
            // A wheel missing from the rig is skipped, so tyreMeshFilters can hold fewer than two
            // entries.
            for (int w : {1, 3})
                if (rig.tyres[static_cast<size_t>(w)])
                    looks->tyreMeshFilters.push_back(
                        rig.tyres[static_cast<size_t>(w)]->gameObject().GetComponentInChildren<MeshFilter>(
                            true));
            // Copies the candidates that this model really has. The content is checked against the
            // library's common part count and not against a single model, so an index may be too
            // high here: with 3 models, the indices 0, 2 and 4 give two candidates.
            auto pick = [](const std::vector<Ref<GameObject>>& models, const std::vector<int>& indices,
                           std::vector<Ref<GameObject>>& out) {
                for (int i : indices)
                    if (i < static_cast<int>(models.size())) out.push_back(models[static_cast<size_t>(i)]);
            };
            pick(rig.engineList, content.looks.engines, looks->Engines);
            pick(rig.exhaustList, content.looks.exhausts, looks->Exhausts);
            pick(rig.spoilerList, content.looks.spoilers, looks->Spoilers);
        }
        // Deactivated last, after the components and the model are in place.
        o->SetActive(false);
        list.push_back(o);
    };
    // Must stay in the order of the lists array and of content.Tiers(), as all three are indexed
    // by t. The text only goes into the object's name, such as "opponent_S+_0".
    const char* const tiers[] = {"B", "A", "S", "S+"};
    std::vector<Ref<GameObject>>* lists[] = {&race.Tier_B_Cars, &race.Tier_A_Cars, &race.Tier_S_Cars,
                                             &race.Tier_S_Plus_Cars};
    // The position in the race's list equals the position in the content's list, which keeps the
    // mirror of the podiums intact.
    for (size_t t = 0; t < 4; ++t) {
        const std::vector<std::string>& models = *content.Tiers()[t];
        for (size_t i = 0; i < models.size(); ++i)
            opponent(std::string("opponent_") + tiers[t] + "_" + std::to_string(i), models[i], *lists[t],
                     false);
    }
    // Boss k lands at index k of BossCars, so the order in the content file is the order of the
    // bosses.
    for (size_t k = 0; k < content.bosses.size(); ++k)
        opponent("boss_" + std::to_string(k), content.bosses[k], race.BossCars, true);
}

// Takes a snapshot without changing the race. The ordered type keeps the keys in the order they
// are written here. Without a drag car its figures become 0, so those keys are present in any
// case, whereas "opponent" appears only when there is one.
nlohmann::ordered_json DragRaceState(const DragRaceManager& race) {
    nlohmann::ordered_json s;
    const DragRaceVehicle* car = race.dragVehicle.Get();
    const GameManager* game = GameManager::Instance.Get();
    // Both managers may be missing; then "boss" is reported as false.
    const LevelManager* levels = game ? game->levelManager.Get() : nullptr;
    s["started"] = race.RaceStarted();
    s["gear"] = car ? car->currentGear : 0;
    s["speed"] = car ? car->speed : 0.0f;
    s["tachometer"] = car ? car->tachometerAmount : 0.0f;
    s["minRange"] = car ? car->minRange : 0.0f;
    s["maxRange"] = car ? car->maxRange : 0.0f;
    s["nos"] = car ? car->NosCount : 0;
    s["percent"] = car ? car->GetParcourPosition() : 0.0f;
    s["finishPercent"] = race.finishPercent;
    s["boss"] = levels && levels->IsBossRace;
    s["result"] = race.ResultName();
    if (const DragRaceVehicleAI* ai = race.dragVehicleAI.Get())
        s["opponent"] = {{"carID", ai->carID},
                         {"tier", ai->carTier},
                         {"speed", ai->speed},
                         {"percent", ai->GetParcourPosition()},
                         {"nos", ai->NosCount}};
    return s;
}

}  // namespace game
