/*
 * Shows a panel while the review service reports its dialog open, by polling that state every
 * frame. The component must sit on an object that stays active while the panel is hidden, or
 * Update could not show it again.
 */
#include "game/ui/ReviewDialog.h"

#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"

namespace game {

void ReviewDialog::Start() {
    closeButton->onClick.AddListener(*this, [this] { Close(); });
    panel->SetActive(false);
}

void ReviewDialog::Update() {
    const bool open = scene().System<engine::Services>().review.dialogOpen();
    if (panel->activeSelf() != open) panel->SetActive(open);
}

void ReviewDialog::Close() {
    // The service closes first: if it still reported an open dialog, the next Update would bring
    // the panel back.
    scene().System<engine::Services>().review.CloseDialog();
    panel->SetActive(false);
}

void ReviewDialog::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("panel", panel);
    refs.Required("closeButton", closeButton);
}

}  // namespace game
