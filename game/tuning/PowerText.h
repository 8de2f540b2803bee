#pragma once
// The rising signed number shown above the car with every power change: green for a gain, red
// for a loss. Texts come from a small pool; a text is free again once it has faded out.
//
// Scene (car template): flyTextPool (world labels under one parent whose local +z is the way
// they rise), flyTime (seconds), flyDistance (metres).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class PowerText : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> flyTextPool;
    float flyTime = 1.0f;
    float flyDistance = 1.0f;
    // Where every text starts: the first pool text's place when the car starts.
    engine::Vector3 textStartPosition{0, 0, 0};

    // Hides every pool text (alpha 0).
    void Start() override;

    // Nothing for 0; otherwise "+3" or "-2" rises and fades over flyTime.
    void SetTextAndFly(float amount);
    // The first text in pool order whose alpha is exactly 0; null with "No Text Found!" when
    // every one is busy.
    engine::Text* GetTextFromPool();

private:
    engine::Routine MoveAndFade(engine::Ref<engine::Text> text);
};

}  // namespace game
