/*
 * Converts the first touch's horizontal movement since the last frame into a share of the screen
 * width and passes it to the current player controller. A 108 pixel drag on a 1080 pixel wide
 * screen gives 1.5 * 0.1 = 0.15.
 */
#include "game/runner/InputManager.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/runner/PlayerController.h"

namespace game {

void InputManager::Awake() {
    InputManager* first = scene().FindObjectOfType<InputManager>();
    if (first && first != this) scene().Destroy(&gameObject());
}

void InputManager::Update() {
    if (engine::Input::touchCount() > 0) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        m_InputPosition = {p.x, p.y, 0.0f};
        // The first frame of a touch moves nothing.
        if (!m_HasInput) m_PreviousInputPosition = m_InputPosition;
        m_HasInput = true;
        GameManager* game = GameManager::Instance.Get();
        // The width test also guards the division below.
        if (game && game->currentPlayerController && engine::Screen::width > 0)
            game->currentPlayerController->SetDeltaPosition(m_InputSensitivity *
                                                            (m_InputPosition.x - m_PreviousInputPosition.x) /
                                                            static_cast<float>(engine::Screen::width));
    } else {
        m_HasInput = false;
    }
    // Stored last, after the difference has been used, to be the next frame's starting point.
    m_PreviousInputPosition = m_InputPosition;
}

}  // namespace game
