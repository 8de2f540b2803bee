#pragma once
// Draws the scene with OpenGL ES 3.0 (natively) or WebGL2 (in the browser), one code path.
// It needs the host's GL context current for its whole life, from construction on.
//
// Each frame, for each camera by depth: opaque meshes near to far (small ones merged into one
// draw by GlMeshBatch), the sky behind them (RenderSettings::skybox, else the first camera's
// background colour), then blob shadows, then everything transparent from far to near
// (transparent meshes, sprites, trails, particles, world labels and world-space canvases; things
// within a metre of each other, as the parts of one gate, by sortingOrder and labels last); then
// the screen-space canvases by sortingOrder, each in its own drawing order. A mesh whose bounds
// lie wholly outside the camera's view is not drawn, nor one the first camera sees lost in the fog
// in front of its sky (ClipBounds::LostInFog): drawn, it would not change a pixel.
//
// Materials, by the shader name and the properties they hold:
// - "Lit" (and any other name): "_BaseColor" (white when missing) x vertex colour x texel of
//   "_BaseMap" (a picture's name, or "whiteTexture"), lit; "_EmissionColor" adds light of its
//   own (lamps).
// - A shader whose name contains "Unlit" ignores the light.
// - "CarBody" (also "Body", or any material holding "_Transition"), the body and windows:
//   "_BaseColor" x vertex colour x mix(A, B, w), A = texel of "_TextureA" x "_ColorA", B =
//   texel of "_TextureB" x "_ColorB", w = clamp((_Transition - 0.9 s) / 0.1, 0, 1) where s runs
//   0 to 1 from local z "_SweepStart" (the nose) to "_SweepEnd" (the tail), or from the mesh's
//   front to its back without them. B covers everything from _Transition 1 on, so that paint
//   (to 1) and coating (to 1.1) both end without a jump.
// - An interface Image's own material with "_ShineLocation": a second pass over the picture draws
//   a slanted band of "_ShineColor" x "_ShinePower", "_ShineWidth" wide, in the picture's shape.
// - Transparent: "_Surface" 1, a shader whose name contains "Transparent", or an alpha below 1.
// The frame's RenderQuality: below a render scale of 1, or with multisampling, the cameras draw
// into an offscreen picture of that size and samples, stretched over the screen before the
// canvases; without blob shadows none are drawn; particle systems emit their particle rate's
// share. A device that cannot make the picture draws straight to the screen (logged once).
//
// A frame whose placement puts the screen in a part of a larger surface fills the rest with a
// quiet backdrop and draws the screen in its rectangle only (viewport and scissor).
//
// Lighting: the first directional light (a soft default from above without one) plus
// RenderSettings::ambientLight; fog as RenderSettings says. Point and spot lights are ignored.
//
// Meshes come from the object's MeshFilter, or from a SplineMesh on it. A Text that is under no
// canvas is a world label, laid out in its object's local units (a font size of 96 at a scale
// of 0.01 is about a metre tall), neither wrapped nor shrunk. Screen-space labels wrap at their
// rectangle's width and shrink to fit it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/ClipBounds.h"
#include "engine/render/gl/GlMeshBatch.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/ParticleSimulation.h"
#include "engine/render/gl/RenderAssets.h"
#include "engine/render/gl/TrailPath.h"
#include "engine/render/gl/UiGeometry.h"

namespace engine {

class Camera;
class Graphic;
class Image;
class Material;
class MeshRenderer;
class Text;
class Transform;

// A shine band over interface triangles: location, width, power, on (see Image::material).
struct SpriteShine {
    Vector4 band{0, 0, 0, 0};
    Color color = Color::white;
};

class GlRenderBackend final : public RenderBackend {
public:
    explicit GlRenderBackend(RenderAssets assets = {});
    ~GlRenderBackend() override;

    void SetAssets(RenderAssets assets);
    const RenderAssets& assets() const { return assets_; }

    void Render(const RenderFrame& frame) override;

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        // Meshes in view but left out, lost in the fog (ClipBounds::LostInFog).
        int lostInFog = 0;
        // How the interface was drawn: its layer reused, straight onto the screen (it changed
        // since the frame before), or into its layer (it stood still for a frame).
        enum class Interface { Kept, Direct, Layer };
        Interface interface = Interface::Kept;
    };
    const Stats& lastFrame() const { return stats_; }
    // False when a shader did not build (logged); the backend then draws only what it can.
    bool ready() const { return world_.valid() && body_.valid() && sky_.valid() && sprite_.valid(); }

