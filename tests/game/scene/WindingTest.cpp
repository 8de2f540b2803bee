// The renderer culls the faces of opaque meshes turned away from the camera, so every opaque mesh
// of the assembled scene, whoever added it, must be wound as Mesh.h says: (b - a) x (c - a) out of
// the side its normals light. A sheet (ground, road, apron: normals all to one side) is seen from
// one side only, which must be the camera's. Checked for every level record, on the main screen
// and while driving, and for the street race at its start, its countdown and on its road.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Protocol.h"
#include "engine/config/Settings.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineMesh.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/scene/Content.h"
#include "game/scene/GameScene.h"
#include "game/scene/StreetContent.h"
#include "game/scene/StreetGround.h"
#include "game/scene/StreetScene.h"

namespace {

using engine::Vector3;

// Whether a face turned away from the eye is out of its sight anyway. A sheet on hilly land turns
// its slopes beyond each crest away from the camera, but the crest in front hides them.
using Hidden = std::function<bool(const Vector3& eye, const Vector3& point, const Vector3& face)>;

// One line for each opaque mesh drawn from `camera` (the main one by default) with faces the
// culling would wrongly remove (of those under `under` only, when given).
std::vector<std::string> Faults(engine::Scene& scene, const std::string& where,
                                engine::Camera* camera = engine::Camera::main(),
                                engine::GameObject* under = nullptr, const Hidden& hidden = nullptr) {
    std::vector<std::string> faults;
    if (!camera) return {where + ": no camera"};
    const Vector3 eye = camera->transform().position();
    const std::vector<engine::GameObject*> roots =
        under ? std::vector<engine::GameObject*>{under} : scene.RootObjects();
    for (engine::GameObject* root : roots)
        for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(false)) {
            const engine::Mesh* m = nullptr;
            if (auto* filter = r->gameObject().GetComponent<engine::MeshFilter>();
                filter && filter->sharedMesh)
                m = filter->sharedMesh.get();
            else if (auto* ribbon = r->gameObject().GetComponent<engine::SplineMesh>())
                m = &ribbon->mesh();
            if (!m || m->indices.empty() || m->normals.size() != m->positions.size()) continue;
            const engine::Matrix4x4 w = r->transform().localToWorldMatrix();
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(w)));
            const bool mirrored = glm::determinant(glm::mat3(w)) < 0.0f;
            auto at = [&](uint32_t k) { return Vector3(w * engine::Vector4(m->positions[k], 1.0f)); };
            Vector3 mean{0, 0, 0};
            for (const Vector3& n : m->normals) mean += n;
            bool sheet = glm::length(mean) > 0.0f;
            for (const Vector3& n : m->normals)
                sheet = sheet && glm::dot(n, mean) > 0.5f * glm::length(n) * glm::length(mean);
            int againstNormals = 0, awayFromCamera = 0;
            const int triangles = static_cast<int>(m->indices.size() / 3);
            for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
                const uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
                Vector3 face = glm::cross(at(b) - at(a), at(c) - at(a));
                if (mirrored) face = -face;
                const Vector3 n = normalMatrix * (m->normals[a] + m->normals[b] + m->normals[c]);
                if (glm::dot(face, n) < 0.0f) ++againstNormals;
                if (sheet && glm::dot(face, eye - at(a)) < 0.0f &&
                    !(hidden && hidden(eye, (at(a) + at(b) + at(c)) / 3.0f, face)))
                    ++awayFromCamera;
            }
            const std::string name = where + ": " + r->gameObject().name + " (" + m->name + ")";
            if (againstNormals)
                faults.push_back(name + ": " + std::to_string(againstNormals) + " of " +
                                 std::to_string(triangles) + " triangles wound against their normals");
            if (awayFromCamera)
                faults.push_back(name + ": a sheet with " + std::to_string(awayFromCamera) + " of " +
                                 std::to_string(triangles) + " triangles turned away from the camera");
        }
    return faults;
}

class WindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Current().Load(engine::ContentDir() + "/settings.json", "", {});
        ASSERT_FALSE(game::LoadContent(engine::ContentDir(), content));
    }
    void TearDown() override { engine::Preferences::Install(nullptr); }
    game::Content content;
};

