#pragma once
// The drag race in the scene: the race interface (built once with the game's canvas), the race
// objects of one level (built with the level, wired to that interface) and the drag group of
// the protocol's state answer.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/scene/DragRaceContent.h"

namespace game {

class DragRaceManager;
class UIManager;

// The race interface; every level's race set-up is wired to the same elements.
struct DragRaceHud {
    engine::Ref<engine::GameObject> RaceCanvas;
    engine::Ref<engine::RectTransform> speedClock, perfectArea;
    engine::Ref<engine::Text> SpeedText, ShiftText, GearText, NosCountText, CountDownText;
    engine::Ref<engine::Button> ShiftButton, NosButton;
    engine::Ref<engine::Slider> playerSlider, aiSlider;
    engine::Ref<engine::GameObject> opponentBackInd, opponentFrontInd;
    engine::Ref<engine::Text> distanceBack, distanceFront;
    engine::Ref<engine::Image> RaceBGImage;
    engine::Ref<engine::RectTransform> RightFlag, LeftFlag, RaceTimeText, BossRaceCard;
    engine::Ref<engine::Text> ResultBanner;
    engine::Ref<engine::Image> ShiftFlash;
    // Where the flags wait, off screen, for each race's intro (the last intro left them below).
    engine::Vector2 rightFlagStart, leftFlagStart;
    engine::Ref<engine::RectTransform> tapTextTransform, NosTutorImage;
};

// Builds the race interface under the game's canvas, and the nitro offer panel into ui.
DragRaceHud BuildDragRaceHud(engine::Scene& scene, engine::GameObject& canvas, UIManager& ui);

// Fills the level's race set-up: the race path continuing the track from its end, the player's
// drag car, the opponent cars of every tier and the bosses (each its own car model), the finish
// marker, the camera poses and the tutorial, all wired to hud. race sits on the level's
// "raceManager" object, whose dragVehicle and cameraHolder the runner side has made.
void BuildDragRace(engine::Scene& scene, DragRaceManager& race, const engine::SplinePath& track,
                   const DragRaceContent& content, const DragRaceHud& hud);

// The state answer's drag group.
nlohmann::ordered_json DragRaceState(const DragRaceManager& race);

}  // namespace game
