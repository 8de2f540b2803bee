/*
 * Draws triangle meshes into a bitmap with a small software rasteriser. RenderPicture sets up a
 * view, projects each triangle to a grid finer than the picture, and resolves the samples to
 * pixels at the end. Each material is first reduced to a Surface, and vertices are carried in
 * world space so that culling, near clipping and shading share the same data. Opaque surfaces must
 * be drawn before blended ones, because only they write the depth buffer that both test against.
 * Colours stay premultiplied by alpha until the resolve.
 */
#include "engine/render/assets/ModelPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/assets/ShapeCanvas.h"
#include "engine/render/assets/SpriteLibrary.h"

namespace engine {
namespace {

// What the rasteriser needs of a material. The texture is borrowed from the sprite library, which
// must outlive the surface; null means the tint and vertex colour are used alone.
struct Surface {
    Color tint = Color::white;
    const Bitmap* texture = nullptr;
    bool lit = true;
    bool blended = false;
};

// A null material gives the defaults: white, lit and opaque. A colour the material does not set
// counts as white, so it leaves the product unchanged, and a texture is null when there is no
// library, property or sprite for it.
Surface SurfaceOf(const Material* m, const SpriteLibrary* textures) {
    Surface s;
    if (!m) return s;
    const auto color = [&](std::string_view p) { return m->HasProperty(p) ? m->GetColor(p) : Color::white; };
    const auto texture = [&](std::string_view p) -> const Bitmap* {
        if (!textures || !m->HasProperty(p)) return nullptr;
        const Sprite* sprite = textures->Find(m->GetTexture(p));
        return sprite ? &sprite->image : nullptr;
    };
    Color c = color(Material::kMainColor);
    // Only layer A is read, which is how the shader looks with _Transition at 0: the mix weight is
    // then 0 everywhere. The second layer and the sweep have no effect on a picture.
    if (m->shader == ModelShader::kCarBody) {
        const Color a = color(ModelShader::kColorA);
        c = {c.r * a.r, c.g * a.g, c.b * a.b, c.a * a.a};
        s.texture = texture(ModelShader::kTextureA);
    } else {
        s.texture = texture(Material::kMainTexture);
    }
    s.tint = c;
    s.lit = m->shader != ModelShader::kUnlit;
    s.blended = m->HasProperty(ModelShader::kSurface) && m->GetFloat(ModelShader::kSurface) >= 0.5f;
    return s;
}

// Nearest texel, with the texture repeating in both directions. Subtracting the floor wraps
// negative coordinates too: u = -0.25 becomes 0.75, which is column 3 of a texture 4 wide. The
// clamp catches a tiny negative u, whose wrapped value can round to exactly 1 and would index one
// past the last column.
Color Sample(const Bitmap& image, Vector2 uv) {
    const float u = uv.x - std::floor(uv.x), v = uv.y - std::floor(uv.y);
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(image.width)), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(image.height)), 0, image.height - 1);
    const uint8_t* p = image.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

struct Vertex {
    Vector3 world;
    Vector3 normal;
    Vector2 uv;
    Color color;
};

// Used for the corners that near clipping creates. The blended normal is not of unit length; the
// rasteriser normalises after interpolating, so that does no harm.
Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {a.world + (b.world - a.world) * t, a.normal + (b.normal - a.normal) * t, a.uv + (b.uv - a.uv) * t,
            Color::LerpUnclamped(a.color, b.color, t)};
}

Color Scale(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Distance in front of the eye, along the view, at which triangles are cut. It keeps the
// perspective divide by z away from zero and from negative depths.
constexpr float kNear = 0.1f;

}  // namespace

