/*
 * Finds a catalogue entry in two steps: the kind picks one of the nine lists, then the position is
 * checked against that list's size. A failed step gives null, so callers test the pointer before
 * using it.
 */
#include "game/tuning/TuningManager.h"

namespace game {

const std::vector<Tune>* TuningManager::GetTuneList(TuneType type) const {
    switch (type) {
        case TuneType::Exhaust:
            return &exhaustTuneList;
        case TuneType::Spoiler:
            return &spoilerTuneList;
        case TuneType::Color:
            return &colorTuneList;
        case TuneType::Rim:
            return &rimTuneList;
        case TuneType::Window:
            return &windowTuneList;
        case TuneType::Engine:
            return &engineTuneList;
        case TuneType::RearLights:
            return &rearLightsTuneList;
        case TuneType::FrontLights:
            return &frontLightsTuneList;
        case TuneType::Coating:
            return &coatingTuneList;
    }
    // Reached by a number cast to TuneType that names no kind, such as 9.
    return nullptr;
}

const Tune* TuningManager::GetTune(TuneType type, int index) const {
    const std::vector<Tune>* list = GetTuneList(type);
    // The null test comes first because size() reads the list. With three entries 0 to 2 pass and
    // 3 gives null; an empty list refuses every index.
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<size_t>(index)];
}

}  // namespace game
