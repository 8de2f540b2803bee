#include "engine/render/gl/GlShaders.h"

namespace engine::GlShaders {

const char* const kWorldVertex = R"(#version 300 es
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_viewProj;
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
out vec3 v_world;
out vec3 v_local;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_local = a_position;
    v_normal = mat3(u_normalMatrix) * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

const char* const kWorldFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_textureA;
uniform sampler2D u_textureB;
uniform vec4 u_tint;
uniform vec4 u_colorA;
uniform vec4 u_colorB;
uniform float u_layered;
uniform float u_transition;
uniform vec2 u_sweep;
uniform float u_lit;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_emission;
uniform vec3 u_cameraPosition;
uniform vec4 u_fogColor;
uniform vec2 u_fogRange;
in vec3 v_world;
in vec3 v_local;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 base = texture(u_textureA, v_uv) * u_colorA;
    if (u_layered > 0.5) {
        // Layer B sweeps from the sweep's start (the nose) to its end; s stops at 0.9 and the
        // edge is a tenth wide, so that B covers everything once the transition reaches 1.
        float span = u_sweep.y - u_sweep.x;
        float s = abs(span) > 0.0001 ? clamp((v_local.z - u_sweep.x) / span, 0.0, 1.0) * 0.9 : 0.0;
        float b = clamp((u_transition - s) / 0.1, 0.0, 1.0);
        base = mix(base, texture(u_textureB, v_uv) * u_colorB, b);
    }
    base *= u_tint * v_color;
    vec3 color = base.rgb;
    if (u_lit > 0.5) {
        // Two-sided: a surface seen from behind (a ribbon, a plane) is lit as its other side.
        vec3 toEye = normalize(u_cameraPosition - v_world);
        vec3 n = normalize(v_normal);
        if (dot(n, toEye) < 0.0) n = -n;
        vec3 toLight = -u_lightDirection;
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 lit = base.rgb * (u_ambient + u_lightColor * diffuse);
        if (u_layered > 0.5) {
            vec3 h = normalize(toLight + toEye);
            float spec = pow(max(dot(n, h), 0.0), 48.0) * 0.45;
            float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25;
            lit += u_lightColor * spec + vec3(rim);
        }
        // A soft shoulder above 0.8 keeps some shading on white paint in full sun.
        vec3 over = max(lit - 0.8, 0.0);
        color = min(lit, 0.8) + 0.2 * (1.0 - exp(-over * 5.0));
    }
    color += u_emission;
    float distance = length(v_world - u_cameraPosition);
    float fog = u_fogColor.a * clamp((distance - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color, u_fogColor.rgb, fog), base.a);
}
)";

const char* const kSkyVertex = R"(#version 300 es
in vec3 a_position;
out vec2 v_clip;
void main() {
    v_clip = a_position.xy;
    gl_Position = vec4(a_position.xy, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
uniform mat4 u_inverseViewProj;
uniform vec3 u_cameraPosition;
uniform vec4 u_topColor;
uniform vec4 u_middleColor;
uniform vec4 u_bottomColor;
in vec2 v_clip;
out vec4 fragColor;
void main() {
    vec4 far = u_inverseViewProj * vec4(v_clip, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - u_cameraPosition);
    float h = direction.y;
    vec3 color = h >= 0.0 ? mix(u_middleColor.rgb, u_topColor.rgb, smoothstep(0.0, 0.55, h))
                          : mix(u_middleColor.rgb, u_bottomColor.rgb, smoothstep(0.0, 0.25, -h));
    fragColor = vec4(color, 1.0);
}
)";

const char* const kSpriteVertex = R"(#version 300 es
uniform mat4 u_viewProj;
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_world = a_position;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const kSpriteFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform vec3 u_cameraPosition;
uniform vec4 u_fogColor;
uniform vec2 u_fogRange;
uniform vec4 u_shine;
uniform vec4 u_shineColor;
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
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
    float distance = length(v_world - u_cameraPosition);
    float fog = u_fogColor.a * clamp((distance - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(c.rgb, u_fogColor.rgb, fog), c.a);
}
)";

}  // namespace engine::GlShaders
