/*
 * Keeps the part powers, the part list and the running total in step. Fit adds only the difference
 * to the total, and KnockOff takes the listed power off again, so both must see the same value for
 * a part.
 */
#include "game/tuning/CarPower.h"

#include <utility>

namespace game {

namespace {

// The field of that kind on a const or a mutable power; null for the kinds without power.
template <class Power>
auto* FieldOf(Power& p, TuneType type) {
    switch (type) {
        case TuneType::Exhaust:
            return &p.exhaustPowerIncrease;
        case TuneType::Spoiler:
            return &p.spoilerPowerIncrease;
        case TuneType::Engine:
            return &p.enginePowerIncrease;
        case TuneType::Rim:
            return &p.rimsPowerIncrease;
        default:
            // The cast gives this return the same pointer type as the others, const or not, as the
            // deduced return type requires.
            return static_cast<decltype(&p.rimsPowerIncrease)>(nullptr);
    }
}

}  // namespace

float* CarPower::PartPower(TuneType type) { return FieldOf(*this, type); }

float CarPower::PartPower(TuneType type) const {
    const float* power = FieldOf(*this, type);
    return power ? *power : 0.0f;
}

float CarPower::Fit(TuneType type, float power, engine::Ref<engine::GameObject> model) {
    float* partPower = PartPower(type);
    if (!partPower) return 0.0f;
    // Replacing an engine of 10 by one of 15 at a total of 25 gives 5 and a total of 30; a weaker
    // part gives a negative change.
    const float delta = power - *partPower;
    *partPower = power;
    if (type != TuneType::Rim) {
        const CarPart part{type, std::move(model), power};
        auto it = carPartList.rbegin();
        while (it != carPartList.rend() && it->type != type) ++it;
        if (it != carPartList.rend())
            *it = part;
        else
            carPartList.push_back(part);
    }
    oldPowerIncrease = totalPowerIncrease;
    totalPowerIncrease += delta;
    return delta;
}

CarPart CarPower::KnockOff(size_t at) {
    // Copied before the erase, which would invalidate a reference.
    CarPart part = carPartList[at];
    if (float* partPower = PartPower(part.type)) *partPower = 0.0f;
    totalPowerIncrease -= part.powerIncrease;
    carPartList.erase(carPartList.begin() + static_cast<std::ptrdiff_t>(at));
    return part;
}

void CarPower::AddPrize(float power) {
    oldPowerIncrease = totalPowerIncrease;
    totalPowerIncrease += power;
}

// Sets the total instead of adding, so it belongs before any fitting or prize.
void CarPower::StartFromUpgrades(float levels) {
    powerIncreaseFromUpgrades = levels;
    totalPowerIncrease = levels;
}

float CarPower::GetTotalPowerIncrease() const {
    return spoilerPowerIncrease + enginePowerIncrease + rimsPowerIncrease + exhaustPowerIncrease;
}

}  // namespace game
