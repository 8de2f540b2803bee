/*
 * Holds the loading screen through one routine with two waits, each ended by readiness or by a
 * timer that raises isTimeOut. A late configuration or advert therefore only delays the game, and
 * the routine goes on to hide the screen and initialise the game.
 */
#include "game/ui/LoadingManager.h"

#include "engine/core/ReferenceList.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/ZephlinSDKManager.h"

namespace game {

using ZephlinSDK::RemoteConfig;
using ZephlinSDK::ZephlinSDKManager;

void LoadingManager::Start() {
    loadingPanel->SetActive(true);
    loadingBG->SetActive(true);
    StartCoroutine(WaitForRemote());
}

engine::Routine LoadingManager::WaitForRemote() {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForSeconds{2.5f};

    isTimeOut = false;
    engine::Tween::DelayedCall(3.0f, [this] { isTimeOut = true; }).SetTarget(*this);
    co_await engine::WaitUntil{[this] { return RemoteConfig::isRemoteReady || isTimeOut; }};
    // Tests readiness and not isTimeOut, so a configuration that arrives just as the timer fires
    // still counts.
    if (!RemoteConfig::isRemoteReady) RemoteConfig::SetTimeOut();

    if (ZephlinSDKManager::Instance && ZephlinSDKManager::Instance->WaitForAppOpen()) {
        // Needed after a timed-out first wait: left true, the flag would end this wait at once.
        isTimeOut = false;
        engine::Tween::DelayedCall(2.0f, [this] { isTimeOut = true; }).SetTarget(*this);
        co_await engine::WaitUntil{[this] {
            // The instance is tested again at each poll, since it may go away during the wait.
            return isTimeOut ||
                   (ZephlinSDKManager::Instance && ZephlinSDKManager::Instance->IsReadyAppopenReady());
        }};
        // Also called when the wait timed out, so the advert may not be ready here.
        if (ZephlinSDKManager::Instance) ZephlinSDKManager::Instance->ShowAppOpenAds();
    }

    loadingPanel->SetActive(false);
    loadingBG->SetActive(false);
    if (GameManager::Instance) GameManager::Instance->Initialize();
}

void LoadingManager::DescribeReferences(engine::ReferenceList& refs) const {
    refs.Required("loadingPanel", loadingPanel);
    refs.Required("loadingBG", loadingBG);
}

}  // namespace game
