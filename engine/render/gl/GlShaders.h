#pragma once
// The GLSL ES 3.00 sources of the backend's programs (WebGL2 takes them unchanged).
//
// world:  lit or unlit meshes; one tinted texture layer, or two (A and B) swept from the front
//         of the mesh to its back as the transition value runs from 0 to its end; a directional
//         light with ambient, a highlight on layered (painted) surfaces, and fog. Built twice
//         through World(): plain, lit per vertex, and layered, lit per pixel.
// sky:    a full-screen gradient by the height of the view direction.
// sprite: pre-transformed, vertex-coloured textured triangles (interface, labels, sprites,
//         particles, trails, shadows), fogged when asked.
#include <string>

namespace engine::GlShaders {

extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// A world source, without its version line, as the plain or the layered program's.
std::string World(const char* source, bool layered);
extern const char* const kSkyVertex;
// The sky blends from its horizon's colour to its top's over this sine of the height above the
// horizon, and to its bottom's over kSkyFall below it (u_skyBlend).
inline constexpr float kSkyRise = 0.55f;
inline constexpr float kSkyFall = 0.25f;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace engine::GlShaders
