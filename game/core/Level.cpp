/*
 * Lays out one level along its spline from a level record, puts the player's car on that spline
 * and passes the car on when the runner part ends. InitializeWithSettings must come first: it
 * stores the record and builds the gate groups, while Initialize readies those groups and creates
 * the car. The layout turns distances in metres into track positions through spline positioners,
 * which are rebuilt at once so that their results can be used in the same call. Later car changes
 * go through GameManager, and levelCar is then taken from it again. SwitchToDragRaceGame ends the
 * runner part, either after a camera glide or immediately.
 */
#include "game/core/Level.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/BrickWall.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ManagerInterfaces.h"
#include "game/core/MoneyCollectible.h"
#include "game/core/Nitro.h"
#include "game/core/PoolManager.h"

namespace game {
namespace {

// Null is accepted, so a template without some marker or mesh can still be laid out.
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

// The range is half open: for a section from 50 to 80, distance 50 is inside and 80 is outside.
// Without the section the stored distances are ignored.
bool Inside(bool has, engine::Vector2 startEnd, float d) { return has && startEnd.x <= d && d < startEnd.y; }

}  // namespace

void Level::InitializeWithSettings(const LevelData& data, const std::string& gatePrefab) {
    levelData_ = data;
    gatePrefab_ = gatePrefab;

    // Everything optional is hidden first, whatever state the template was saved in; only the
    // sections the record has are shown again below.
    Show(driftMesh.Get(), false);
    Show(driftStartIndicator.Get(), false);
    Show(driftEndIndicator.Get(), false);
    Show(moneyCollectMesh.Get(), false);
    Show(moneyStartIndicator.Get(), false);
    Show(moneyEndIndicator.Get(), false);
    gateGroups.clear();

    if (data.hasDriftSection)
        ShowSection(driftMesh.Get(), driftStartIndicator.Get(), driftEndIndicator.Get(),
                    data.driftStartEndPositions, 0.015f);
    if (data.hasMoneyCollectSection) {
        ShowSection(moneyCollectMesh.Get(), moneyStartIndicator.Get(), moneyEndIndicator.Get(),
                    data.moneyStartEndPositions, 0.01f);
        PlaceCoins(data.moneyStartEndPositions);
    }

    // The groups are initialized here once all are placed. LevelManager calls Level::Initialize
    // straight afterwards, which initializes them again, so a group's Initialize must stand being
    // run twice.
    PlaceGateGroups();
    for (const engine::Ref<GateGroup>& group : gateGroups)
        if (group) group.As<IGateGroup>()->Initialize();

    LevelManager* levels = GameManager::Instance ? GameManager::Instance->levelManager.Get() : nullptr;
    const std::string nitroPrefab = levels ? levels->nitroPrefab : std::string();
    const std::string wallPrefab = levels ? levels->brickWallPrefab : std::string();
    for (const engine::Vector2& p : data.nosPositionList) PlaceOnTrack<Nitro>(nitroPrefab, p.x, p.y, 0.5f);
    // A wall whose distance falls in the money section is left out, since coins stand there.
    // Bottles are not filtered, and the drift section does not keep walls away.
    for (const engine::Vector2& p : data.brickWallPositionList) {
        if (Inside(data.hasMoneyCollectSection, data.moneyStartEndPositions, p.y)) continue;
        PlaceOnTrack<BrickWall>(wallPrefab, p.x, p.y, 0.0f);
    }
}

void Level::ShowSection(engine::SplineMesh* mesh, engine::SplinePositioner* start,
                        engine::SplinePositioner* end, engine::Vector2 startEnd, float height) {
    // The clip is opened to the whole path first. If either marker is missing, it stays that way,
    // because the narrower range needs both percents.
    if (mesh) mesh->SetClipRange(0.0, 1.0);
    for (const auto& [marker, distance] : {std::pair{start, startEnd.x}, std::pair{end, startEnd.y}}) {
        if (!marker) continue;
        marker->SetDistance(distance);
        // The percent read for the clip range below has to belong to the new distance, hence the
        // rebuild before it.
        marker->RebuildImmediate();
    }
    if (mesh && start && end) mesh->SetClipRange(start->percent(), end->percent());
    if (mesh) mesh->offset.y = height;
    Show(start, true);
    Show(end, true);
    Show(mesh, true);
}

// Fills the section with rows of four pooled coins, 3 m apart, keeping 3 m free at both ends. A 30
// m section gives floor(24 / 3) + 1 = 9 rows, at 3 to 27 m from its start. A 6 m section gives one
// row; a clearly shorter one gives zero or less, and the loop does not run.
void Level::PlaceCoins(engine::Vector2 startEnd) {
    PoolManager* pool = GameManager::Instance ? GameManager::Instance->poolManager.Get() : nullptr;
    if (!pool) return;
    const engine::SplinePath& track = *levelSplineComputer;
    const double length = track.CalculateLength(track.Travel(0.0, startEnd.x), track.Travel(0.0, startEnd.y));
    // The length is measured back from percents: a tenth of a millimetre of rounding must not
    // lose the last row.
    const int rows = static_cast<int>(std::floor((length - 6.0 + 1e-4) / 3.0)) + 1;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < 4; ++j) {
            MoneyCollectible* coin = pool->GetMoneyFromPool();
            // An empty pool ends the whole layout of coins, not just this row. Coins already
            // placed stay.
            if (!coin) {
                engine::Debug::Log("Coin pool of " + std::to_string(pool->moneyPool.size()) +
                                   " is empty: " + levelData_.targetLevelPrefab + " has no coins from row " +
                                   std::to_string(i) + " of its money section on");
                return;
            }
            coin->InitializeMoney();
            engine::SplinePositioner* positioner = coin->positioner.Get();
            if (positioner) positioner->RebuildImmediate();
            coin->gameObject().SetActive(false);
            if (positioner) {
                positioner->spline = levelSplineComputer;
                positioner->SetDistance(startEnd.x + 3.0f + 3.0f * static_cast<float>(i));
                // The four coins of a row stand at -2.0, -0.67, 0.66 and 1.99 m sideways, 0.33 m
                // above the track.
                positioner->motionOffset = {1.33f * static_cast<float>(j) - 2.0f, 0.33f};
                positioner->RebuildImmediate();
            }
            coin->gameObject().SetActive(true);
        }
    }
}