    // Something transparent in the world, drawn back to front.
    struct Item {
        enum class Kind { Mesh, Sprite, Trail, Particles, Label, WorldGraphic };
        Kind kind;
        int order = 0;
        float distance = 0.0f;  // metres from the camera
        const void* object = nullptr;
    };
    // Far to near; things within kSortCluster metres of each other (the parts of one gate) by
    // sortingOrder instead, and labels over pictures of the same order. So a far gate's icon
    // never draws over a near gate's panel, and an icon always over its own panel.
    static constexpr float kSortCluster = 1.0f;
    static void SortBackToFront(std::vector<Item>& items);

private:
    struct View {
        const Camera* camera = nullptr;
        Matrix4x4 view{1.0f}, projection{1.0f}, viewProj{1.0f};
        Vector3 position{0, 0, 0};
        Vector3 right{1, 0, 0}, up{0, 1, 0};
        Color horizon = Color::white;
    };
    template <class State>
    struct Kept {
        State state;
        std::weak_ptr<char> life;
        long long seen = 0;
    };

    void BeginFrame(const RenderFrame& frame);
    // Draws to the surface again, in the screen's rectangle.
    void UseScreen(const RenderFrame& frame);
    void CollectWorldGraphics();
    void DrawCamera(const RenderFrame& frame, const Camera& camera, bool first);
    void DrawSky(const View& view, const Color& top, const Color& middle, const Color& bottom);
    void SetWorldUniforms(const View& view);
    // batch: an opaque mesh may join meshBatch_, drawn by DrawMeshBatch after the others.
    void DrawMesh(const MeshRenderer& renderer, bool batch);
    void DrawMeshBatch();
    void DrawShadows(const View& view, const RenderFrame& frame);
    void DrawItem(const View& view, const Item& item);
    void DrawParticles(const View& view, const class ParticleSystem& system);
    // Into the interface's layer when something in it changed; then the layer over the screen.
    void DrawCanvases(const RenderFrame& frame);
    // The world target stretched over the whole screen.
    void PresentWorld(const RenderFrame& frame);
    // extra: applied before the graphic's own matrix (a world label's unit).
    void AppendGraphic(Graphic& graphic, const Matrix4x4& extra, bool wrap);
    void AppendText(Text& text, const Matrix4x4& extra, bool wrap);
    using Shine = SpriteShine;
    void AppendSprite(std::vector<SpriteVertex>&& vertices, const GlTextures::Texture* texture,
                      const Shine& shine = {});
    void FlushSprites(const Matrix4x4& viewProj, const Vector3& cameraPosition, bool fog, bool depthTest);
    void DrawSpritesNow(const std::vector<SpriteVertex>& vertices, GLuint texture, const Matrix4x4& viewProj,
                        const Vector3& cameraPosition, bool fog, const Shine& shine = {});

    RenderAssets assets_;
    GlProgram world_, body_, sky_, sprite_;
    GlMeshCache meshes_;
    GlMeshBatch meshBatch_;
    GlTextures textures_;
    GLuint skyVao_ = 0, skyBuffer_ = 0;
    GLuint spriteVao_ = 0, spriteBuffer_ = 0;
    long long frameNumber_ = 0;
    RenderQuality quality_;
    GlRenderTarget worldTarget_;
    bool worldTargetFailed_ = false;
    Stats stats_;
    // The view meshes are drawn and culled in (SetWorldUniforms).
    Matrix4x4 viewProj_{1.0f};
    Vector3 lightDirection_{0, -1, 0};
    Color lightColor_ = Color::white;
    Vector4 fog_{0, 0, 0, 0};
    Vector2 fogRange_{0, 1};
    ClipBounds::FogView fogView_;

    // Batches of interface triangles, one per run of the same texture.
    struct Batch {
        GLuint texture = 0;
        std::vector<SpriteVertex> vertices;
        Shine shine;
    };
    std::vector<Batch> batches_;
    static bool SameDraws(const std::vector<Batch>& a, const std::vector<Batch>& b);
    // Quads over the 32-pixel tiles that the draws' triangles reach, on a w x h screen, with the
    // screen's texture coordinates.
    static std::vector<SpriteVertex> CoveredTiles(const std::vector<Batch>& draws, float w, float h);
    // The interface as drawn last frame; its layer, valid while uiDrawn_ is what it holds, and the
    // quads the layer is laid over the screen with.
    GlRenderTarget uiLayer_;
    bool uiLayerFailed_ = false, uiLayerValid_ = false;
    glm::ivec2 uiLayerSize_{0, 0};
    std::vector<Batch> uiDrawn_;
    std::vector<SpriteVertex> uiTiles_;
    std::vector<Text*> worldLabels_;
    std::vector<Graphic*> worldCanvasGraphics_;

    std::unordered_map<const void*, Kept<ParticleSimulation>> particles_;
    std::unordered_map<const void*, Kept<TrailPath>> trails_;
};

}  // namespace engine
