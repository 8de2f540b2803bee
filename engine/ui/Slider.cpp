/*
 * Clamps a new value into the range and stretches the fill rectangle to match; only SetValue fires
 * the event, when the clamped value differs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Slider::Assign(float v) {
    // The limits may be given in reverse order; NaN becomes the lower one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    const float clamped = std::isnan(v) ? lo : Mathf::Clamp(v, lo, hi);
    const bool changed = clamped != value_;
    value_ = clamped;
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        fillRect->anchorMax = {normalizedValue(), 1.0f};
    }
    return changed;
}

void Slider::SetValue(float v) {
    if (Assign(v)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { Assign(v); }

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value_); }

}  // namespace engine
