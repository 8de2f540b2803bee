#pragma once
// One dialog at a time. Of the dialogs it watches, the one up stays up; a dialog that opens
// meanwhile (or in the same frame as a dialog earlier in the list) is put away at once and
// opened again when the one up has closed, earlier in the list first. An urgent dialog (one
// the game halts for) is never put away: it takes over, and the dialog it covered waits. The
// dialogs open by being activated, as they always have; the queue only holds them back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class DialogQueue final : public engine::Component {
public:
    // In the order they come when they wait together.
    std::vector<engine::Ref<engine::GameObject>> dialogs;
    // Those of `dialogs` that take over from the one up.
    std::vector<engine::Ref<engine::GameObject>> urgent;

    void LateUpdate() override;
    // Put away, in list order.
    std::vector<engine::GameObject*> Waiting() const;

private:
    bool IsUrgent(const engine::GameObject* d) const;
    void PutAway(size_t index);

    engine::Ref<engine::GameObject> up_;
    std::vector<bool> waiting_;
};

}  // namespace game
