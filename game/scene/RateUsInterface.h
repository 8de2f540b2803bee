#pragma once
// The rating prompt and the store's rating dialog on the 1080 x 1920 portrait reference canvas.
#include "engine/core/GameObject.h"
#include "game/scene/UiBuilder.h"

namespace game {

// Builds the prompt (active: it hides itself when it starts) and the dialog over it in canvas,
// sets UIManager.rateUsPanel and adds the review flow's handler to the managers' object.
void BuildRateUsInterface(UiBuilder& ui, engine::GameObject& canvas, engine::GameObject& managers);

}  // namespace game
