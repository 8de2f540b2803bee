/*
 * Dresses an opponent car at random from its candidate lists. One draw decides between a new tyre
 * mesh on the listed filters and resetting the right wheels; the three model lists then each get a
 * draw of their own, and the body is coloured last. Each part is skipped when its references are
 * not set.
 */
#include "game/dragrace/AIVehicleModifier.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "game/dragrace/AIVehicleColorModification.h"
#include "game/dragrace/DragRaceVehicleAI.h"

namespace game {
namespace {

// An index into a list of n, or -1 with one console line when the list is empty.
int Pick(size_t n, const std::string& owner, const char* list) {
    // Keeps an empty range away from Random::Range and gives callers one negative value to test
    // for.
    if (n == 0) {
        engine::Debug::Log("No " + std::string(list) + " to choose from on " + owner);
        return -1;
    }
    return engine::Random::Range(0, static_cast<int>(n));
}

}  // namespace

void AIVehicleModifier::ModifyVehicle() {
    const std::string& owner = gameObject().name;
    if (engine::Random::Range(0, 2) == 0) {
        const int tyre = Pick(Tyres.size(), owner, "Tyres");
        if (tyre >= 0)
            for (const engine::Ref<engine::MeshFilter>& filter : tyreMeshFilters)
                if (filter) filter->sharedMesh = Tyres[static_cast<size_t>(tyre)];
    } else if (auto* ai = GetComponent<DragRaceVehicleAI>()) {
        for (const engine::Ref<engine::Transform>* wheel :
             {&ai->frontRightWheelTransform, &ai->rearRightWheelTransform})
            if (*wheel) (*wheel)->SetRotation(engine::Quat::identity);
    }
    const std::pair<const std::vector<engine::Ref<engine::GameObject>>*, const char*> kinds[] = {
        {&Engines, "Engines"}, {&Exhausts, "Exhausts"}, {&Spoilers, "Spoilers"}};
    for (const auto& [models, name] : kinds) {
        // Each kind is drawn separately, 0 switching a model on and 1 skipping the kind, so a car
        // may gain none or all three.
        if (engine::Random::Range(0, 2) != 0) continue;
        const int pick = Pick(models->size(), owner, name);
        if (pick >= 0 && (*models)[static_cast<size_t>(pick)])
            (*models)[static_cast<size_t>(pick)]->SetActive(true);
    }
    if (colorModification && meshRenderer)
        if (engine::Material* body = meshRenderer->material())
            body->SetColor(colorModification->GetRandomColor());
}

}  // namespace game
