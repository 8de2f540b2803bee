#pragma once
// The scene-wide catalogue of what a gate can fit: one list per part kind.
//
// Scene: the nine lists. Gates and level records address an entry by (kind, position).
#include <vector>

#include "engine/core/Component.h"
#include "game/core/TuneType.h"
#include "game/tuning/Tune.h"

namespace game {

class TuningManager : public engine::Component {
public:
    std::vector<Tune> exhaustTuneList;
    std::vector<Tune> spoilerTuneList;
    std::vector<Tune> colorTuneList;
    std::vector<Tune> rimTuneList;
    std::vector<Tune> windowTuneList;
    std::vector<Tune> engineTuneList;
    std::vector<Tune> rearLightsTuneList;
    std::vector<Tune> frontLightsTuneList;
    std::vector<Tune> coatingTuneList;

    // The kind's list; null for a value outside the enumeration.
    const std::vector<Tune>* GetTuneList(TuneType type) const;
    // Null for a kind outside the enumeration or a position outside its list. Valid until
    // the lists change (they do not while the game runs).
    const Tune* GetTune(TuneType type, int index) const;
};

}  // namespace game
