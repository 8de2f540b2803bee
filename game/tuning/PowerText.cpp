/*
 * Lends a pooled label to each non-zero power change, then moves it along local z while it fades.
 * Alpha is the only record of whether a label is busy, so Start must hide the pool before the
 * first number flies.
 */
#include "game/tuning/PowerText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/NumberFormat.h"

namespace game {

void PowerText::Start() {
    if (!flyTextPool.empty() && flyTextPool.front())
        textStartPosition = flyTextPool.front()->transform().localPosition;
    for (const engine::Ref<engine::Text>& text : flyTextPool)
        if (text) text->color.a = 0.0f;
}

engine::Text* PowerText::GetTextFromPool() {
    for (const engine::Ref<engine::Text>& text : flyTextPool)
        if (text && text->color.a == 0.0f) return text.Get();
    engine::Debug::Log("No Text Found!");
    return nullptr;
}

void PowerText::SetTextAndFly(float amount) {
    if (amount == 0.0f) return;
    engine::Text* text = GetTextFromPool();
    if (!text) return;
    // Full alpha also reserves the label, so a second change in the same frame gets another one.
    text->color = amount < 0.0f ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
    text->text = engine::FormatNumber(amount, "+#;-#;0");
    StartCoroutine(MoveAndFade(text));
}

engine::Routine PowerText::MoveAndFade(engine::Ref<engine::Text> text) {
    text->transform().localPosition = textStartPosition;
    engine::Color color = text->color;
    float elapsed = 0.0f;
    while (elapsed < flyTime) {
        // The label may have been destroyed during the wait for the next frame.
        if (!text) co_return;
        elapsed += engine::Time::deltaTime;
        const float share = flyTime > 0.0f ? elapsed / flyTime : 1.0f;
        text->transform().localPosition = textStartPosition + engine::Vector3{0, 0, flyDistance * share};
        // The cap makes the last alpha exactly 0, which the pool tests for. At 1.02 s of 1 s it
        // would otherwise be about -0.02, and the label would never count as free.
        color.a = 1.0f - std::min(share, 1.0f);
        text->color = color;
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace game
