#pragma once
// Blocks play with the no-internet panel while the device is offline. It checks before every
// level is built and, while the panel is shown, every 0.5 s of game time (10 s of real time
// at the panel's time scale).
//
// Scene: NetworkPanel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class NetworkConnectionController : public engine::Component {
public:
    engine::Ref<engine::GameObject> NetworkPanel;

    // Time scale while the panel is shown.
    static constexpr float kOfflineTimeScale = 0.05f;

    void CheckConnection();
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
