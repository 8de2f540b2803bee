#pragma once
// A bar showing a value between minValue and maxValue (0 and 1 unless set); its fill rectangle
// is stretched to the value's share of the bar.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Ref<RectTransform> fillRect;
    // Called with the new value whenever SetValue changes it.
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Kept between minValue and maxValue.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value's share of the range, 0 to 1.
    float normalizedValue() const;

private:
    bool Assign(float v);
    float value_ = 0.0f;
};

}  // namespace engine
