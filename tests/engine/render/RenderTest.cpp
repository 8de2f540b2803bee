/*
 * Tests of the render components, driven through the public calls of a Scene that each test builds
 * for itself. The material and camera tests call the components directly and read the result at
 * once. The particle and render system tests step the scene with Frame, then read the particle
 * system's state or what the null backend recorded of the last frame. Time::timeScale,
 * RenderQuality::Set and Camera::main() are reached without a scene, so what a test sets through
 * them is not tied to its own Scene object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST(MaterialTest, EachRendererChangesOnlyItsOwnInstance) {
    Scene scene;
    auto sky = std::make_shared<Material>("Sky");
    sky->SetColor("_MiddleColor", kBlue);
    sky->SetFloat("_Blend", 0.5f);
    auto* a = scene.CreateGameObject("A")->AddComponent<MeshRenderer>();
    auto* b = scene.CreateGameObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(sky);
    b->SetSharedMaterial(sky);

    // The first material() call gives a its own copy, which starts with sky's values: that is why
    // _Blend still reads 0.5 below although only _MiddleColor is set on the copy.
    Material* own = a->material();
    own->SetColor("_MiddleColor", kRed);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(sky->GetColor("_MiddleColor"), kBlue);
    // Read through sharedMaterial(), because material() would give b a copy too and cut it off
    // from the later change to white.
    EXPECT_EQ(b->sharedMaterial()->GetColor("_MiddleColor"), kBlue);
    EXPECT_FLOAT_EQ(own->GetFloat("_Blend"), 0.5f);

    // The shared asset still reaches every renderer that has no copy of its own.
    sky->SetColor("_MiddleColor", Color::white);
    EXPECT_EQ(b->sharedMaterial()->GetColor("_MiddleColor"), Color::white);
    // Once a has its copy, sharedMaterial() returns that copy as well, so it stays red while sky
    // turns white.
    EXPECT_EQ(a->sharedMaterial()->GetColor("_MiddleColor"), kRed);

    // A material given as the renderer's own is used as it is.
    auto light = std::make_shared<Material>("BackLightStop");
    b->SetMaterial(light);
    b->material()->SetColor(kRed);
    EXPECT_EQ(light->color(), kRed);

    EXPECT_TRUE(sky->HasProperty("_Blend"));
    EXPECT_FALSE(sky->HasProperty("_BaseMap"));
    // _Blend exists but holds a float, so asking for it as a colour gives clear; a texture that
    // was not set reads as an empty name.
    EXPECT_EQ(sky->GetColor("_Blend"), Color::clear);
    EXPECT_EQ(sky->GetTexture("_BaseMap"), "");
}

TEST(MaterialTest, EveryMaterialOfARendererIsCopiedOnceAndMeshesLikewise) {
    Scene scene;
    auto body = std::make_shared<Material>("Body");
    auto window = std::make_shared<Material>("Window");
    GameObject* car = scene.CreateGameObject("Car");
    auto* r = car->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({body, window});
    auto own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    own[1]->SetTexture("textureB", "whiteTexture");
    EXPECT_EQ(window->GetTexture("textureB"), "");
    // The elements are pointers, so this holds only if the second call returns the same copies,
    // not new ones with equal contents.
    EXPECT_EQ(r->materials(), own);

    auto shared = std::make_shared<Mesh>();
    shared->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The winding decides the sign of the normal: from vertex 0, the edge to vertex 2 (+z) crossed
    // with the edge to vertex 1 (+x) gives +y, the Vec3::up expected below.
    shared->indices = {0, 2, 1};
    auto* filter = car->AddComponent<MeshFilter>();
    filter->sharedMesh = shared;
    filter->mesh().RecalculateNormals();
    EXPECT_TRUE(shared->normals.empty());
    EXPECT_EQ(filter->mesh().normals[0], Vec3::up);
}

TEST(CameraTest, WorldToViewportFollowsTheFieldOfViewAndThePortraitScreen) {
    Scene scene;
    GameObject* o = scene.CreateGameObject("Main Camera");
    auto* camera = o->AddComponent<Camera>();
    o->transform().localPosition = {0, 2, -10};
    // Half the view's height at distance 10, about 5.77; times 1080/1920 the half width is about
    // 3.25.
    const float up = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);  // fieldOfView 60
    const float right = up * 1080.0f / 1920.0f;
    struct Case {
        const char* name;
        Vector3 world;
        Vector3 want;
    };
    // The camera stands at z = -10, so the expected z is world z plus 10, negative behind it. At
    // depth 20 the half width doubles to about 6.5, so x = 3.25 lies halfway to the right edge:
    // 0.5 + 0.25 = 0.75.
    const Case cases[] = {
        {"ahead", {0, 2, 0}, {0.5f, 0.5f, 10}},
        {"top edge", {0, 2 + up, 0}, {0.5f, 1, 10}},
        {"bottom left corner", {-right, 2 - up, 0}, {0, 0, 10}},
        {"right, twice as far", {right, 2, 10}, {0.75f, 0.5f, 20}},
        {"behind", {0, 2, -20}, {0.5f, 0.5f, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 v = camera->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.want.x, 1e-4f);
        EXPECT_NEAR(v.y, c.want.y, 1e-4f);
        EXPECT_NEAR(v.z, c.want.z, 1e-4f);
        // The backend's matrices agree for points in front.
        if (c.want.z > 0) {
            // Dividing by w gives -1 to 1 across the view, and * 0.5 + 0.5 brings that to the
            // viewport's 0 to 1.
            const Vector4 clip =
                camera->projectionMatrix() * camera->worldToCameraMatrix() * Vector4(c.world, 1);
            EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, c.want.x, 1e-4f);
            EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, c.want.y, 1e-4f);
        }
    }

    // Turned to look along +x, and back from the screen.
    o->transform().localRotation = Quat::Euler(0, 90, 0);
    const Vector3 ahead = camera->WorldToScreenPoint({10, 2, -10});
    EXPECT_NEAR(ahead.x, 540, 1e-2f);
    EXPECT_NEAR(ahead.y, 960, 1e-2f);
    // Off the view axis in height and sideways, so the way back needs all three parts of the
    // screen point, with the depth in z.
    const Vector3 p{7, 3, -11};
    const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
    EXPECT_NEAR(glm::length(back - p), 0, 1e-4f);
}

TEST(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    Scene scene;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* untagged = scene.CreateGameObject("Untagged")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* o = scene.CreateGameObject("Main");
    o->tag = "MainCamera";
    auto* main = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag changes after the component was added, so main() has to go by the tag as it stands
    // at the call.
    untagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), untagged);
    scene.DestroyImmediate(&untagged->gameObject());
    main->SetEnabled(true);
    EXPECT_EQ(Camera::main(), main);
}

TEST(ParticleSystemTest, PlaysPausesAndStopsAndAOneShotEndsWithItsLastParticles) {
    Scene scene;
    GameObject* o = scene.CreateGameObject("collectParticle");
    auto* p = o->AddComponent<ParticleSystem>();
    EXPECT_TRUE(p->isPlaying());  // playOnAwake
    p->Stop();
    p->loop = false;
    p->duration = 1.0f;
    p->startLifetime = 0.5f;
    auto* child = scene.CreateGameObject("sparks", &o->transform())->AddComponent<ParticleSystem>();
    child->Stop();
    auto run = [&](float seconds) {
        // 50 steps of 0.02 make a second; rounding keeps a product just under a whole number from
        // losing a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 50.0f)); ++i) scene.Frame(0.02f);
    };

    p->Play();
    EXPECT_TRUE(child->isPlaying());
    run(0.5f);
    // The 2 seconds that follow outlast duration plus lifetime, 1.5, so a pause that let time run
    // would end the system.
    p->Pause();
    EXPECT_TRUE(p->isPaused());
    run(2.0f);
    p->Play();  // resumes
    // Now at 0.5 + 0.6 = 1.1: past the duration of 1.0, so emission is over, but particles born
    // near the end live until about 1.5.
    run(0.6f);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    Time::timeScale = 0.0f;
    run(2.0f);
    EXPECT_TRUE(p->isPlaying());
    // Needed for the next run to advance, and because the scale is static and would otherwise stay
    // 0 for later tests. 1.1 + 0.5 = 1.6 then passes the last particle's end.
    Time::timeScale = 1.0f;
    run(0.5f);
    EXPECT_TRUE(p->isStopped());

    p->Play();
    p->Play();  // a playing system is left as it is
    run(0.5f);
    EXPECT_NEAR(p->time(), 0.5f, 1e-3f);
    o->SetActive(false);
    EXPECT_TRUE(p->isStopped());
}

TEST(RenderSystemTest, BackendGetsTheActiveEnabledPartsEveryFrame) {
    Scene scene;
    scene.CreateGameObject("Camera")->AddComponent<Camera>();
    scene.CreateGameObject("Sun")->AddComponent<Light>();
    scene.CreateGameObject("Body")->AddComponent<MeshRenderer>();
    scene.CreateGameObject("Skid")->AddComponent<TrailRenderer>()->SetEnabled(false);
    GameObject* hidden = scene.CreateGameObject("Hidden");
    hidden->AddComponent<MeshRenderer>();
    hidden->SetActive(false);
    GameObject* gone = scene.CreateGameObject("Gone");
    gone->AddComponent<MeshRenderer>();
    scene.Destroy(gone);

    // The cast is unchecked, so it relies on the scene's render system holding a
    // NullRenderBackend.
    auto& backend = static_cast<NullRenderBackend&>(scene.System<RenderSystem>().backend());
    scene.Frame(1.0f / 60.0f);
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(backend.framesRendered(), 2);
    EXPECT_EQ(backend.lastFrame().cameras, 1u);
    EXPECT_EQ(backend.lastFrame().lights, 1u);
    // Only Body is left: Hidden's object is inactive and Gone is destroyed by the second frame,
    // the one these counts come from.
    EXPECT_EQ(backend.lastFrame().renderers, 1u);
}

// What the game chose reaches the backend with every frame.
TEST(RenderSystemTest, EachFrameCarriesTheQualityLevelInForce) {
    Scene scene;
    scene.CreateGameObject("Camera")->AddComponent<Camera>();
    auto& backend = static_cast<NullRenderBackend&>(scene.System<RenderSystem>().backend());
    struct Case {
        QualityLevel level;
        float renderScale;
        bool multisampled, blobShadows;
        float particleRate;
    };
    // Low, High, Mid goes up and then down again, so a value left over from the level before would
    // show, such as multisampling staying on at Mid.
    const Case cases[] = {{QualityLevel::Low, 0.5f, false, false, 0.5f},
                          {QualityLevel::High, 1.0f, true, true, 1.0f},
                          {QualityLevel::Mid, 0.75f, false, true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        RenderQuality::Set(c.level);
        scene.Frame(1.0f / 60.0f);
        const RenderQuality& q = backend.lastQuality();
        EXPECT_FLOAT_EQ(q.renderScale, c.renderScale);
        EXPECT_EQ(q.msaaSamples > 1, c.multisampled);
        EXPECT_EQ(q.blobShadows, c.blobShadows);
        EXPECT_FLOAT_EQ(q.particleRate, c.particleRate);
    }
}

}  // namespace