Bitmap RenderPicture(const std::vector<ModelLibrary::FlatPiece>& pieces, const PictureSettings& settings,
                     const SpriteLibrary* textures) {
    // At least one sample per pixel side. W and H below count samples, not pixels, and so do all
    // screen positions until the resolve.
    const int kSupersample = std::max(1, settings.supersample);
    const int W = settings.width * kSupersample, H = settings.height * kSupersample;
    const float yaw = settings.yaw * Mathf::Deg2Rad, pitch = settings.pitch * Mathf::Deg2Rad;
    // Unit vector from the model to the viewer. Yaw 0 and pitch 0 give (0, 0, 1), in front of the
    // model; yaw 90 gives (1, 0, 0).
    const Vector3 toEye{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    const bool perspective = settings.perspective;
    const Vector3 forward = perspective ? glm::normalize(settings.target - settings.eye) : -toEye;
    // Built from the world's y axis, so the view direction must not be vertical: the cross product
    // would be zero and have no direction.
    const Vector3 right = glm::normalize(glm::cross(Vector3{0, 1, 0}, forward));
    const Vector3 up = glm::cross(forward, right);
    const Vector3 light = glm::normalize(settings.lightDirection);

    std::vector<float> rgba(static_cast<size_t>(W) * H * 4, 0.0f);  // premultiplied
    const Color bg = settings.background;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = bg.r * bg.a;
        rgba[i + 1] = bg.g * bg.a;
        rgba[i + 2] = bg.b * bg.a;
        rgba[i + 3] = bg.a;
    }
    // Orthographic: fit the projected bounds into the picture.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const auto& piece : pieces) {
        for (const Vector3& v : piece.mesh->positions) {
            const Vector3 p = Vector3(piece.transform * Vector4(v, 1.0f));
            lo = glm::min(lo, Vector2{glm::dot(p, right), glm::dot(p, up)});
            hi = glm::max(hi, Vector2{glm::dot(p, right), glm::dot(p, up)});
        }
    }
    // With no vertices, hi stays below lo; a model seen edge-on has no width or height. Neither
    // can be fitted, so the result is a new bitmap of the requested size, without the background
    // filled in.
    if (!perspective && (hi.x <= lo.x || hi.y <= lo.y)) return Bitmap(settings.width, settings.height);
    const Vector2 extent = glm::max(hi - lo, Vector2{1e-6f, 1e-6f});
    const float usable = 1.0f - 2.0f * settings.margin;
    // The smaller ratio wins, so the whole model fits and keeps its proportions. At 512 by 320
    // samples with margin 0.06, the model may span 450.56 by 281.6 samples.
    const float scale =
        std::min(static_cast<float>(W) * usable / extent.x, static_cast<float>(H) * usable / extent.y);
    const Vector2 centre = (lo + hi) * 0.5f;
    // Samples per unit of sideways offset at depth 1. With H = 320 and a 60 degree field of view
    // this is 160 / tan(30°), about 277.
    const float focal = static_cast<float>(H) * 0.5f / std::tan(settings.fieldOfView * 0.5f * Mathf::Deg2Rad);

    // Screen position in samples and depth along the view (> 0 in front of a perspective eye).
    const auto project = [&](const Vector3& p) -> Vector3 {
        // Divides by z, so points must already lie in front of the eye; the near clipping further
        // down sees to that before raster is called.
        if (perspective) {
            const Vector3 d = p - settings.eye;
            const float z = glm::dot(d, forward);
            return {static_cast<float>(W) * 0.5f + glm::dot(d, right) * focal / z,
                    static_cast<float>(H) * 0.5f - glm::dot(d, up) * focal / z, z};
        }
        return {(glm::dot(p, right) - centre.x) * scale + static_cast<float>(W) * 0.5f,
                static_cast<float>(H) * 0.5f - (glm::dot(p, up) - centre.y) * scale, glm::dot(p, forward)};
    };
    // Depth buffer of 1/z for perspective (perspective-correct), z for orthographic: smaller is nearer.
    std::vector<float> depth(static_cast<size_t>(W) * H, std::numeric_limits<float>::max());

    const auto raster = [&](const Vertex(&v)[3], const Surface& surface) {
        Vector3 s[3];
        for (int k = 0; k < 3; ++k) s[k] = project(v[k].world);
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
        // Twice the signed area on screen. A triangle seen edge-on covers nothing, and its area
        // would be a divisor near zero below.
        if (std::abs(area) < 1e-8f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        const int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        const int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                float w[3];
                // Barycentric weights of the sample's centre. Dividing by the signed area makes
                // them positive inside for either winding on screen, so the test below needs no
                // case for orientation. A weight of exactly 0, on an edge, counts as inside.
                w[0] = ((s[1].x - px) * (s[2].y - py) - (s[1].y - py) * (s[2].x - px)) / area;
                w[1] = ((s[2].x - px) * (s[0].y - py) - (s[2].y - py) * (s[0].x - px)) / area;
                w[2] = 1.0f - w[0] - w[1];
                if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
                float z;
                if (perspective) {
                    // Screen weights are not linear in depth, so each is divided by its corner's z
                    // and rescaled to sum to 1. Halfway on screen between corners at z = 1 and z =
                    // 3, inv is 0.667, the weights become 0.75 and 0.25, and z is 1.5.
                    const float inv = w[0] / s[0].z + w[1] / s[1].z + w[2] / s[2].z;
                    for (int k = 0; k < 3; ++k) w[k] = w[k] / s[k].z / inv;
                    z = 1.0f / inv;
                } else {
                    z = w[0] * s[0].z + w[1] * s[1].z + w[2] * s[2].z;
                }
                float& zb = depth[static_cast<size_t>(y) * W + x];
                // At equal depth the surface drawn first stays.
                if (z >= zb) continue;
                Color col =
                    Add(Add(Scale(v[0].color, w[0]), Scale(v[1].color, w[1])), Scale(v[2].color, w[2]));
                col = Multiply(col, surface.tint);
                if (surface.texture)
                    col = Multiply(
                        col, Sample(*surface.texture, v[0].uv * w[0] + v[1].uv * w[1] + v[2].uv * w[2]));
                if (surface.lit) {
                    const Vector3 n =
                        glm::normalize(v[0].normal * w[0] + v[1].normal * w[1] + v[2].normal * w[2]);
                    // Ranges from 0.48 facing away from the light to 1.1 facing it; results above
                    // 1 are clamped when written.
                    const float shade = 0.48f + 0.62f * std::max(0.0f, glm::dot(n, light));
                    col = {col.r * shade, col.g * shade, col.b * shade, col.a};
                }
                float* out = &rgba[(static_cast<size_t>(y) * W + x) * 4];
                const float alpha = surface.blended ? Mathf::Clamp01(col.a) : 1.0f;
                // Blended surfaces are hidden by opaque ones but leave the depth alone, so they do
                // not hide each other. They layer in the order of the pieces and their triangles,
                // not by distance.
                if (!surface.blended) zb = z;
                out[0] = Mathf::Clamp01(col.r) * alpha + out[0] * (1 - alpha);
                out[1] = Mathf::Clamp01(col.g) * alpha + out[1] * (1 - alpha);
                out[2] = Mathf::Clamp01(col.b) * alpha + out[2] * (1 - alpha);
                out[3] = alpha + out[3] * (1 - alpha);
            }
        }
    };

    // Opaque pieces first, then the blended ones over them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& piece : pieces) {
            const Surface surface = SurfaceOf(piece.material.get(), textures);
            if (surface.blended != (pass == 1)) continue;
            const Mesh& mesh = *piece.mesh;
            // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
            // turns the direction (1, 1, 0) into (0.5, 1, 0) before normalising.
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(piece.transform)));
            // A negative determinant means the transform mirrors, which reverses the winding; the
            // face normal is flipped to match, or culling would keep the inside faces.
            const bool mirrored = glm::determinant(glm::mat3(piece.transform)) < 0;
            std::vector<Vertex> verts(mesh.positions.size());
            for (size_t i = 0; i < verts.size(); ++i) {
                verts[i].world = Vector3(piece.transform * Vector4(mesh.positions[i], 1.0f));
                verts[i].normal =
                    i < mesh.normals.size() ? glm::normalize(nm * mesh.normals[i]) : Vector3{0, 1, 0};
                verts[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{0, 0};
                verts[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color::white;
            }
            for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                const Vertex tri[3] = {verts[mesh.indices[t]], verts[mesh.indices[t + 1]],
                                       verts[mesh.indices[t + 2]]};
                // Back faces: the picture shows closed shapes from outside only.
                Vector3 faceNormal = glm::cross(tri[1].world - tri[0].world, tri[2].world - tri[0].world);
                if (mirrored) faceNormal = -faceNormal;
                // In perspective the direction to the face differs from triangle to triangle, so
                // it is taken from the eye to a corner rather than from the view axis.
                const Vector3 view = perspective ? tri[0].world - settings.eye : forward;
                if (glm::dot(faceNormal, view) >= 0) continue;
                if (!perspective) {
                    raster(tri, surface);
                    continue;
                }
                // Cut away what lies behind the near plane; a triangle leaves at most four corners.
                std::vector<Vertex> poly;
                for (int k = 0; k < 3; ++k) {
                    const Vertex& a = tri[k];
                    const Vertex& b = tri[(k + 1) % 3];
                    const float da = glm::dot(a.world - settings.eye, forward) - kNear;
                    const float db = glm::dot(b.world - settings.eye, forward) - kNear;
                    if (da >= 0) poly.push_back(a);
                    // An edge crossing the plane adds the point where it crosses. With da = 0.3
                    // and db = -0.1, t is 0.75. The signs differ here, so da - db cannot be zero.
                    if ((da >= 0) != (db >= 0)) poly.push_back(Lerp(a, b, da / (da - db)));
                }
                // Splits the remaining polygon into a fan from its first corner. Fewer than three
                // corners, as when the whole triangle is cut away, draws nothing.
                for (size_t k = 1; k + 1 < poly.size(); ++k) {
                    const Vertex part[3] = {poly[0], poly[k], poly[k + 1]};
                    raster(part, surface);
                }
            }
        }
    }

    Bitmap image(settings.width, settings.height);
    for (int y = 0; y < settings.height; ++y) {
        for (int x = 0; x < settings.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const float* p = &rgba[((static_cast<size_t>(y) * kSupersample + sy) * W +
                                            static_cast<size_t>(x) * kSupersample + sx) *
                                           4];
                    for (int k = 0; k < 4; ++k) sum[k] += p[k];
                }
            const float n = static_cast<float>(kSupersample * kSupersample);
            // The average is taken premultiplied, then divided by alpha, so empty samples do not
            // darken edges. One opaque red sample in four gives a = 0.25 and a colour of 0.25 /
            // 0.25 = 1: full red with alpha 64.
            const float a = sum[3] / n;
            uint8_t* px = image.At(x, y);
            for (int k = 0; k < 3; ++k)
                px[k] =
                    static_cast<uint8_t>(std::lround(Mathf::Clamp01(a > 0 ? sum[k] / n / a : 0.0f) * 255.0f));
            px[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(a) * 255.0f));
        }
    }
    // Pixels with zero alpha were written as black above; this must run after the resolve, once
    // the neighbours' colours are final.
    BleedEdges(image);
    return image;
}

}  // namespace engine
