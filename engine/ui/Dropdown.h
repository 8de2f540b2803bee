#pragma once
// A choice among option texts, shown by its caption label. The value is an option's position;
// setting it raises onValueChanged unless set without notice (as when a saved choice is
// restored at start). Opening the option list under the pointer belongs to the renderer's
// interface and is not modelled here.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class Dropdown final : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    // Called with the new position whenever SetValue changes it.
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    // Kept within the options (0 when there are none).
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // Writes the current option into the caption (after the options change).
    void RefreshShownValue();

private:
    bool Assign(int v);
    int value_ = 0;
};

}  // namespace engine