TEST_F(WindingTest, EveryOpaqueMeshOfEveryLevelFacesTheCameraWithItsFront) {
    std::vector<std::string> faults;
    for (int record = 0; record < static_cast<int>(content.levels.levelData.size()); ++record) {
        engine::Preferences::Install(std::make_unique<engine::MemoryPrefStore>());
        engine::Preferences::SetInt(game::PlayerPrefKeys::CurrentLevelIndex, record);
        engine::Scene scene;
        engine::Protocol protocol(scene, 1.0f / 60.0f);
        game::BuildGameScene(scene, content);
        for (int i = 0; i < 60 * 6; ++i) protocol.StepFrame();
        const std::string level = "record " + std::to_string(record);
        for (auto& f : Faults(scene, level + ", main screen")) faults.push_back(f);
        protocol.touches().Began({540, 600});
        protocol.StepFrame();
        protocol.touches().Ended({540, 600});
        for (int i = 0; i < 60 * 5; ++i) protocol.StepFrame();
        for (auto& f : Faults(scene, level + ", driving")) faults.push_back(f);
    }
    // The garage, a room of its own seen from its own camera.
    engine::Preferences::Install(std::make_unique<engine::MemoryPrefStore>());
    engine::Scene scene;
    engine::Protocol protocol(scene, 1.0f / 60.0f);
    game::BuildGameScene(scene, content);
    for (int i = 0; i < 60 * 4; ++i) protocol.StepFrame();
    engine::GameObject* garage = scene.Find("GarageScene");
    engine::GameObject* view = scene.Find("GarageCamera");
    ASSERT_TRUE(garage && view);
    garage->SetActive(true);
    protocol.StepFrame();
    for (auto& f : Faults(scene, "garage", view->GetComponent<engine::Camera>(), garage)) faults.push_back(f);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(WindingTest, EveryOpaqueMeshOfTheStreetRaceFacesTheCameraWithItsFront) {
    game::StreetContent street;
    ASSERT_FALSE(game::LoadStreetContent(engine::ContentDir(), street));
    std::vector<std::string> faults;
    for (uint32_t seed : {1u, 2u}) {
        engine::Preferences::Install(std::make_unique<engine::MemoryPrefStore>());
        engine::Random::InitState(seed);
        engine::Scene scene;
        engine::Protocol protocol(scene, 1.0f / 60.0f);
        ASSERT_TRUE(game::BuildStreetScene(scene, street, {"Dacia"}));
        const std::string where = "street, seed " + std::to_string(seed);
        engine::GameObject* groundPlane = scene.Find("groundPlane");
        ASSERT_TRUE(groundPlane);
        auto* land = groundPlane->GetComponent<game::StreetGround>();
        ASSERT_TRUE(land);
        // The ray passes under the road's surface (the land lies `drop` below it) short of the
        // point's own last quarter metre; or the face is seen within 3 degrees of edge-on, the way
        // the first faces past a crest are: then it shows as a line at most, and the faces just
        // in front of it cover that.
        const Hidden underLand = [land](const Vector3& eye, const Vector3& point, const Vector3& face) {
            if (glm::dot(glm::normalize(face), glm::normalize(eye - point)) > -0.05f) return true;
            const float length = glm::distance(eye, point);
            for (float t = 0.25f; t < length - 0.25f; t += 0.25f) {
                const Vector3 at = eye + (point - eye) * (t / length);
                if (at.y < land->HeightAt(at.x, at.z) + land->drop - 0.01f) return true;
            }
            return false;
        };
        auto check = [&](const std::string& moment) {
            for (auto& f : Faults(scene, where + ", " + moment, engine::Camera::main(), nullptr, underLand))
                faults.push_back(f);
        };
        // The opening view, the countdown, then the road with the finger held to one side.
        protocol.StepFrame();
        check("start");
        for (int i = 0; i < 60 * 3; ++i) protocol.StepFrame();
        check("countdown");
        protocol.touches().Began({700, 600});
        for (int stretch = 1; stretch <= 3; ++stretch) {
            for (int i = 0; i < 60 * 4; ++i) protocol.StepFrame();
            check(std::to_string(4 * stretch) + " s on the road");
        }
        protocol.touches().Ended({700, 600});
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
