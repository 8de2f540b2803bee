#pragma once
// Runs the store's review flow when the rating prompt asks for it: request a flow, then launch
// it with what the request returned. A failed request ends the flow without a word; the
// launch's outcome is not examined.
//
// Scene: on an object that stays active (the flow outlives the prompt's panel).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace game {

class RateUsHandler : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine ReviewFlow();

    engine::ScopedConnection startReview_;
};

}  // namespace game
