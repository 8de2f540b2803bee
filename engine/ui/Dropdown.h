#pragma once
// A choice among option texts, shown by its caption label. The value is an option's position;
// setting it raises onValueChanged unless set without notice (as when a saved choice is
// restored at start).
//
// A click on the drop-down (or on a Button on the same object, its face) opens its option list:
// the optionList object, with one button per option in optionButtons. A click on an option
// chooses it and closes the list; a click on the face while the list is open closes it again.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button;
class GameObject;
class Text;

class Dropdown final : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    // Hidden while closed; optional (without it the drop-down never opens).
    Ref<GameObject> optionList;
    // optionButtons[i] chooses options[i].
    std::vector<Ref<Button>> optionButtons;
    // Called with the new position whenever SetValue changes it.
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    // Kept within the options (0 when there are none).
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // Writes the current option into the caption (after the options change).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const;

    // Wires the face and the option buttons, and starts closed.
    void Awake() override;
    void OnDisable() override;
    void OnPointerClick() override;

private:
    bool Assign(int v);
    void Toggle();
    int value_ = 0;
};

}  // namespace engine
