// A scene that shows each thing the GL backend draws at a known place on a 540 x 960 screen,
// for WindowRenderTest to check pixel by pixel. Takes geargate's window options
// (--screenshot FILE --frames N --prefs FILE).
//
// Camera at the origin looking along +Z, level; 60 degrees vertically.
//   sky        orange at the horizon, deep blue overhead
//   red cube   left of centre, 10 m ahead
//   body box   right of centre, its nose (local +z) turned to the right, half painted
//   fogged     a red block 200 m ahead in the middle, half faded into the horizon
//   ground     grey, 3 m below, with a blob shadow 8 m ahead
//   label      "88" in white, a world label 7 m ahead below the middle
//   skid mark  a dark trail on the ground at the lower right, laid by a sliding object
//   ribbon     a light ribbon along a path on the ground at the lower left
//   interface  a white panel with black text at the top, a green bar half filled at the
//              bottom, and a magenta square under a canvas group of alpha 0
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/WindowHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/assets/MeshBuilder.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Slides its object sideways, leaving a skid mark.
class Slider final : public Component {
public:
    void Update() override { transform().localPosition.x += 2.0f * Time::deltaTime; }
};

// With GEARGATE_PROBE_UI_LOG set: prints how the frame before drew the interface ("interface N
// direct|layer|kept"), and changes the caption's text in its 10th frame.
class InterfaceLog final : public Component {
public:
    Ref<Text> caption;
    void Update() override {
        ++frame_;
        if (frame_ > 1)
            if (auto* gl =
                    dynamic_cast<GlRenderBackend*>(&gameObject().scene().System<RenderSystem>().backend()))
                std::printf("interface %d %s\n", frame_ - 1, Name(gl->lastFrame().interface));
        if (frame_ == 10 && caption) caption->text = "GEARGATE 124";
    }

private:
    static const char* Name(GlRenderBackend::Stats::Interface how) {
        using Interface = GlRenderBackend::Stats::Interface;
        return how == Interface::Direct ? "direct" : how == Interface::Layer ? "layer" : "kept";
    }
    int frame_ = 0;
};

std::shared_ptr<Mesh> BoxMesh(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).Box(Matrix4x4(1.0f), size, Color::white, 1.0f);
    return mesh;
}

GameObject* Solid(Scene& scene, const std::string& name, Vector3 position, Vector3 size,
                  std::shared_ptr<Material> material) {
    GameObject* o = scene.CreateGameObject(name);
    o->transform().localPosition = position;
    o->AddComponent<MeshFilter>()->SetMesh(BoxMesh(size));
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return o;
}

std::shared_ptr<Material> Lit(const Color& c) {
    auto m = std::make_shared<Material>("probe", "Lit");
    m->SetColor(Material::kMainColor, c);
    return m;
}

RectTransform& Element(Scene& scene, const std::string& name, Transform& parent, Vector2 size, Vector2 at) {
    GameObject* o = scene.CreateGameObject(name, &parent);
    RectTransform& r = RectTransform::Require(*o);
    r.sizeDelta = size;
    r.SetAnchoredPosition(at);
    return r;
}

