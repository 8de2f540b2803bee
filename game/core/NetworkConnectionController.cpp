/*
 * Compares the device's connectivity with whether the panel is showing and acts only when the two
 * disagree, changing the panel, the global time scale and a repeating self-check together.
 */
#include "game/core/NetworkConnectionController.h"

#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"

namespace game {

void NetworkConnectionController::CheckConnection() {
    const bool online = scene().System<engine::Services>().reachability.IsOnline();
    const bool shown = NetworkPanel && NetworkPanel->activeSelf();
    if (online && shown) {
        CancelInvoke("CheckConnection");
        NetworkPanel->SetActive(false);
        engine::Time::timeScale = 1.0f;
    } else if (!online && !shown) {
        NetworkPanel->SetActive(true);
        // Above zero, because the repeating check runs on game time and would never come round
        // again at a scale of 0.
        engine::Time::timeScale = kOfflineTimeScale;
        // Without a panel nothing counts as shown: never stack a second repeating check.
        if (!IsInvoking("CheckConnection"))
            InvokeRepeating("CheckConnection", 0.0f, 0.5f, [this] { CheckConnection(); });
    }
}

void NetworkConnectionController::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("NetworkPanel", NetworkPanel);
}

}  // namespace game
