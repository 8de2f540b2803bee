#pragma once
// One garage podium: which car it shows and that car's fixed data.
//
// Scene: CarSelection, CarObjects (one model per PodiumCars value, in that order), price.
// PodiumId is set by the garage when it loads; the rest comes from the car table.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/CarProperties.h"
#include "game/core/PodiumCars.h"

namespace game {

class PodiumCarSelector : public engine::Component {
public:
    PodiumCars CarSelection = PodiumCars::BMW;
    std::vector<engine::Ref<engine::GameObject>> CarObjects;
    CarProperties carProperties;
    // The PodiumCars value.
    int carID = 0;
    // Position in the garage's list.
    int PodiumId = 0;
    // Shown name, and the name of the car's saved upgrade record.
    std::string CarName;
    std::string carUniqueName;
    float price = 0.0f;
    std::string tierLetter;
    float rarityPercent = 0.0f;
    // While set, the podium turns.
    bool IsShowing = false;

    // Degrees per second about the podium's up axis.
    static constexpr float kTurnSpeed = 10.0f;

    // Shows the selected model and takes its data from the car table; every podium but the
    // first adds its picture to the garage's unlockable pictures.
    void InitializePodium();
    void RotatePodium();
    void Update() override;
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
