#pragma once
// The street scene's cars: how a car model is split for mounting, the frame every race car
// carries, the player's car and the candidate racers; and the small builders the street
// scene shares.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/scene/StreetContent.h"

namespace game {

class RaceManager;
class SplineVehicle;
class SplineVehicleAI;

// Lane offsets at the start: the player right of the centre line, the racer left.
constexpr float kPlayerLane = 1.5f;
constexpr float kRacerLane = -1.5f;
// A car's trigger box, metres.
inline const engine::Vector3 kCarTrigger{1.9f, 1.4f, 4.3f};

engine::GameObject* StreetChild(engine::Scene& scene, engine::GameObject& parent, const std::string& name);
std::shared_ptr<engine::Material> StreetMaterial(const std::string& name, engine::Color color,
                                                 const std::string& texture = {});
// A flat rectangle facing up, from corner (x, z) min to max, in its object's space.
std::shared_ptr<engine::Mesh> StreetQuad(engine::Vector2 min, engine::Vector2 max);
// A particle effect that waits to be played.
engine::ParticleSystem* StreetParticles(engine::Scene& scene, engine::GameObject& parent,
                                        const std::string& name, engine::Color color, bool loop);

// A car model split as the race cars mount it: the body, and the four wheels in a tyre pack.
struct CarVisuals {
    engine::GameObject* body = nullptr;
    engine::GameObject* tyrePack = nullptr;
    std::array<engine::GameObject*, 4> wheels{};  // front left, front right, rear left, rear right
};

// Builds the model under parent; color (optional) paints the body.
CarVisuals BuildCarVisuals(engine::Scene& scene, engine::GameObject& parent, const std::string& model,
                           const engine::Color* color);

// The player's car on the road, without its visuals (the race start mounts them).
SplineVehicle* BuildStreetPlayer(engine::Scene& scene, engine::GameObject& root, engine::GameObject& effects,
                                 engine::SplinePath& road, const StreetContent& content, RaceManager& race);
// Candidate racer index of the content, switched off until the race start draws it.
SplineVehicleAI* BuildStreetRacer(engine::Scene& scene, engine::GameObject& root, engine::GameObject& effects,
                                  engine::SplinePath& road, const StreetContent& content, size_t index,
                                  engine::SplineFollower& player);

}  // namespace game
