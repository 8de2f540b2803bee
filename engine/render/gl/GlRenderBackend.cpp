/*
 * Draws a frame: the world through each camera, at a reduced scale or multisampled in an offscreen
 * target if the quality asks for it, then the screen canvases at full resolution over it.
 * BeginFrame advances trails and particles once and picks the light; DrawCamera draws opaque
 * meshes, the sky, shadows and then the rest from far to near. Sprites, labels, particles and
 * interface images all become triangles that AppendSprite gathers in batches_, which must be
 * flushed or taken before anything that has to lie over them is drawn. OpenGL state is shared
 * between the passes, so several steps put back what they changed.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/assets/FontAtlas.h"
#include "engine/render/assets/ModelLibrary.h"
#include "engine/render/assets/SpriteRegistry.h"
#include "engine/render/gl/ClipBounds.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/spline/SplineMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The body shader's properties, as the models name them.
using ModelShader::kColorA;
using ModelShader::kColorB;
using ModelShader::kSweepEnd;
using ModelShader::kSweepStart;
using ModelShader::kTextureA;
using ModelShader::kTextureB;
using ModelShader::kTransition;
constexpr std::string_view kEmission = "_EmissionColor";
constexpr std::string_view kShineLocation = "_ShineLocation";
constexpr std::string_view kShineWidth = "_ShineWidth";
constexpr std::string_view kShineColor = "_ShineColor";
constexpr std::string_view kShinePower = "_ShinePower";

// Pixels of a world sprite per metre.
constexpr float kSpritePixelsPerUnit = 100.0f;
// Rgb of a control's graphic while the control is not interactable.
constexpr float kDisabledTint = 0.78f;

Color Opaque(Color c) { return {c.r, c.g, c.b, 1.0f}; }

// The property where the material has it, else the fallback, so a missing property is not read.
Color ColorOr(const Material& m, std::string_view property, const Color& fallback) {
    return m.HasProperty(property) ? m.GetColor(property) : fallback;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Layered materials are drawn with the body program and its two layers; the others use the plain
// world program.
bool IsLayered(const Material& m) {
    return m.shader == ModelShader::kCarBody || m.shader == "Body" || m.HasProperty(kTransition);
}

Color LayerAColor(const Material& m) { return ColorOr(m, kColorA, Color::white); }

// Decides between the opaque pass and the sorted one. The surface property and the shader's name
// come first, then alpha: with a main alpha of 1, layer A at 1, layer B at 0.5 and a transition of
// 0.3, the result is 0.5, so transparent. At a transition of 0 layer B does not show and its alpha
// is not counted.
bool IsTransparent(const Material* m) {
    if (!m) return false;
    if (m->HasProperty("_Surface") && m->GetFloat("_Surface") >= 0.5f) return true;
    if (Contains(m->shader, "Transparent")) return true;
    float alpha = ColorOr(*m, Material::kMainColor, Color::white).a;
    if (IsLayered(*m)) {
        float layer = LayerAColor(*m).a;
        if (m->GetFloat(kTransition) > 0.0f) layer = std::min(layer, ColorOr(*m, kColorB, Color::white).a);
        alpha *= layer;
    }
    return alpha < 0.999f;
}

// Draw order of an interface tree: an object's graphics, then its children's, depth first.
void CollectGraphics(const Transform& t, std::vector<Graphic*>& out) {
    // An inactive object hides its whole tree, while a disabled graphic hides only itself.
    if (!t.gameObject().activeSelf()) return;
    for (Graphic* g : t.gameObject().GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (const Transform* child : t.children()) CollectGraphics(*child, out);
}

// Labels that are under no canvas, and graphics under world-space canvases. A screen-space
// canvas (or a disabled world one) ends the walk: the canvas pass draws the former, and the
// latter hides its tree.
void CollectWorld(const Transform& t, bool underWorldCanvas, std::vector<Text*>& labels,
                  std::vector<Graphic*>& worldGraphics) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf()) return;
    bool world = underWorldCanvas;
    // Under a world canvas a nested canvas changes nothing, whatever its mode and even when
    // disabled: its graphics count as the outer one's.
    for (const Canvas* c : o.GetComponents<Canvas>()) {
        if (underWorldCanvas) continue;
        if (c->renderMode == RenderMode::ScreenSpaceOverlay || !c->enabled()) return;
        world = true;
    }
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        // Outside a canvas only labels are kept; other graphics there are not drawn.
        if (world)
            worldGraphics.push_back(g);
        else if (Text* text = dynamic_cast<Text*>(g))
            labels.push_back(text);
    }
    for (const Transform* child : t.children()) CollectWorld(*child, world, labels, worldGraphics);
}

// Drops the state of objects that were not in this frame or are gone. A trail or particle system
// left out for one frame therefore starts afresh when it returns.
template <class Map>
void Prune(Map& map, long long frame) {
    for (auto it = map.begin(); it != map.end();)
        it = (it->second.seen != frame || it->second.life.expired()) ? map.erase(it) : std::next(it);
}

// Compares bytes, not values: 0 and -0 count as different, which costs a redraw but never keeps a
// stale picture.
bool SameVertices(const std::vector<SpriteVertex>& a, const std::vector<SpriteVertex>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SpriteVertex)) == 0);
}

// An FNV-1a hash of the name's bytes: systems of the same name get the same seed, in every run.
uint32_t NameSeed(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

// Every program is started before the first is finished, so that a driver able to compile in the
// background works on all of them during the wait. A program that fails stays invalid and the
// draws that need it are skipped.
GlRenderBackend::GlRenderBackend(RenderAssets assets) {
    world_.Start("world", GlShaders::World(GlShaders::kWorldVertex, false).c_str(),
                 GlShaders::World(GlShaders::kWorldFragment, false).c_str());
    body_.Start("body", GlShaders::World(GlShaders::kWorldVertex, true).c_str(),
                GlShaders::World(GlShaders::kWorldFragment, true).c_str());
    sky_.Start("sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment);
    sprite_.Start("sprite", GlShaders::kSpriteVertex, GlShaders::kSpriteFragment);
    for (GlProgram* p : {&world_, &body_, &sky_, &sprite_}) p->Finish();
    // Sampler units are program state and stay set, so once is enough: layer A reads unit 0, layer
    // B unit 1. DrawMesh binds its textures to match.
    for (GlProgram* p : {&world_, &body_}) {
        if (!p->valid()) continue;
        p->Use();
        p->Set("u_textureA", 0);
        p->Set("u_textureB", 1);
    }
    if (sprite_.valid()) {
        sprite_.Use();
        sprite_.Set("u_texture", 0);
    }

    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyBuffer_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_);
    // One triangle that covers the whole clip square from -1 to 1: its long side runs along x + y
    // = 2 and so just touches the corner (1, 1).
    const float triangle[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(GlProgram::kPosition);
    glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(GlProgram::kPosition);
    glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(GlProgram::kUv);
    glVertexAttribPointer(GlProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(GlProgram::kColor);
    glVertexAttribPointer(GlProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    // Unbound so that later buffer calls cannot change the sprite array by accident.
    glBindVertexArray(0);

    SetAssets(std::move(assets));
}

GlRenderBackend::~GlRenderBackend() {
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &skyBuffer_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteBuffer_);
}

void GlRenderBackend::SetAssets(RenderAssets assets) {
    // The textures go: their names may come back with other pictures.
    uiLayerValid_ = false;
    // Forgetting the last draws as well makes the next interface with anything in it count as
    // changed, even if its triangles and texture ids happen to match.
    uiDrawn_.clear();
    // Copied before the next line moves the parameter away.
    assets_ = assets;
    textures_.SetAssets(std::move(assets));
}

// The steps depend on their order: BeginFrame fills the trail, particle and label state the
// cameras read, the offscreen world is presented before the canvases so that they lie over it, and
// unused state is freed only once nothing draws from it any more.
void GlRenderBackend::Render(const RenderFrame& frame) {
    BeginFrame(frame);
    // Without a camera nothing else would clear the screen under the canvases.
    if (frame.cameras.empty()) {
        glClearColor(0.12f, 0.13f, 0.16f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    quality_ = frame.quality;
    // The scale only ever lowers the resolution: 1.5 counts as 1, and 0 as 0.05.
    const float scale = std::clamp(quality_.renderScale, 0.05f, 1.0f);
    bool offscreen =
        !frame.cameras.empty() && !worldTargetFailed_ && (scale < 0.999f || quality_.msaaSamples > 1);
    if (offscreen) {
        // A frame 1280 wide at scale 0.5 gives 640; at least one pixel is kept, so that a tiny
        // frame still has a target.
        const int w = std::max(static_cast<int>(std::lround(static_cast<float>(frame.width) * scale)), 1);
        const int h = std::max(static_cast<int>(std::lround(static_cast<float>(frame.height) * scale)), 1);
        offscreen = worldTarget_.Ensure(w, h, quality_.msaaSamples);
        if (!offscreen) {
            // Remembered, so that later frames draw straight to the screen without trying, and
            // warning, again.
            worldTargetFailed_ = true;
            Debug::LogWarning("render: no offscreen target; drawing the world at full resolution");
        }
    }
    if (offscreen) {
        // The picture is the screen's alone: the screen's scissor would cut it.
        glDisable(GL_SCISSOR_TEST);
        worldTarget_.Bind();
    }
    // Only the first camera clears the colour and draws the sky; the later ones go over its
    // picture.
    for (size_t i = 0; i < frame.cameras.size(); ++i) DrawCamera(frame, *frame.cameras[i], i == 0);
    if (offscreen) PresentWorld(frame);
    DrawCanvases(frame);
    // The scissor test may still be on from UseScreen; it is left off for whatever draws next in
    // this context.
    glDisable(GL_SCISSOR_TEST);

    meshes_.Collect(frameNumber_);
    Prune(particles_, frameNumber_);
    Prune(trails_, frameNumber_);
    glBindVertexArray(0);
}

// Order counts: the same triangles in other batches are a change, since they may overlap
// otherwise.
bool GlRenderBackend::SameDraws(const std::vector<Batch>& a, const std::vector<Batch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].texture != b[i].texture || a[i].shine.band != b[i].shine.band ||
            !(a[i].shine.color == b[i].shine.color) || !SameVertices(a[i].vertices, b[i].vertices))
            return false;
    return true;
}

// Sorts by distance, then lets sortingOrder decide among items at nearly the same distance. A
// cluster is measured from its farthest item, not from neighbour to neighbour: were kSortCluster
// 0.5, distances 10.0, 9.7 and 9.4 would give one cluster of the first two and start another at
// 9.4.
void GlRenderBackend::SortBackToFront(std::vector<Item>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    auto rank = [](const Item& i) {
        return i.kind == Item::Kind::Label || i.kind == Item::Kind::WorldGraphic ? 1 : 0;
    };
    for (size_t begin = 0; begin < items.size();) {
        size_t end = begin + 1;
        while (end < items.size() && items[begin].distance - items[end].distance < kSortCluster) ++end;
        // Lower orders are drawn first, and at equal order labels and canvas graphics come after
        // the rest, so they lie on top. The sort is stable, so remaining ties stay far to near.
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(begin),
                         items.begin() + static_cast<std::ptrdiff_t>(end), [&](const Item& a, const Item& b) {
                             return a.order != b.order ? a.order < b.order : rank(a) < rank(b);
                         });
        begin = end;
    }
}

// Sets the viewport to the screen's part of the surface. It is called again after each offscreen
// target, which has a viewport of its own and needs the scissor off.
void GlRenderBackend::UseScreen(const RenderFrame& frame) {
    const ScreenPlacement& at = frame.placement;
    const int w = std::max(frame.width, 1), h = std::max(frame.height, 1);
    glViewport(at.x, at.y, w, h);
    // Clears keep to the scissor, not to the viewport.
    const bool part =
        at.surfaceWidth > 0 && (at.x != 0 || at.y != 0 || at.surfaceWidth != w || at.surfaceHeight != h);
    if (part) {
        glScissor(at.x, at.y, w, h);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// Resets the counters and the shared state, and does the work that must happen once a frame and
// not once a camera.
void GlRenderBackend::BeginFrame(const RenderFrame& frame) {
    ++frameNumber_;
    stats_ = {};
    const ScreenPlacement& at = frame.placement;
    if (at.surfaceWidth > 0) {
        // The backdrop beside (or above and below) the screen: the loading screen's dark blue.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, std::max(at.surfaceWidth, 1), std::max(at.surfaceHeight, 1));
        glClearColor(0.059f, 0.078f, 0.161f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    UseScreen(frame);
    // Outside the opaque pass every face is drawn and lit from the side it is seen from.
    glDisable(GL_CULL_FACE);
    // Alpha has factors of its own so that it adds up as coverage: a half-transparent triangle
    // over an empty layer leaves alpha 0.5, where the colour's factors would leave 0.25. The
    // interface layer relies on this when it is laid over the screen.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // The light of a scene without a directional one; otherwise the first directional light in the
    // list replaces it and the others are ignored.
    lightDirection_ = glm::normalize(Vector3{0.35f, -0.8f, 0.45f});
    lightColor_ = {0.8f, 0.8f, 0.78f, 1.0f};
    for (const Light* light : frame.lights) {
        if (light->type != LightType::Directional) continue;
        lightDirection_ = light->transform().forward();
        lightColor_ = light->color;
        lightColor_.r *= light->intensity;
        lightColor_.g *= light->intensity;
        lightColor_.b *= light->intensity;
        break;
    }

    // Trails and particles advance once a frame, whatever the number of cameras.
    for (const Renderer* r : frame.renderers) {
        const auto* trail = dynamic_cast<const TrailRenderer*>(r);
        if (!trail) continue;
        auto& kept = trails_[trail];
        // A fresh entry has an expired token, and so has one whose trail is gone while a new trail
        // took its address: both start with an empty path.
        if (kept.life.expired()) kept = {TrailPath{}, trail->LifeToken(), 0};
        kept.seen = frameNumber_;
        kept.state.Update(*trail, trail->transform().position(), trail->transform().up(), Time::time);
    }
    for (const ParticleSystem* p : frame.particleSystems) {
        auto& kept = particles_[p];
        // As for trails, a new system or one at a reused address starts a new simulation, seeded
        // from its object's name.
        if (kept.life.expired())
            kept = {ParticleSimulation(NameSeed(p->gameObject().name)), p->LifeToken(), 0};
        kept.seen = frameNumber_;
        kept.state.Step(*p, p->transform().localToWorldMatrix(),
                        p->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime,
                        frame.quality.particleRate);
    }
    CollectWorldGraphics();
}

void GlRenderBackend::CollectWorldGraphics() {
    // Cleared before the scene is checked, so that without a scene no pointers to its objects
    // remain from the frame before.
    worldLabels_.clear();
    worldCanvasGraphics_.clear();
    if (!Scene::HasCurrent()) return;
    for (const GameObject* root : Scene::Current().RootObjects())
        CollectWorld(root->transform(), false, worldLabels_, worldCanvasGraphics_);
}

// Draws one camera's world: colours and fog first, then the opaque meshes from near to far, the
// sky behind them, the shadows, and last everything see-through from far to near with depth writes
// off.
void GlRenderBackend::DrawCamera(const RenderFrame& frame, const Camera& camera, bool first) {
    View v;
    v.camera = &camera;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProj = v.projection * v.view;
    v.position = camera.transform().position();
    v.right = camera.transform().right();
    v.up = camera.transform().up();

    // A sky without a top colour gets a darker, bluer middle: a middle of 0.5 in each channel
    // gives 0.31, 0.36 and 0.45. Without a sky all three are the camera's background.
    const Material* sky = RenderSettings::skybox.get();
    Color middle = Opaque(camera.backgroundColor);
    Color top = middle, bottom = middle;
    if (sky) {
        middle = Opaque(ColorOr(*sky, "_MiddleColor", middle));
        top = Opaque(ColorOr(*sky, "_TopColor", {middle.r * 0.62f, middle.g * 0.72f, middle.b * 0.9f, 1.0f}));
        bottom = Opaque(ColorOr(*sky, "_BottomColor", middle));
    }
    v.horizon = middle;
    // The fourth component switches the fog: 1 on, 0 off. Its colour is the sky's middle, so that
    // distant ground runs into the horizon.
    fog_ = RenderSettings::fog ? Vector4{middle.r, middle.g, middle.b, 1.0f} : Vector4{0, 0, 0, 0};
    fogRange_ = {RenderSettings::fogStartDistance, RenderSettings::fogEndDistance};
    // Ground lost in the fog reads as sky to a player: it takes the key as well.
    if (RenderSettings::skyKey) {
        top = middle = bottom = RenderSettings::kSkyKey;
        if (RenderSettings::fog) fog_ = {middle.r, middle.g, middle.b, 1.0f};
    }

    // Only the first camera draws on its own sky (or its clear colour, the sky's middle, without
    // one); the others draw over the picture before them.
    fogView_ = {};
    // The distance at which the fog is whole: a range of 20 to 100 gives 100, and a range of 50 to
    // 50 gives 50.001. For later cameras, or without fog, the empty view makes LostInFog answer
    // false, so nothing is skipped.
    if (first && fog_.w > 0.0f)
        fogView_ = {v.position,
                    fogRange_.x + std::max(fogRange_.y - fogRange_.x, 0.001f),
                    middle,
                    top,
                    bottom,
                    GlShaders::kSkyRise,
                    GlShaders::kSkyFall};

    // A clear obeys the depth mask: with writes off the old depths would stay.
    glDepthMask(GL_TRUE);
    if (first) {
        glClearColor(middle.r, middle.g, middle.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Opaque meshes now; everything else is sorted and drawn after them.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Also stores the view-projection that DrawMesh tests bounds against, so it has to come before
    // any mesh.
    SetWorldUniforms(v);
    std::vector<Item> items, opaque;
    // Measured to the object's origin, not to its nearest point, so a long mesh sorts by where its
    // origin lies.
    auto distance = [&](const Component& c) { return glm::distance(c.transform().position(), v.position); };
    // Opaque meshes go to a list of their own; sprites, trails and transparent meshes join the one
    // sorted from back to front. Blob shadows are picked up separately by DrawShadows.
    for (const Renderer* r : frame.renderers) {
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(r)) {
            const Material* m = mesh->sharedMaterial().get();
            (IsTransparent(m) ? items : opaque)
                .push_back({Item::Kind::Mesh, r->sortingOrder, distance(*r), r});
        } else if (dynamic_cast<const SpriteRenderer*>(r)) {
            items.push_back({Item::Kind::Sprite, r->sortingOrder, distance(*r), r});
        } else if (dynamic_cast<const TrailRenderer*>(r)) {
            items.push_back({Item::Kind::Trail, r->sortingOrder, distance(*r), r});
        }
    }
    // Near to far, so that the depth test spares the fragments of what is hidden.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // Opaque meshes are closed or seen from one side only, so the faces turned away are never
    // seen: culled. A front face is the one (b - a) x (c - a) points out of (Mesh.h), which the
    // camera's view shows clockwise. Transparent meshes, sprites and particles stay two-sided.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Meshes that can be merged are only gathered here; DrawMeshBatch draws them after those that
    // needed a draw of their own.
    for (const Item& item : opaque) DrawMesh(*static_cast<const MeshRenderer*>(item.object), true);
    DrawMeshBatch();
    glDisable(GL_CULL_FACE);
    // The sky after the opaque world, on the far plane behind it: only the pixels it shows are shaded.
    if (first && sky) DrawSky(v, top, middle, bottom);
    // Particles, labels and canvas graphics have no sorting order here and take 0, so at a like
    // distance a sprite of order 1 is drawn over them.
    for (const ParticleSystem* p : frame.particleSystems)
        items.push_back({Item::Kind::Particles, 0, distance(*p), p});
    for (Text* label : worldLabels_) items.push_back({Item::Kind::Label, 0, distance(*label), label});
    for (Graphic* g : worldCanvasGraphics_) items.push_back({Item::Kind::WorldGraphic, 0, distance(*g), g});
    SortBackToFront(items);

    glEnable(GL_BLEND);
    // See-through things are still hidden by the opaque world, but write no depth, so that they do
    // not cut holes in what is drawn after them.
    glDepthMask(GL_FALSE);
    // Shadows come before the sorted items, so that sprites and glass standing on them are drawn
    // over them.
    if (quality_.blobShadows) DrawShadows(v, frame);
    // Everything but a mesh joins the sprite batches, which keep their order, so that a run of
    // coins, labels or particles of one picture is one draw; a mesh between them draws them first.
    for (const Item& item : items) {
        if (item.kind == Item::Kind::Mesh) FlushSprites(v.viewProj, v.position, true, true);
        DrawItem(v, item);
    }
    // Draws the batches left after the last mesh; otherwise they would leak into the next camera
    // or the canvases.
    FlushSprites(v.viewProj, v.position, true, true);
    glDepthMask(GL_TRUE);
}

// Fills the pixels the opaque world left open with one large triangle. Depth must pass on
// equality, as the sky lies on the far plane, where the cleared depth is.
void GlRenderBackend::DrawSky(const View& v, const Color& top, const Color& middle, const Color& bottom) {
    if (!sky_.valid()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    sky_.Use();
    // The view without its translation: the sky is infinitely far.
    Matrix4x4 view = v.view;
    // The last column of the view matrix holds its translation.
    view[3] = Vector4{0, 0, 0, 1};
    sky_.Set("u_inverseViewProj", glm::inverse(v.projection * view));
    sky_.Set("u_topColor", top);
    sky_.Set("u_middleColor", middle);
    sky_.Set("u_bottomColor", bottom);
    sky_.Set("u_skyBlend", Vector2{GlShaders::kSkyRise, GlShaders::kSkyFall});
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glDepthMask(GL_TRUE);
}

// Sets what all meshes of a camera share. Uniforms stay with their program, so both programs need
// the values; what changes from mesh to mesh is set in DrawMesh and DrawMeshBatch.
void GlRenderBackend::SetWorldUniforms(const View& v) {
    viewProj_ = v.viewProj;
    const Color ambient = RenderSettings::ambientLight;
    // The body's first, so that the plain program is the one in use after.
    for (GlProgram* p : {&body_, &world_}) {
        if (!p->valid()) continue;
        p->Use();
        p->Set("u_viewProj", v.viewProj);
        p->Set("u_cameraPosition", v.position);
        p->Set("u_lightDirection", lightDirection_);
        p->Set("u_lightColor", Vector3{lightColor_.r, lightColor_.g, lightColor_.b});
        p->Set("u_ambient", Vector3{ambient.r, ambient.g, ambient.b});
        p->Set("u_fogColor", fog_);
        p->Set("u_fogRange", fogRange_);
    }
}

// Finds the mesh, resolves its material, drops it if it cannot be seen, and then either hands it
// to the batch or draws it at once. With batch set, the draw may thus happen only in
// DrawMeshBatch.
void GlRenderBackend::DrawMesh(const MeshRenderer& renderer, bool batch) {
    if (!world_.valid()) return;
    const GameObject& object = renderer.gameObject();
    const Mesh* mesh = nullptr;
    std::weak_ptr<const void> life;
    // A filter's mesh goes before a spline's ribbon. The life token travels with the mesh so that
    // the cache can tell a new mesh at an old address from the one it uploaded.
    if (const MeshFilter* filter = object.GetComponent<MeshFilter>(); filter && filter->sharedMesh) {
        mesh = filter->sharedMesh.get();
        life = filter->sharedMesh;
    } else if (SplineMesh* ribbon = object.GetComponent<SplineMesh>()) {
        mesh = &ribbon->mesh();
        life = ribbon->LifeToken();
    }
    if (!mesh) return;
    // Comes before the visibility tests because the bounds they need are kept in the cache's
    // entry.
    const GlMeshCache::Entry* gpu = meshes_.Get(*mesh, std::move(life), frameNumber_);
    if (!gpu) return;

    const Material* m = renderer.sharedMaterial().get();
    const bool layered = m && IsLayered(*m);
    const Color base = m ? ColorOr(*m, Material::kMainColor, Color::white) : Color::white;
    // Two layers are tinted by the base colour over both; one layer is the base colour itself.
    const Color colorA = layered ? LayerAColor(*m) : base;
    // A missing second colour repeats the first, so that the transition then changes only the
    // texture.
    const Color colorB = layered ? ColorOr(*m, kColorB, colorA) : base;
    // For a plain material the base colour is already in colorA; passing it as the tint too would
    // multiply it twice.
    const Color tint = layered ? base : Color::white;
    const GlTextures::Texture* textureA = nullptr;
    const GlTextures::Texture* textureB = nullptr;
    if (m) {
        textureA = textures_.Find(m->GetTexture(layered ? kTextureA : Material::kMainTexture), true);
        if (layered) textureB = textures_.Find(m->GetTexture(kTextureB), true);
    }
    // Without a sweep of its own, layer B runs from the mesh's front (largest z) to its back.
    Vector2 sweep{gpu->boundsMax.z, gpu->boundsMin.z};
    if (m && m->HasProperty(kSweepStart) && m->HasProperty(kSweepEnd))
        sweep = {m->GetFloat(kSweepStart), m->GetFloat(kSweepEnd)};
    const Color emission = m ? ColorOr(*m, kEmission, Color::clear) : Color::clear;

    const Matrix4x4 model = renderer.transform().localToWorldMatrix();
    // The bounds are in the mesh's own space, so the box is tested through the model matrix as
    // well.
    if (ClipBounds::Outside(viewProj_ * model, gpu->boundsMin, gpu->boundsMax)) return;
    if (ClipBounds::LostInFog(fogView_, model, gpu->boundsMin, gpu->boundsMax)) {
        ++stats_.lostInFog;
        return;
    }
    const bool lit = !(m && Contains(m->shader, "Unlit"));
    const GLuint texture = (textureA ? *textureA : textures_.White()).id;
    // Only plain opaque meshes are merged, as the batch knows nothing of a second layer. Add
    // refuses a mesh that keeps no copy of its vertices, and that one goes on to a draw of its
    // own.
    if (batch && !layered &&
        meshBatch_.Add(*gpu, model, base, {texture, lit, Vector3{emission.r, emission.g, emission.b}}))
        return;
    GlProgram& program = layered ? body_ : world_;
    if (!program.valid()) return;
    program.Use();
    program.Set("u_model", model);
    program.Set("u_normalMatrix", glm::transpose(glm::inverse(model)));
    program.Set("u_tint", tint);
    program.Set("u_colorA", colorA);
    program.Set("u_lit", lit ? 1.0f : 0.0f);
    program.Set("u_emission", Vector3{emission.r, emission.g, emission.b});
    if (layered) {
        program.Set("u_colorB", colorB);
        program.Set("u_transition", m->GetFloat(kTransition));
        program.Set("u_sweep", sweep);
    }
    glActiveTexture(GL_TEXTURE1);
    // White stands in for a missing texture, as multiplying by it changes nothing. Unit 0 is made
    // active again right after.
    glBindTexture(GL_TEXTURE_2D, (textureB ? *textureB : textures_.White()).id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(gpu->vao);
    // A mirrored model turns its faces over.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    // Mirroring reverses the winding on screen: with the usual setting the opaque pass would cull
    // the faces turned to the camera. It is put back after the draw, since the other meshes count
    // on it.
    if (mirrored) glFrontFace(GL_CCW);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    if (mirrored) glFrontFace(GL_CW);
    ++stats_.drawCalls;
    stats_.triangles += gpu->indexCount / 3;
}

// Draws the runs that DrawMesh gathered for this camera, one draw for each, and empties the list
// for the next camera.
void GlRenderBackend::DrawMeshBatch() {
    if (world_.valid()) {
        // The batch is in world space with its base colour in the vertices.
        world_.Use();
        // DrawMesh has left its last mesh's values in this program; identity matrices and white
        // keep them from being applied to the merged vertices.
        world_.Set("u_model", Matrix4x4(1.0f));
        world_.Set("u_normalMatrix", Matrix4x4(1.0f));
        world_.Set("u_tint", Color::white);
        world_.Set("u_colorA", Color::white);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures_.White().id);
        glActiveTexture(GL_TEXTURE0);
        for (GlMeshBatch::Run* run : meshBatch_.runs()) {
            if (run->parts.empty()) continue;
            world_.Set("u_lit", run->key.lit ? 1.0f : 0.0f);
            world_.Set("u_emission", run->key.emission);
            glBindTexture(GL_TEXTURE_2D, run->key.texture);
            // Binds the run's vertex array, after merging and uploading its parts if they changed.
            const GLsizei count = meshBatch_.Bind(*run);
            if (count == 0) continue;
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
            stats_.triangles += count / 3;
        }
    }
    // The runs' parts point into the mesh cache, so they are used up here, before Render lets the
    // cache free entries at the end of the frame.
    meshBatch_.Clear();
}

// Collects all the blob shadows as flat quads in one list and draws them in a single call with the
// soft puff texture.
void GlRenderBackend::DrawShadows(const View& v, const RenderFrame& frame) {
    std::vector<SpriteVertex> vertices;
    for (const Renderer* r : frame.renderers) {
        const auto* shadow = dynamic_cast<const BlobShadow*>(r);
        if (!shadow || shadow->opacity <= 0.0f) continue;
        const Matrix4x4 m = shadow->transform().localToWorldMatrix();
        // The size's y is the extent along z. The quad lies 0.03 above the ground: with the
        // object's origin 0.5 above it, y is -0.47 in the object's space.
        const float x = shadow->size.x * 0.5f, z = shadow->size.y * 0.5f, y = 0.03f - shadow->groundOffset;
        const Color c{0, 0, 0, Mathf::Clamp01(shadow->opacity)};
        auto at = [&](float px, float pz, Vector2 uv) {
            return SpriteVertex{Vector3(m * Vector4(px, y, pz, 1.0f)), uv, c};
        };
        const SpriteVertex a = at(-x, -z, {0, 0}), b = at(-x, z, {0, 1}), d = at(x, z, {1, 1}),
                           e = at(x, -z, {1, 0});
        vertices.insert(vertices.end(), {a, b, d, a, d, e});
    }
    if (vertices.empty()) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the shadow towards the camera in depth only, so that it does not
    // flicker against the ground just below it.
    glPolygonOffset(-1.0f, -2.0f);
    DrawSpritesNow(vertices, textures_.Puff().id, v.viewProj, v.position, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Turns one sorted item into triangles in batches_, save for a mesh, which is drawn at once; that
// is why DrawCamera flushes the batches before each mesh.
void GlRenderBackend::DrawItem(const View& v, const Item& item) {
    switch (item.kind) {
        case Item::Kind::Mesh:
            SetWorldUniforms(v);
            DrawMesh(*static_cast<const MeshRenderer*>(item.object), false);
            break;
        case Item::Kind::Sprite: {
            const auto& s = *static_cast<const SpriteRenderer*>(item.object);
            if (s.sprite.empty()) break;
            const GlTextures::Texture* t = textures_.Find(s.sprite);
            // The size follows the picture: 200 x 100 pixels make 2 x 1 metres. A sprite whose
            // picture is not found is drawn as a white square one metre wide.
            const Vector2 size = t ? Vector2{static_cast<float>(t->width), static_cast<float>(t->height)} /
                                         kSpritePixelsPerUnit
                                   : Vector2{1.0f, 1.0f};
            // Pictures have v 0 at the top.
            Vector2 uvMin{s.flipX ? 1.0f : 0.0f, s.flipY ? 0.0f : 1.0f};
            Vector2 uvMax{s.flipX ? 0.0f : 1.0f, s.flipY ? 1.0f : 0.0f};
            std::vector<SpriteVertex> vertices;
            UiGeometry::AppendQuad(vertices, -size * 0.5f, size * 0.5f, uvMin, uvMax,
                                   s.transform().localToWorldMatrix(), s.color);
            AppendSprite(std::move(vertices), t);
            break;
        }
        case Item::Kind::Trail: {
            const auto& trail = *static_cast<const TrailRenderer*>(item.object);
            auto it = trails_.find(&trail);
            // BeginFrame made an entry for each trail of the frame; a trail without one has no
            // path to draw.
            if (it == trails_.end()) break;
            const Material* m = trail.sharedMaterial().get();
            const Color c =
                m ? ColorOr(*m, Material::kMainColor, Color::white) : Color{0.1f, 0.1f, 0.1f, 0.8f};
            std::vector<SpriteVertex> vertices;
            it->second.state.Build(vertices, trail, c, Time::time);
            const GlTextures::Texture* t =
                m ? textures_.Find(m->GetTexture(Material::kMainTexture), true) : nullptr;
            AppendSprite(std::move(vertices), t);
            break;
        }
        case Item::Kind::Particles:
            DrawParticles(v, *static_cast<const ParticleSystem*>(item.object));
            break;
        case Item::Kind::Label:
            // The label's own matrix is applied in AppendText, so the extra one is the identity.
            // Labels outside a canvas do not wrap.
            AppendText(*const_cast<Text*>(static_cast<const Text*>(item.object)), Matrix4x4(1.0f), false);
            break;
        case Item::Kind::WorldGraphic:
            AppendGraphic(*const_cast<Graphic*>(static_cast<const Graphic*>(item.object)), Matrix4x4(1.0f),
                          true);
            break;
    }
}

// Builds a quad for each particle that faces the camera: its corners are laid out along the view's
// right and up axes.
void GlRenderBackend::DrawParticles(const View& v, const ParticleSystem& system) {
    auto it = particles_.find(&system);
    if (it == particles_.end() || it->second.state.particles().empty()) return;
    // Particles simulated in world space are already where they belong; the others move with their
    // object. Only the centre goes through the matrix, so the object's scale does not change a
    // particle's size.
    const Matrix4x4 toWorld = system.worldSpace ? Matrix4x4(1.0f) : system.transform().localToWorldMatrix();
    std::vector<SpriteVertex> vertices;
    vertices.reserve(it->second.state.particles().size() * 6);
    for (const ParticleSimulation::Particle& p : it->second.state.particles()) {
        const Vector3 centre = Vector3(toWorld * Vector4(p.position, 1.0f));
        const float half = ParticleSimulation::SizeOf(p, system) * 0.5f;
        const Color c = ParticleSimulation::ColorOf(p, system);
        const Vector3 r = v.right * half, u = v.up * half;
        const SpriteVertex a{centre - r - u, {0, 0}, c}, b{centre - r + u, {0, 1}, c},
            d{centre + r + u, {1, 1}, c}, e{centre + r - u, {1, 0}, c};
        vertices.insert(vertices.end(), {a, b, d, a, d, e});
    }
    const GlTextures::Texture* t = system.sprite.empty() ? nullptr : textures_.Find(system.sprite);
    AppendSprite(std::move(vertices), t ? t : &textures_.Puff());
}

// Copies the offscreen world over the screen's part of the surface. The corners are given in clip
// space with an identity matrix, and the linear filter or not is the target texture's own matter.
void GlRenderBackend::PresentWorld(const RenderFrame& frame) {
    worldTarget_.Resolve();
    // The viewport is still the target's, which may be smaller than the screen.
    UseScreen(frame);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    std::vector<SpriteVertex> quad;
    UiGeometry::AppendQuad(quad, {-1, -1}, {1, 1}, {0, 0}, {1, 1}, Matrix4x4(1.0f), Color::white);
    DrawSpritesNow(quad, worldTarget_.texture(), Matrix4x4(1.0f), {0, 0, 0}, false);
}

// Builds the triangles of all screen canvases each frame, but avoids drawing them all again: an
// interface that matches the last frame's is drawn once into a layer, and from then on only the
// layer is drawn. So the first changed frame is drawn directly, the first still one fills the
// layer, and the ones after that reuse it.
void GlRenderBackend::DrawCanvases(const RenderFrame& frame) {
    if (!Scene::HasCurrent()) return;
    EventSystem* events = Scene::Current().FindSystem<EventSystem>();
    if (!events) return;
    // The interface is laid out in Screen's pixels, while the layer below is sized by the frame;
    // the tiles' coordinates from 0 to 1 join the two.
    const float w = static_cast<float>(std::max(Screen::width, 1)),
                h = static_cast<float>(std::max(Screen::height, 1));
    const Matrix4x4 ortho = glm::ortho(0.0f, w, 0.0f, h, -100000.0f, 100000.0f);
    // Every canvas's triangles in their order; one canvas's never merge with the next's draws,
    // as they drew when each canvas was flushed on its own.
    std::vector<Batch> draws;
    for (Canvas* canvas : events->ScreenCanvases()) {
        // Layout comes before the graphics are read, since their rectangles follow from it.
        canvas->UpdateLayout();
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->transform(), graphics);
        for (Graphic* g : graphics) AppendGraphic(*g, Matrix4x4(1.0f), true);
        // Taking the batches away after each canvas also keeps AppendSprite from merging the next
        // canvas's triangles into them.
        for (Batch& b : batches_) draws.push_back(std::move(b));
        batches_.clear();
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    auto drawAll = [&] {
        for (const Batch& b : draws)
            DrawSpritesNow(b.vertices, b.texture, ortho, {w * 0.5f, h * 0.5f, 0.0f}, false, b.shine);
    };
    // An interface that changed since the frame before (an animation, a counting label) is drawn
    // straight onto the screen, as it would be again next frame. One that stood still for a frame
    // is drawn once more, into its layer (its colours multiplied by their alpha), which then
    // stands in for it until something in it changes: a triangle, a picture or a shine.
    const bool still = SameDraws(draws, uiDrawn_);
    if (!still) uiLayerValid_ = false;
    const int width = std::max(frame.width, 1), height = std::max(frame.height, 1);
    if (still && !uiLayerValid_ && !uiLayerFailed_) {
        if (uiLayer_.Ensure(width, height, 1)) {
            // The screen's scissor would cut the layer, and its clear too.
            glDisable(GL_SCISSOR_TEST);
            uiLayer_.Bind();
            // Clear to fully transparent, so that alpha ends up as how much of each pixel the
            // interface covers.
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            drawAll();
            uiLayer_.Resolve();
            uiLayerValid_ = true;
            uiLayerSize_ = {width, height};
            uiTiles_ = CoveredTiles(draws, w, h);
            stats_.interface = Stats::Interface::Layer;
        } else {
            uiLayerFailed_ = true;
            Debug::LogWarning("render: no offscreen target; drawing the interface every frame");
        }
        // Needed after a failed attempt as well: the scissor, and the viewport once the layer was
        // bound, have to be the screen's again.
        UseScreen(frame);
    }
    // A layer of another size no longer fits the frame. The interface is then drawn directly, and
    // a new layer is made at the next still frame.
    if (!uiLayerValid_ || uiLayerSize_ != glm::ivec2{width, height}) {
        drawAll();
        uiLayerValid_ = false;
        // A layer filled in this frame has already set the counter and keeps it.
        if (stats_.interface == Stats::Interface::Kept) stats_.interface = Stats::Interface::Direct;
        uiDrawn_ = std::move(draws);
        glDepthMask(GL_TRUE);
        return;
    }
    // The layer over the tiles the interface covers only.
    if (!uiTiles_.empty()) {
        // The layer's colours are already multiplied by their alpha. White at alpha 0.5 is stored
        // as 0.5 and must be added as it is; the usual factor would halve it again to 0.25.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawSpritesNow(uiTiles_, uiLayer_.texture(), ortho, {w * 0.5f, h * 0.5f, 0.0f}, false);
        // The usual factors go back, since only BeginFrame sets them.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    uiDrawn_ = std::move(draws);
    glDepthMask(GL_TRUE);
}

// Finds which 32-pixel tiles the triangles touch and returns quads over just those, so that laying
// the layer over the screen does not blend its empty parts.
std::vector<SpriteVertex> GlRenderBackend::CoveredTiles(const std::vector<Batch>& draws, float w, float h) {
    constexpr float kTile = 32.0f;
    // Rounded up, so that a partial tile at the edge counts: a width of 100 gives 4 columns.
    const int columns = static_cast<int>(std::ceil(w / kTile)), rows = static_cast<int>(std::ceil(h / kTile));
    std::vector<bool> covered(static_cast<size_t>(columns) * static_cast<size_t>(rows), false);
    auto tile = [](float v, int count) {
        // Keeps the edge inside the grid: at a width of 1280, v = 1280 falls in column 40 and is
        // held to 39.
        return std::clamp(static_cast<int>(std::floor(v / kTile)), 0, count - 1);
    };
    for (const Batch& b : draws)
        for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
            const Vector3 &p = b.vertices[i].position, &q = b.vertices[i + 1].position,
                          &r = b.vertices[i + 2].position;
            const float x0 = std::min({p.x, q.x, r.x}), x1 = std::max({p.x, q.x, r.x});
            const float y0 = std::min({p.y, q.y, r.y}), y1 = std::max({p.y, q.y, r.y});
            // Must come before the clamp in tile, which would otherwise mark an edge tile for a
            // triangle that is off the screen.
            if (x1 < 0 || y1 < 0 || x0 > w || y0 > h) continue;
            // Marks the triangle's whole bounding box. A slanted one may mark tiles it misses,
            // which costs a little blending but never leaves a part out.
            for (int y = tile(y0, rows); y <= tile(y1, rows); ++y)
                for (int x = tile(x0, columns); x <= tile(x1, columns); ++x)
                    covered[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)] =
                        true;
        }
    // A quad for each run of covered tiles along a row.
    std::vector<SpriteVertex> quads;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns;) {
            if (!covered[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < columns &&
                   covered[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(end)])
                ++end;
            const Vector2 lo{static_cast<float>(x) * kTile, static_cast<float>(y) * kTile};
            // The last tile is cut at the screen's edge. Covered columns 2 to 4 in row 1 give a
            // quad from (64, 32) to (160, 64).
            const Vector2 hi{std::min(static_cast<float>(end) * kTile, w), std::min(lo.y + kTile, h)};
            UiGeometry::AppendQuad(quads, lo, hi, {lo.x / w, lo.y / h}, {hi.x / w, hi.y / h}, Matrix4x4(1.0f),
                                   Color::white);
            x = end;
        }
    return quads;
}

// Sends a label to AppendText and turns an image into triangles; a graphic of another kind, or one
// without a rectangle, adds nothing.
void GlRenderBackend::AppendGraphic(Graphic& g, const Matrix4x4& extra, bool wrap) {
    if (auto* text = dynamic_cast<Text*>(&g)) {
        AppendText(*text, extra, wrap);
        return;
    }
    auto* image = dynamic_cast<Image*>(&g);
    const RectTransform* rect = g.rectTransform();
    if (!image || !rect) return;
    Color c = g.color;
    c.a = g.EffectiveAlpha();
    if (c.a <= 0.002f) return;
    // Only the graphic a control names as its target is dimmed, and its alpha is left alone.
    for (const Selectable* s : g.gameObject().GetComponents<Selectable>())
        if (s->targetGraphic.Get() == &g && !s->IsInteractable()) {
            c.r *= kDisabledTint;
            c.g *= kDisabledTint;
            c.b *= kDisabledTint;
        }
    const Material* m = image->material.get();
    const bool shines = m && m->HasProperty(kShineLocation);
    // The shine band is laid over the picture's own 0 to 1 coordinates: such a picture keeps
    // its own texture.
    const GlTextures::Texture* t = image->sprite.empty() ? nullptr
                                   : shines              ? textures_.Find(image->sprite)
                                                         : textures_.FindInterface(image->sprite);
    UiGeometry::ImageShape shape;
    shape.type = image->type;
    shape.fillMethod = image->fillMethod;
    shape.fillOrigin = image->fillOrigin;
    shape.fillAmount = image->fillAmount();
    // Without a picture the shape keeps its default size and border.
    if (t) {
        shape.imageSize = {static_cast<float>(t->width), static_cast<float>(t->height)};
        shape.border = t->border;
    }
    std::vector<SpriteVertex> vertices;
    UiGeometry::AppendImage(vertices, rect->rect(), shape, g.transform().localToWorldMatrix() * extra, c);
    std::vector<SpriteVertex> band;
    // Copied now, because the next call takes the vertices away and may rewrite their texture
    // coordinates.
    if (shines) band = vertices;
    AppendSprite(std::move(vertices), t ? t : shines ? &textures_.White() : &textures_.InterfaceWhite());
    if (!shines) return;
    // The band again over the same triangles, with the picture's alpha as its shape.
    Shine shine;
    // The last component, 1, marks the batch as a shine, which AppendSprite tests to keep it apart
    // from plain triangles.
    shine.band = {m->GetFloat(kShineLocation), m->GetFloat(kShineWidth),
                  Mathf::Clamp01(m->GetFloat(kShinePower)), 1.0f};
    shine.color = ColorOr(*m, kShineColor, Color::white);
    // The band fades with its image: a shine alpha of 0.8 on an image at 0.5 gives 0.4.
    shine.color.a *= c.a;
    AppendSprite(std::move(band), t ? t : &textures_.White(), shine);
}

// Lays the text out, then adds its rim, glyphs and inline sprites. Glyphs are gathered in one list
// as long as possible, since each switch between the font's texture and a sprite's starts another
// batch.
void GlRenderBackend::AppendText(Text& text, const Matrix4x4& extra, bool wrap) {
    const RectTransform* rect = text.rectTransform();
    const FontAtlas* font = assets_.font.get();
    if (!rect || text.text.empty() || !font || !font->loaded()) return;
    Color c = text.color;
    c.a = text.EffectiveAlpha();
    if (c.a <= 0.002f) return;
    const Rect r = rect->rect();
    const TextLayout layout = font->Layout(text.text, FontAtlas::LabelSettings(text, r, wrap));
    // Layout space is centred on the label's box.
    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const Matrix4x4 m = text.transform().localToWorldMatrix() * extra;
    std::vector<SpriteVertex> glyphs;
    const GlTextures::Texture& atlas = textures_.Font();
    if (text.outlineWidth > 0.0f && text.outlineColor.a > 0.0f) {
        // Eight copies around the glyphs, under them.
        Color rim = text.outlineColor;
        rim.a *= c.a;
        // The diagonal copies use w times 0.7071 on each axis, so that all eight lie at the same
        // distance: a width of 2 gives offsets of about 1.41, which are 2 away.
        const float w = text.outlineWidth, d = w * 0.7071f;
        for (const Vector2 o : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}, Vector2{d, d},
                                Vector2{-d, d}, Vector2{d, -d}, Vector2{-d, -d}})
            for (const TextQuad& q : layout.quads)
                if (q.spriteIndex < 0)
                    UiGeometry::AppendQuad(glyphs, centre + o + q.min, centre + o + q.max,
                                           {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, m, rim);
    }
    // Negative indices are glyphs. Their v coordinates are swapped because the atlas, like the
    // pictures, has v 0 at the top.
    for (const TextQuad& q : layout.quads) {
        if (q.spriteIndex < 0) {
            UiGeometry::AppendQuad(glyphs, centre + q.min, centre + q.max, {q.uvMin.x, q.uvMax.y},
                                   {q.uvMax.x, q.uvMin.y}, m, c);
            continue;
        }
        const std::string_view name =
            assets_.sprites ? assets_.sprites->InlineSprite(q.spriteIndex) : std::string_view{};
        // Without a sprite registry, or with an index that has no name, the icon is left out and
        // its space stays empty.
        if (name.empty()) continue;
        const GlTextures::Texture* t = textures_.FindInterface(name);
        std::vector<SpriteVertex> icon;
        // An inline sprite keeps its own colours and takes only the label's alpha.
        UiGeometry::AppendQuad(icon, centre + q.min, centre + q.max, {0, 1}, {1, 0}, m, Color{1, 1, 1, c.a});
        // The glyphs so far go first, so that the order of the text is kept. The list is cleared
        // after the move because a moved-from vector has no promised content.
        if (!glyphs.empty()) AppendSprite(std::move(glyphs), &atlas);
        glyphs.clear();
        AppendSprite(std::move(icon), t);
    }
    if (!glyphs.empty()) AppendSprite(std::move(glyphs), &atlas);
}

// Adds triangles to the last batch if they can share its draw, else starts a new one. It looks
// only at the last batch, since joining an earlier one would change what lies over what.
void GlRenderBackend::AppendSprite(std::vector<SpriteVertex>&& vertices, const GlTextures::Texture* texture,
                                   const Shine& shine) {
    if (vertices.empty()) return;
    const GLuint id = texture ? texture->id : textures_.White().id;
    // A picture that is part of a larger texture has its 0 to 1 coordinates moved into its own
    // part of it.
    if (texture && texture->uvRect != Vector4{0, 0, 1, 1})
        for (SpriteVertex& v : vertices) v.uv = texture->Map(v.uv);
    const bool plain = shine.band.w <= 0.5f;
    // A shine never merges, neither with plain triangles nor with another shine, because its band
    // and colour are uniforms of the whole draw.
    if (batches_.empty() || batches_.back().texture != id || !plain || batches_.back().shine.band.w > 0.5f) {
        batches_.push_back({id, std::move(vertices), shine});
        return;
    }
    auto& into = batches_.back().vertices;
    into.insert(into.end(), vertices.begin(), vertices.end());
}

// Draws the world's batches in the order they were added and empties the list. The canvases do not
// use it: they take the batches and draw them on their own.
void GlRenderBackend::FlushSprites(const Matrix4x4& viewProj, const Vector3& cameraPosition, bool fog,
                                   bool depthTest) {
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    for (const Batch& b : batches_)
        DrawSpritesNow(b.vertices, b.texture, viewProj, cameraPosition, fog, b.shine);
    batches_.clear();
}

// The one place where sprite triangles reach the GPU, one draw for each call. It leaves blending,
// depth and culling as the caller set them.
void GlRenderBackend::DrawSpritesNow(const std::vector<SpriteVertex>& vertices, GLuint texture,
                                     const Matrix4x4& viewProj, const Vector3& cameraPosition, bool fog,
                                     const Shine& shine) {
    if (vertices.empty() || !sprite_.valid()) return;
    sprite_.Use();
    // Set on every draw, even when empty: a uniform keeps its value, and the last shine would
    // otherwise show on plain sprites.
    sprite_.Set("u_shine", shine.band);
    sprite_.Set("u_shineColor", shine.color);
    sprite_.Set("u_viewProj", viewProj);
    sprite_.Set("u_cameraPosition", cameraPosition);
    // A zero colour has a zero fourth component, which turns the fog off for the interface and the
    // presented world.
    sprite_.Set("u_fogColor", fog ? fog_ : Vector4{0, 0, 0, 0});
    sprite_.Set("u_fogRange", fogRange_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    // All sprite draws share this buffer. Giving it new storage each time lets the driver keep the
    // old data for draws still under way.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(vertices.size() / 3);
}

}  // namespace engine
