/*
 * Keeps the chosen position within the options, mirrors it in the caption and opens or closes the
 * list. Awake connects the buttons, whose clicks end in Toggle, or in Hide and then SetValue. Both
 * setters go through Assign, which reports whether the position moved, so that only SetValue
 * notifies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

bool Dropdown::Assign(int v) {
    // With three options, 7 becomes 2 and -1 becomes 0.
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
    // The position can lie past the end if options shrank after it was set; the caption is then
    // blank.
    captionText->text = value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "";
}

void Dropdown::Awake() {
    if (Button* face = gameObject().GetComponent<Button>())
        face->onClick.AddListener(*this, [this] { Toggle(); });
    for (size_t i = 0; i < optionButtons.size(); ++i) {
        if (!optionButtons[i]) continue;
        const int position = static_cast<int>(i);
        optionButtons[i]->onClick.AddListener(*this, [this, position] {
            // Closed first, so onValueChanged listeners already find the list hidden.
            Hide();
            SetValue(position);
        });
    }
    Hide();
}

// A list left open would float over whatever the next screen shows.
void Dropdown::OnDisable() { Hide(); }

void Dropdown::OnPointerClick() {
    if (isActiveAndEnabled() && IsInteractable()) Toggle();
}

void Dropdown::Toggle() {
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (optionList && IsInteractable()) optionList->SetActive(true);
}

void Dropdown::Hide() {
    if (optionList) optionList->SetActive(false);
}

bool Dropdown::isExpanded() const { return optionList && optionList->activeSelf(); }

}  // namespace engine
