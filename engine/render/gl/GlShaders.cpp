/*
 * Supplies the GLSL text for the mesh, sky and sprite programs, each a vertex and a fragment
 * source whose varyings must agree in name and type. The world pair has no version line and must
 * pass through World() before it is compiled; the sky and sprite sources carry their own and are
 * used as they stand. Mesh and sprite shaders mix in the fog last and leave alpha alone, so a
 * transparent surface takes the fog's colour without changing how much it covers.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine::GlShaders {

// The world's two programs share these sources: "#define LAYERED" makes the body's, which lights
// each pixel for its highlight and sweeps between its layers; the other lights each vertex. A flat
// face has one normal and lies wholly on one side of the eye, so its light per vertex is the
// light per pixel, at a fraction of the fill's cost.
const char* const kWorldVertex = R"(
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_toEye;
#ifdef LAYERED
out vec3 v_world;
out vec3 v_local;
out vec3 v_normal;
#else
out vec3 v_light;
#endif
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = mat3(u_normalMatrix) * a_normal;
    vec3 toEye = u_cameraPosition - world.xyz;
    // The fog's distance is taken per pixel: on a large face (the ground) the distance to the
    // corners says nothing of the distance to the middle, and it does not interpolate.
    v_toEye = toEye;
    v_uv = a_uv;
    v_color = a_color;
#ifdef LAYERED
    v_world = world.xyz;
    v_local = a_position;
    v_normal = n;
#else
    // Two-sided: a surface seen from behind (a ribbon, a plane) is lit as its other side.
    n = normalize(n);
    if (dot(n, toEye) < 0.0) n = -n;
    v_light = u_ambient + u_lightColor * max(dot(n, -u_lightDirection), 0.0);
#endif
    gl_Position = u_viewProj * world;
}
)";

// The sweep by numbers: halfway along the mesh s is 0.45, so at a transition of 0.5 layer B is
// half mixed in there; with a span near zero s is 0 everywhere and the whole mesh changes between
// 0 and 0.1. Shoulder meets the identity at 0.8 with the same slope and approaches 1, so a lit
// value of 1.0 comes out near 0.93. Emission is added after it and is not compressed. The light
// and camera uniforms are marked highp because the vertex stage declares them too, at its highp
// default, and a uniform whose precision differs between stages fails to link.
const char* const kWorldFragment = R"(
precision mediump float;
uniform sampler2D u_textureA;
uniform vec4 u_tint;
uniform vec4 u_colorA;
uniform float u_lit;
uniform vec3 u_emission;
uniform vec4 u_fogColor;
uniform highp vec2 u_fogRange;
in highp vec2 v_uv;
in vec4 v_color;
in highp vec3 v_toEye;
#ifdef LAYERED
uniform sampler2D u_textureB;
uniform vec4 u_colorB;
uniform float u_transition;
uniform highp vec2 u_sweep;
uniform highp vec3 u_lightDirection;
uniform highp vec3 u_lightColor;
uniform highp vec3 u_ambient;
uniform highp vec3 u_cameraPosition;
in highp vec3 v_world;
in highp vec3 v_local;
in vec3 v_normal;
#else
in vec3 v_light;
#endif
out vec4 fragColor;
// A soft shoulder above 0.8 keeps some shading on white paint in full sun. Most of the world
// is below it, where the curve is the identity: no exp per pixel there.
vec3 Shoulder(vec3 lit) {
    vec3 over = max(lit - 0.8, 0.0);
    if (max(over.r, max(over.g, over.b)) == 0.0) return lit;
    return min(lit, 0.8) + 0.2 * (1.0 - exp(-over * 5.0));
}
void main() {
    vec4 base = texture(u_textureA, v_uv) * u_colorA;
#ifdef LAYERED
    // Layer B sweeps from the sweep's start (the nose) to its end; s stops at 0.9 and the
    // edge is a tenth wide, so that B covers everything once the transition reaches 1.
    float span = u_sweep.y - u_sweep.x;
    float s = abs(span) > 0.0001 ? clamp((v_local.z - u_sweep.x) / span, 0.0, 1.0) * 0.9 : 0.0;
    float b = clamp((u_transition - s) / 0.1, 0.0, 1.0);
    base = mix(base, texture(u_textureB, v_uv) * u_colorB, b);
#endif
    base *= u_tint * v_color;
    vec3 color = base.rgb;
    if (u_lit > 0.5) {
#ifdef LAYERED
        vec3 toEye = normalize(u_cameraPosition - v_world);
        vec3 n = normalize(v_normal);
        if (dot(n, toEye) < 0.0) n = -n;
        vec3 toLight = -u_lightDirection;
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 lit = base.rgb * (u_ambient + u_lightColor * diffuse);
        vec3 h = normalize(toLight + toEye);
        // x^48 and x^3 by multiplying: pow is an exp2 and a log2 per pixel.
        float p = max(dot(n, h), 0.0);
        float p4 = (p * p) * (p * p);
        float p16 = (p4 * p4) * (p4 * p4);
        float spec = p16 * p16 * p16 * 0.45;
        float t = 1.0 - max(dot(n, toEye), 0.0);
        float rim = t * t * t * 0.25;
        lit += u_lightColor * spec + vec3(rim);
        color = Shoulder(lit);
#else
        color = Shoulder(base.rgb * v_light);
#endif
    }
    color += u_emission;
    highp float fog = (length(v_toEye) - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001);
    fragColor = vec4(mix(color, u_fogColor.rgb, u_fogColor.a * clamp(fog, 0.0, 1.0)), base.a);
}
)";

// Takes a_position.xy as clip coordinates and writes z = w = 1, which puts the sky at depth 1,
// behind whatever has been drawn. Against a depth buffer cleared to 1 it passes only a test that
// accepts equality.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 u_inverseViewProj;
in vec3 a_position;
out vec4 v_far;
void main() {
    // Linear over the screen; each pixel divides by w.
    v_far = u_inverseViewProj * vec4(a_position.xy, 1.0, 1.0);
    gl_Position = vec4(a_position.xy, 1.0, 1.0);
}
)";

// Both branches give the middle colour at h = 0, so the horizon has no seam. With a rise of 0.55,
// h = 0.275 is an even mix and the top colour is reached about 33 degrees up. Both parts of
// u_skyBlend must be above 0, since smoothstep is undefined when its edges meet.
const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_topColor;
uniform vec4 u_middleColor;
uniform vec4 u_bottomColor;
uniform vec2 u_skyBlend;
in highp vec4 v_far;
out vec4 fragColor;
void main() {
    // The view has no translation: the point on the far plane is the direction.
    float h = normalize(v_far.xyz / v_far.w).y;
    vec3 color = h >= 0.0 ? mix(u_middleColor.rgb, u_topColor.rgb, smoothstep(0.0, u_skyBlend.x, h))
                          : mix(u_middleColor.rgb, u_bottomColor.rgb, smoothstep(0.0, u_skyBlend.y, -h));
    fragColor = vec4(color, 1.0);
}
)";

// Positions go straight to u_viewProj without a model matrix, so they must already be in its space
// and in that of u_cameraPosition. Fog ends of -0.5 and 1.5 give 0 a quarter of the way along a
// quad; clamped here to 0 and 1, they would give 0.25.
const char* const kSpriteVertex = R"(#version 300 es
uniform mat4 u_viewProj;
uniform vec3 u_cameraPosition;
uniform vec2 u_fogRange;
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
    // Unclamped, so that it interpolates along a quad; each pixel clamps it.
    v_fog = (length(a_position - u_cameraPosition) - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001);
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// With u_shine.w on, the texel lends only its alpha and u_shineColor replaces its colour. The band
// expects v_uv to run 0 to 1 over the picture, so that s spans 0 to 1.25: at a width of 0.2 its
// centre travels from -0.2 to 1.45, and at either end the band has just faded to nothing at the
// picture's corner. The discard drops pixels of about one 8-bit step of alpha or less, which also
// keeps them out of the depth buffer.
const char* const kSpriteFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform vec4 u_fogColor;
uniform vec4 u_shine;
uniform vec4 u_shineColor;
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
out vec4 fragColor;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    if (u_shine.w > 0.5) {
        // A slanted band over the picture's own shape; at locations 0 and 1 it lies just
        // outside either edge.
        float s = v_uv.x + 0.25 * v_uv.y;
        float centre = mix(-u_shine.y, 1.25 + u_shine.y, u_shine.x);
        float band = 1.0 - smoothstep(0.0, max(u_shine.y, 0.001), abs(s - centre));
        c = vec4(u_shineColor.rgb, c.a * u_shineColor.a * u_shine.z * band);
    }
    if (c.a < 0.004) discard;
    fragColor = vec4(mix(c.rgb, u_fogColor.rgb, u_fogColor.a * clamp(v_fog, 0.0, 1.0)), c.a);
}
)";

// The version directive has to come before everything else, even the newline these sources open
// with, and the define before the first #ifdef. Build both stages of a program with the same
// layered value: otherwise the fragment stage reads varyings the vertex stage never writes, and
// linking fails.
std::string World(const char* source, bool layered) {
    return std::string("#version 300 es\n") + (layered ? "#define LAYERED\n" : "") + source;
}

}  // namespace engine::GlShaders
