#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace engine {

bool Dropdown::Assign(int v) {
    const int clamped = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    return changed;
}

void Dropdown::SetValue(int v) {
    if (Assign(v)) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) { Assign(v); }

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    captionText->text = value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "";
}

}  // namespace engine
