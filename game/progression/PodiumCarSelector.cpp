/*
 * Turns a podium's scene choice into a displayed car: the selection indexes a fixed table, and the
 * row is copied into the public fields that other code reads. InitializePodium must run before
 * those fields mean anything, and PodiumId must be set before that. Turning is separate:
 * RotatePodium sets a flag, and Update spins the podium each frame while it stays set.
 */
#include "game/progression/PodiumCarSelector.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/progression/GarageManager.h"

namespace game {
namespace {

// Rows are found by position alone, so a new car needs its row at the same index as its PodiumCars
// value.
struct CarRecord {
    std::string_view name;
    std::string_view uniqueName;
    CarProperties properties;
    float rarityPercent;
};

// Indexed by PodiumCars.
constexpr std::array<CarRecord, kPodiumCarsCount> kCars{{
    {"BIMV M3", "01_BMW", {120, 9, 10.5f}, 79.4f},
    {"MYCEDES R63", "02_MERCEDES", {135, 11, 9}, 84.2f},
    {"CHOMARRO", "03_CAMARO", {125, 11, 12}, 70.1f},
    {"HORNET", "04_CORVETTE", {140, 12, 12.5f}, 51.5f},
    {"DANCIA", "05_DACIA", {80, 6.5f, 6}, 100.0f},
    {"THUNDERCHIMI", "06_LAMBORGHINI", {170, 14.5f, 18}, 14.3f},
    {"DUOI P8", "07_AUDI", {160, 13, 16}, 43.2f},
    {"LISSARD L34", "08_NISSAN", {175, 13, 17.5f}, 32.5f},
    {"GAZLA LX7", "09_MAZDA", {110, 8, 7.5f}, 89.7f},
    {"HIAT SPIDEY", "10_FIAT", {100, 7, 8}, 95.2f},
    {"SUTRA MK4", "11_TOYOTA", {145, 12.5f, 9}, 61.6f},
}};

}  // namespace

void PodiumCarSelector::InitializePodium() {
    const int selection = static_cast<int>(CarSelection);
    // An out-of-range selection leaves the fields as they were and adds no picture, because
    // indexing the table with it would be undefined.
    if (selection < 0 || selection >= kPodiumCarsCount) {
        engine::Debug::LogError("Podium " + std::to_string(PodiumId) + " shows no known car (" +
                                std::to_string(selection) + ")");
        return;
    }
    if (selection < static_cast<int>(CarObjects.size()) && CarObjects[static_cast<size_t>(selection)])
        CarObjects[static_cast<size_t>(selection)]->SetActive(true);
    const CarRecord& car = kCars[static_cast<size_t>(selection)];
    CarName = car.name;
    carID = selection;
    carUniqueName = car.uniqueName;
    tierLetter = PodiumCarsTier(CarSelection);
    carProperties = car.properties;
    rarityPercent = car.rarityPercent;
    // A podium whose PodiumId was never set counts as the first one here and adds no picture.
    if (PodiumId != 0 && GameManager::Instance)
        GameManager::Instance->garageManager->AddToUnlockableSpriteList(carID);
}

// Each call starts the turn again from the unrotated pose.
void PodiumCarSelector::RotatePodium() {
    transform().localRotation = engine::Quat::identity;
    IsShowing = true;
}

void PodiumCarSelector::Update() {
    // Scaling by frame time keeps the speed independent of frame rate: at 10 degrees per second a
    // full turn takes 36 seconds.
    if (IsShowing) transform().Rotate({0.0f, kTurnSpeed * engine::Time::deltaTime, 0.0f});
}

void PodiumCarSelector::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("CarObjects", CarObjects);
}

}  // namespace game
