#pragma once
// The store's rating dialog as this host shows it: a small panel that is up while the in-app
// review stand-in holds a launch open, with a button that closes it (and completes the launch).
//
// Scene: panel (the dialog's root, a child of this object's object, hidden at start) and
// closeButton inside it. The owning object stays active.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class ReviewDialog : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> closeButton;

    void Start() override;
    // Follows the stand-in: shown exactly while its dialog is open.
    void Update() override;
    void Close();

    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