bool BuildProbe(Scene& scene, const GameConfig&, GameCommands&) {
    auto sky = std::make_shared<Material>("Sky", "Sky");
    sky->SetColor("_MiddleColor", {0.95f, 0.6f, 0.3f, 1});
    sky->SetColor("_TopColor", {0.1f, 0.2f, 0.6f, 1});
    RenderSettings::skybox = sky;

    GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    GameObject* sun = scene.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();

    Solid(scene, "RedCube", {-1.6f, 1.5f, 10}, {1.5f, 1.5f, 1.5f}, Lit({0.9f, 0.1f, 0.1f, 1}));

    auto body = std::make_shared<Material>("Body", "CarBody");
    body->SetColor("_ColorA", {0.1f, 0.2f, 0.9f, 1});
    body->SetColor("_ColorB", {0.95f, 0.85f, 0.1f, 1});
    body->SetTexture("_TextureA", "whiteTexture");
    body->SetTexture("_TextureB", "whiteTexture");
    body->SetFloat("_Transition", 0.5f);
    GameObject* box = Solid(scene, "BodyBox", {1.6f, 1.5f, 10}, {1.5f, 1.5f, 2.5f}, body);
    box->transform().SetEulerAngles({0, 90, 0});

    Solid(scene, "Fogged", {0, 0.5f, 200}, {20, 20, 20}, Lit({0.9f, 0.1f, 0.1f, 1}));

    Solid(scene, "Ground", {0, -3.05f, 40}, {60, 0.1f, 80}, Lit({0.6f, 0.6f, 0.6f, 1}));
    GameObject* shadow = scene.CreateGameObject("Shadow");
    shadow->transform().localPosition = {0, -3.0f, 8};
    BlobShadow* blob = shadow->AddComponent<BlobShadow>();
    blob->size = {3, 3};
    blob->opacity = 0.8f;

    GameObject* smoke = scene.CreateGameObject("Smoke");
    smoke->transform().localPosition = {-1.6f, -2.5f, 12};
    smoke->transform().SetEulerAngles({-90, 0, 0});
    ParticleSystem* particles = smoke->AddComponent<ParticleSystem>();
    particles->startColor = {0.9f, 0.9f, 0.95f, 0.8f};
    particles->rateOverTime = 30;
    particles->startLifetime = 1.5f;

    GameObject* skid = scene.CreateGameObject("Skid");
    skid->transform().localPosition = {1.0f, -3.0f, 6};
    skid->AddComponent<Slider>();
    TrailRenderer* trail = skid->AddComponent<TrailRenderer>();
    trail->startWidth = trail->endWidth = 0.3f;
    trail->SetSharedMaterial(Lit({0.05f, 0.05f, 0.05f, 0.85f}));

    GameObject* road = scene.CreateGameObject("Ribbon");
    SplinePath* path = road->AddComponent<SplinePath>();
    path->SetPoints(std::vector<Vector3>{{-2.5f, -2.99f, 4}, {-2.0f, -2.99f, 8}, {-3.0f, -2.99f, 14}});
    SplineMesh* ribbon = road->AddComponent<SplineMesh>();
    ribbon->spline = path;
    ribbon->width = 0.6f;
    road->AddComponent<MeshRenderer>()->SetSharedMaterial(Lit({0.95f, 0.95f, 0.3f, 1}));

    GameObject* label = scene.CreateGameObject("Label");
    label->transform().localPosition = {0, -1.2f, 7};
    label->transform().localScale = Vector3{0.01f};
    Text* text = label->AddComponent<Text>();
    text->text = "88";
    text->fontSize = 120;

    scene.Build("Canvas", [&](GameObject& root) {
        root.AddComponent<Canvas>();
        Transform& canvas = root.transform();
        RectTransform& panel = Element(scene, "Panel", canvas, {600, 160}, {0, 700});
        panel.gameObject().AddComponent<Image>();
        RectTransform& caption = Element(scene, "Caption", panel.transform(), {560, 140}, {0, 0});
        Text* t = caption.gameObject().AddComponent<Text>();
        t->text = "GEARGATE 123";
        t->fontSize = 70;
        t->color = Color::black;
        if (std::getenv("GEARGATE_PROBE_UI_LOG")) root.AddComponent<InterfaceLog>()->caption = t;

        RectTransform& bar = Element(scene, "Bar", canvas, {800, 60}, {0, -800});
        Image* fill = bar.gameObject().AddComponent<Image>();
        fill->color = {0.1f, 0.8f, 0.2f, 1};
        fill->type = Image::Type::Filled;
        fill->SetFillAmount(0.5f);

        RectTransform& hidden = Element(scene, "Hidden", canvas, {200, 200}, {0, 450});
        hidden.gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
        hidden.gameObject().AddComponent<Image>()->color = {1, 0, 1, 1};
    });
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "render probe: %s\n", error.c_str());
        return 2;
    }
    // GEARGATE_PROBE_QUALITY=low|mid|high draws the scene at that quality level (default mid).
    const char* quality = std::getenv("GEARGATE_PROBE_QUALITY");
    const std::string level = quality ? quality : "mid";
    RenderQuality::Set(level == "low"    ? QualityLevel::Low
                       : level == "high" ? QualityLevel::High
                                         : QualityLevel::Mid);
    return RunWindow(*options, BuildProbe);
}
