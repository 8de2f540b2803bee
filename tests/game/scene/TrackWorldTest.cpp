// What the levels put on, beside and under the road, checked over the shipped content (and the
// fixture content for the walls): every wall leaves a gap the car can reach, and from every
// camera of the runner, the drag race and the street race the ground covers the view below the
// horizon out to the far plane, so that no sky shows under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/spline/SplinePath.h"
#include "game/assets/GameModels.h"
#include "game/runner/PlayerController.h"
#include "game/scene/Content.h"
#include "game/scene/RunnerPrefabs.h"
#include "game/scene/StreetContent.h"
#include "game/scene/StreetGround.h"
#include "game/scene/StreetScene.h"
#include "game/streetrace/RaceManager.h"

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

// A camera: where it is, its heading and pitch in degrees (positive looks down), its vertical
// field of view and far plane.
struct View {
    engine::Vector3 position;
    float yaw, pitch, fieldOfView, farPlane;
};

// Calls hit for each ray on the screen (portrait 9:16 and 9:19.5) that points below the horizon,
// with the ray's direction (unit length): a grid of columns x rows over the screen, and the rays
// along the screen's width that reach the ground at distances out to the far plane (seen from
// height metres up), which lie just under the horizon, between the grid's rows.
void RaysBelowTheHorizon(const View& v, float height, const std::function<void(engine::Vector3)>& hit,
                         int columns = 9, int rows = 41) {
    const engine::Quaternion turn = engine::Quat::Euler(v.pitch, v.yaw, 0.0f);
    const engine::Quaternion back = glm::inverse(turn);
    const float h = std::tan(v.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    for (float aspect : {9.0f / 16.0f, 9.0f / 19.5f}) {
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j) {
                const float x = 2.0f * i / (columns - 1) - 1.0f, y = 2.0f * j / (rows - 1) - 1.0f;
                const engine::Vector3 d = glm::normalize(turn * engine::Vector3{x * h * aspect, y * h, 1.0f});
                if (d.y < -1e-4f) hit(d);
            }
        const float half = std::atan(h * aspect) * engine::Mathf::Rad2Deg * 1.3f;
        for (float t : {60.0f, 120.0f, 200.0f, 300.0f, 420.0f, 550.0f, v.farPlane * 0.98f})
            for (int i = 0; i < columns * 2; ++i) {
                const float heading =
                    (v.yaw + half * (2.0f * i / (columns * 2 - 1) - 1.0f)) * engine::Mathf::Deg2Rad;
                const float dip = std::atan(height / t);
                const engine::Vector3 d{std::sin(heading) * std::cos(dip), -std::sin(dip),
                                        std::cos(heading) * std::cos(dip)};
                const engine::Vector3 local = back * d;
                if (local.z > 0 && std::abs(local.x / local.z) <= h * aspect &&
                    std::abs(local.y / local.z) <= h)
                    hit(d);
            }
    }
}

