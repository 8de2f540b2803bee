#pragma once
// The loading screen: shown when the scene starts, it waits for the remote configuration and,
// when the SDK asks for it, for an app-open advert, then starts the game.
//
// Scene: loadingPanel, loadingBG.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class LoadingManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> loadingBG;

    // Shows the loading screen and starts WaitForRemote.
    void Start() override;
    // At least 2.5 s and at most about 7.5 s of scaled time, plus two frames; then hides the
    // loading screen and calls GameManager::Initialize.
    engine::Routine WaitForRemote();

private:
    // Both delayed calls set this flag and neither is cancelled: the first can end the second
    // wait too.
    bool isTimeOut = false;

public:
    // The references the scene must set (see game/core/README.md).
    void DescribeReferences(engine::ReferenceList& refs) const override;
};

}  // namespace game