void Level::PlaceGateGroups() {
    const std::vector<LevelSettings> settings = levelData_.levelSettings;
    const int n = static_cast<int>(settings.size());
    // Single precision as the record's distances are, so that a slot computed to land on a
    // section's edge lands exactly there.
    const float length = static_cast<float>(levelSplineComputer->CalculateLength());
    // The slots spread evenly between 30 m and length - 45 m. With a length of 275 m and five
    // slots they stand at 30, 80, 130, 180 and 230 m. A skipped slot leaves a gap: the others do
    // not move up and keep their own settings entry, so gateGroups can be shorter than
    // levelSettings and its indexes need not match.
    for (int k = 0; k < n; ++k) {
        // A lone slot stands where the first would.
        const float d =
            n > 1 ? 30.0f + static_cast<float>(k) * (length - 45.0f - 30.0f) / static_cast<float>(n - 1)
                  : 30.0f;
        if (Inside(levelData_.hasDriftSection, levelData_.driftStartEndPositions, d) ||
            Inside(levelData_.hasMoneyCollectSection, levelData_.moneyStartEndPositions, d))
            continue;
        engine::GameObject* object = scene().Instantiate(gatePrefab_, &transform(),
                                                         {1000.0f, 1000.0f, 1000.0f}, engine::Quat::identity);
        if (!object) continue;  // the scene has logged the unknown prefab
        IGateGroup* group = object->GetComponent<IGateGroup>();
        if (!group) {
            engine::Debug::LogError("Gate-group prefab " + gatePrefab_ + " has no GateGroup");
            scene().Destroy(object);
            continue;
        }
        // This method leaves the group inactive; Preinitialize receives the track, the distance
        // and the settings it needs to take its place.
        object->SetActive(false);
        group->Preinitialize(levelSplineComputer.Get(), d, settings[static_cast<size_t>(k)]);
        gateGroups.push_back(group->GateGroupRef());
    }
}

// The definition is here and not in the header, so only this source file can use it for further
// item types.
template <class T>
T* Level::PlaceOnTrack(const std::string& prefab, float x, float y, float height) {
    engine::GameObject* object = scene().Instantiate(prefab, &transform());
    if (!object) return nullptr;  // the scene has logged the unknown prefab
    T* item = object->GetComponent<T>();
    engine::SplinePositioner* positioner = item ? item->positioner.Get() : nullptr;
    // This covers both a prefab without a T and a T without a positioner. The copy is destroyed so
    // that no unplaced item remains under the level.
    if (!positioner) {
        engine::Debug::LogError("Prefab " + prefab + " has no positioner to place it on the track");
        scene().Destroy(object);
        return nullptr;
    }
    positioner->RebuildImmediate();
    // The item is inactive while it is moved from its prefab's position to its place on this
    // track.
    object->SetActive(false);
    positioner->spline = levelSplineComputer;
    positioner->SetDistance(y);
    positioner->motionOffset = {x, height};
    positioner->RebuildImmediate();
    object->SetActive(true);
    return item;
}