struct Area {
    float minX, maxX, minZ, maxZ;
    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

// The widest flat piece of a city model at ground level: its own ground.
Area CityGround(const std::string& city) {
    engine::Scene scene;
    engine::GameObject* o = scene.CreateGameObject(city);
    game::GameModels().Build(city, *o);
    Area best{0, 0, 0, 0};
    for (engine::MeshFilter* filter : o->GetComponentsInChildren<engine::MeshFilter>()) {
        const engine::Mesh& m = *filter->sharedMesh;
        if (m.positions.empty()) continue;
        Area a{1e9f, -1e9f, 1e9f, -1e9f};
        float top = -1e9f;
        for (const engine::Vector3& p : m.positions) {
            a = {std::min(a.minX, p.x), std::max(a.maxX, p.x), std::min(a.minZ, p.z), std::max(a.maxZ, p.z)};
            top = std::max(top, p.y);
        }
        if (top < 0.1f &&
            (a.maxX - a.minX) * (a.maxZ - a.minZ) > (best.maxX - best.minX) * (best.maxZ - best.minZ))
            best = a;
    }
    return best;
}

TEST(TrackWorldTest, EveryCitysGroundCoversTheViewOfEveryLevelsCameras) {
    const game::Content content = Load(engine::ContentDir());
    // The runner camera (5 m behind, 3.3 m up, pitched 33 at the start and 22 on the run, 80 of
    // view), and the race camera (7 m behind, 3.2 up, pitched 14, widened up to 80 by nitro)
    // along the race path's 600 m.
    constexpr float kRunnerFar = 600.0f, kRacePath = 600.0f;
    std::vector<View> views;
    for (const game::LevelTemplate& level : content.levels.templates) {
        engine::Scene scene;
        auto* track = scene.CreateGameObject(level.name)->AddComponent<engine::SplinePath>();
        track->SetPoints(level.track, engine::SplinePath::Space::Local);
        const double length = track->CalculateLength();
        for (double d = 0.0; d <= length; d += 5.0) {
            const engine::SplineSample s = track->Evaluate(track->Travel(0.0, d));
            const float yaw = std::atan2(s.forward.x, s.forward.z) * engine::Mathf::Rad2Deg;
            for (float offset : {-2.0f, 0.0f, 2.0f})
                for (float pitch : {33.0f, 22.0f})
                    views.push_back(
                        {s.position + s.right * offset - s.forward * 5.0f + engine::Vector3{0, 3.3f, 0}, yaw,
                         pitch, 80.0f, kRunnerFar});
        }
        const engine::SplineSample end = track->Evaluate(1.0);
        const float yaw = std::atan2(end.forward.x, end.forward.z) * engine::Mathf::Rad2Deg;
        for (float d = 0.0f; d <= kRacePath; d += 10.0f)
            views.push_back({end.position + end.forward * (d - 7.0f) + engine::Vector3{0, 3.2f, 0}, yaw,
                             14.0f, 80.0f, kRunnerFar});
    }
    ASSERT_FALSE(content.levels.cities.empty());
    for (const game::City& city : content.levels.cities) {
        SCOPED_TRACE(city.name);
        const Area ground = CityGround(city.name);
        int uncovered = 0;
        for (const View& v : views)
            RaysBelowTheHorizon(v, v.position.y, [&](engine::Vector3 d) {
                const float t = -v.position.y / d.y;
                if (t > v.farPlane) return;  // beyond the far plane: the horizon's haze
                const engine::Vector3 at = v.position + d * t;
                if (!ground.Contains(at.x, at.z) && uncovered++ < 3)
                    ADD_FAILURE() << "no ground at " << at.x << ", " << at.z << " seen from " << v.position.x
                                  << ", " << v.position.z;
            });
        EXPECT_EQ(uncovered, 0);
    }
}

TEST(TrackWorldTest, TheStreetRacesLandCoversTheViewAndStaysUnderTheRoad) {
    engine::Preferences::Install(std::make_unique<engine::MemoryPrefStore>());
    game::StreetContent content;
    ASSERT_FALSE(game::LoadStreetContent(engine::ContentDir(), content));
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        engine::Scene scene;
        game::RaceManager* race = game::BuildStreetScene(scene, content, {"Dacia"});
        ASSERT_TRUE(race);
        auto* land = scene.Find("groundPlane")->GetComponent<game::StreetGround>();
        ASSERT_TRUE(land);
        land->Rebuild();  // the race start has moved the road's points
        const engine::Mesh& mesh = *land->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh;
        Area grid{1e9f, -1e9f, 1e9f, -1e9f};
        for (const engine::Vector3& p : mesh.positions)
            grid = {std::min(grid.minX, p.x), std::max(grid.maxX, p.x), std::min(grid.minZ, p.z),
                    std::max(grid.maxZ, p.z)};

        const engine::SplinePath& road = *race->splineComputer;
        const double length = road.CalculateLength();
        int uncovered = 0, above = 0, skyBelow = 0;
        for (double d = 0.0; d <= length; d += 5.0) {
            const engine::SplineSample s = road.Evaluate(road.Travel(0.0, d));
            // The road's surface, edge to edge, lies on top of the land.
            for (float x = -content.road.width / 2; x <= content.road.width / 2; x += 0.5f) {
                const engine::Vector3 p = s.position + s.right * x;
                if (land->HeightAt(p.x, p.z) > p.y - 0.02f && above++ < 3)
                    ADD_FAILURE() << "the land rises through the road at " << p.x << ", " << p.z;
            }
            // The race camera, behind and above the car, looking along the road.
            if (static_cast<int>(d) % 25 != 0) continue;
            const float yaw = std::atan2(s.forward.x, s.forward.z) * engine::Mathf::Rad2Deg;
            for (float pitch : {5.0f, 20.0f}) {
                const View v{s.position - s.forward * 7.0f + engine::Vector3{0, 3.2f, 0}, yaw, pitch, 70.0f,
                             800.0f};
                RaysBelowTheHorizon(
                    v, 3.2f,
                    [&](engine::Vector3 dir) {
                        // March until the ray is under the land; a ray still above it at the far
                        // plane runs into the horizon's haze.
                        for (float t = 1.0f; t <= v.farPlane; t *= 1.1f) {
                            const engine::Vector3 at = v.position + dir * t;
                            if (at.y > land->HeightAt(at.x, at.z)) continue;
                            if (!grid.Contains(at.x, at.z) && uncovered++ < 3)
                                ADD_FAILURE() << "no land at " << at.x << ", " << at.z;
                            return;
                        }
                        // Sky under the horizon: the land ended below it before the far plane.
                        if (dir.y < -0.004f && skyBelow++ < 3)
                            ADD_FAILURE() << "sky below the horizon from " << v.position.x << ", "
                                          << v.position.y << ", " << v.position.z << " looking " << dir.x
                                          << ", " << dir.y << ", " << dir.z;
                    },
                    5, 21);
            }
        }
        EXPECT_EQ(uncovered, 0);
        EXPECT_EQ(above, 0);
        EXPECT_EQ(skyBelow, 0);
    }
    engine::Preferences::Install(nullptr);
}

}  // namespace
