#pragma once
// One dialog at a time. Of the dialogs it watches, the one up stays up; a dialog that opens
// meanwhile (or in the same frame as a dialog earlier in the list) is put away at once and
// opened again when the one up has closed, earlier in the list first. The dialogs open by
// being activated, as they always have; the queue only holds them back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class DialogQueue final : public engine::Component {
public:
    // In the order they come when they wait together.
    std::vector<engine::Ref<engine::GameObject>> dialogs;

    void LateUpdate() override;
    // Put away, in list order.
    std::vector<engine::GameObject*> Waiting() const;

private:
    engine::Ref<engine::GameObject> up_;
    std::vector<bool> waiting_;
};

}  // namespace game
