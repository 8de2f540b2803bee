// What the runner's levels put on and beside the road, checked over the shipped content and the
// fixture content: every wall leaves a gap the car can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/runner/PlayerController.h"
#include "game/scene/Content.h"
#include "game/scene/RunnerPrefabs.h"

namespace {

// The fixture holds no models: its levels are parsed as the game tests read them.
game::Content Load(const std::string& folder) {
    game::Content content;
    game::ContentFiles files;
    auto error = game::ReadContentFiles(folder, files);
    if (!error) error = game::ParseContent(files, content);
    EXPECT_FALSE(error) << *error;
    return content;
}

// The wall prefab's trigger: what the car must keep out of, across the road.
struct Span {
    float left, right;
};
Span WallTrigger(const game::Content& content) {
    engine::Scene scene;
    game::RegisterRunnerPrefabs(scene, content);
    engine::GameObject* wall = scene.Instantiate("BrickWall");
    for (engine::BoxCollider* box : wall->GetComponents<engine::BoxCollider>())
        if (box->isTrigger) return {box->center.x - box->size.x / 2, box->center.x + box->size.x / 2};
    ADD_FAILURE() << "the wall has no trigger";
    return {0, 0};
}

TEST(TrackWorldTest, EveryWallLeavesAGapTheCarReachesAndNoneItCannot) {
    // Clearance a player can aim for, and the car's reach at the steering limit.
    constexpr float kMargin = 0.4f;
    const float half = game::kRunnerCarTrigger.x / 2;
    // The inner side of the car at the steering limit, metres from the centre line.
    const float reach = game::PlayerController::kSteerLimit - half;
    const float edge = game::kRunnerRoadWidth / 2;
    for (const std::string& folder : {engine::ContentDir(), std::string(GEARGATE_FIXTURE_CONTENT_DIR)}) {
        const game::Content content = Load(folder);
        const Span wall = WallTrigger(content);
        for (size_t level = 0; level < content.levels.levelData.size(); ++level) {
            for (const engine::Vector2& at : content.levels.levelData[level].brickWallPositionList) {
                SCOPED_TRACE(testing::Message()
                             << folder << " level " << level << " wall at " << at.x << ", " << at.y);
                const float left = at.x + wall.left, right = at.x + wall.right;
                // The open side: the car passes with room to spare.
                const float open = std::max(left + reach, reach - right);
                EXPECT_GE(open, kMargin);
                // The closed side: the road beside the wall is narrower than the car, so no gap
                // shows there that the car could not take.
                const float closed = left + reach > reach - right ? edge - right : left + edge;
                EXPECT_LT(closed, game::kRunnerCarTrigger.x);
            }
        }
    }
}

}  // namespace