// GameManager, its UI manager and its upgrade manager must exist by now; only the hand slide may
// be missing. The car comes last, after the gate groups are ready.
void Level::Initialize() {
    GameManager& game = *GameManager::Instance;
    const IUIManager& ui = *game.uiManager.As<IUIManager>();
    if (ui.GetHandSlide()) ui.GetHandSlide().As<IHandSlideController>()->ShowCanvasGroup();
    game.upgradeManager.As<IUpgradeManager>()->GetUpgradeUI().As<IUpgradeUI>()->FadeInUpgradeCanvas();
    for (const engine::Ref<GateGroup>& group : gateGroups)
        if (group) group.As<IGateGroup>()->Initialize();
    game.InstantiatePlayer();
    SetLevelCar(game.currentPlayerController);
}

void Level::ChangeLevelCar() {
    GameManager::Instance->InstantiatePlayer();
    SetLevelCar(GameManager::Instance->currentPlayerController);
}

void Level::ChangeLevelCar(int index) {
    GameManager::Instance->InstantiatePlayer(index);
    SetLevelCar(GameManager::Instance->currentPlayerController);
}

// Needed after each car creation: the new car's follower must be given this level's spline to
// drive on. A null car just clears levelCar.
void Level::SetLevelCar(const engine::Ref<PlayerController>& car) {
    levelCar = car;
    engine::SplineFollower* follower = car ? car.As<IPlayerController>()->GetSplineFollower() : nullptr;
    if (follower) follower->spline = levelSplineComputer;
}

void Level::ReEvalueteGatePowersAndColors() {
    for (const engine::Ref<GateGroup>& group : gateGroups)
        if (group) group.As<IGateGroup>()->EvaluateGateColors();
}

void Level::SwitchToDragRaceGame() {
    engine::GameObject* camera = levelCar ? levelCar.As<IPlayerController>()->GetCameraReference() : nullptr;
    engine::GameObject* holder =
        raceManager ? raceManager.As<IDragRaceManager>()->GetCameraHolder() : nullptr;
    if (!camera || !holder) {
        engine::Debug::Log("Level " + levelData_.targetLevelPrefab +
                           " has no car camera or drag race camera holder; the car is handed over at once");
        OnCameraMovementEnd();
        return;
    }
    engine::Transform& t = camera->transform();
    t.SetParent(&holder->transform(), true);
    raceManager.As<IDragRaceManager>()->SetCameraObj(camera);
    // Under the holder, zero local position and rotation are the holder's own pose, so both tweens
    // end exactly there.
    engine::Tween::LocalMove(t, engine::Vec3::zero, 0.5f);
    // Both tweens last 0.5 s, so one completion callback is enough. The level may be destroyed
    // during the glide; the reference then reads null and the handover is dropped.
    engine::Tween::LocalRotate(t, engine::Vec3::zero, 0.5f).OnComplete([self = engine::Ref<Level>(this)] {
        if (self) self->OnCameraMovementEnd();
    });
}

// Reached from the glide or directly when there is nothing to glide. The power text is optional
// because the tuning component registers itself only when it starts.
void Level::OnCameraMovementEnd() {
    if (levelCar) levelCar.As<IPlayerController>()->RunnerPhaseEnded();
    engine::Text* powerText =
        carTuningManager ? carTuningManager.As<ICarTuningManager>()->GetPowerText() : nullptr;
    if (powerText) powerText->gameObject().SetActive(false);
}

// levelCar, gateGroups and carTuningManager are left out because they are filled in at run time,
// not by the scene.
void Level::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("levelSplineComputer", levelSplineComputer);
    refs.Required("raceManager", raceManager);
    refs.Required("driftMesh", driftMesh);
    refs.Required("driftStartIndicator", driftStartIndicator);
    refs.Required("driftEndIndicator", driftEndIndicator);
    refs.Required("moneyCollectMesh", moneyCollectMesh);
    refs.Required("moneyStartIndicator", moneyStartIndicator);
    refs.Required("moneyEndIndicator", moneyEndIndicator);
}

}  // namespace game
