/*
 * Puts the SDK manager on a test scene and records what it does. The constructor prepares the
 * advert network and the static config values; the test then calls Build itself, which leaves room
 * to change settings or preferences first. After that a test advances time through app and reads
 * the effects from ads(), stateChanges and Outcome objects.
 */
#pragma once
// The SDK object with its four controllers and attribution, as the scene builds it, on a test
// scene of its own; and a recorder of the callbacks of one advert request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/sdk/AppOpenAdsController.h"
#include "game/sdk/RemoteConfigValues.h"
#include "game/sdk/ZephlinSDKManager.h"
#include "tests/game/sdk/SdkTestScene.h"

namespace testing_support {

using namespace ZephlinSDK;
using engine::AdFormat;
using game::AppOpenAdsController;
using State = ZephlinSDKManager::RewardedState;

// What the callbacks of one request did.
struct Outcome {
    std::vector<std::string> calls;
    // The callback holds a pointer to this object and to the name, so both must outlive the
    // request. Repeated calls add repeated entries, which reveals a callback that runs twice.
    ZephlinSDKManager::Callback Record(const char* name) {
        return [this, name] { calls.push_back(name); };
    }
};

class ZephlinSDKManagerTest : public testing::Test {
protected:
    ZephlinSDKManagerTest() {
        app.services().ads.SetSettings({/*fillRate=*/1.0f, /*loadLatency=*/0.5f, /*advertLength=*/5.0f});
        // The values are static; without this a cooldown set by one test would carry over to the
        // next.
        RemoteConfigValues::ResetToDefaults();
    }

    // The SDK object with its controllers, as the scene builds it.
    void Build(bool withControllers = true) {
        stateChanges.clear();
        // Connected before the build because the first NotReady is raised during creation and
        // would otherwise be missed.
        states =
            ZephlinSDKManager::RewardedAdStateChanged.Connect([this](State s) { stateChanges.push_back(s); });
        app.scene().Build("ZephlinSDK", [&](engine::GameObject& root) {
            auto child = [&](const char* name) {
                return app.scene().CreateGameObject(name, &root.transform());
            };
            // Without controllers the pointers keep their old values, so a test that builds twice
            // must null them first.
            if (withControllers) {
                inter = child("interAdController")->AddComponent<InterAdController>();
                banner = child("bannerAdController")->AddComponent<BannerAdController>();
                rewarded = child("rewardedAdController")->AddComponent<RewardedAdController>();
                appOpen = child("appOpenAdsController")->AddComponent<AppOpenAdsController>();
                appOpen->adUnitID = "app-open";
                appOpen->minSessionCountToShowAppOpen = 2;
            }
            auto* mmp = child("mmpController")->AddComponent<ZephlinSDK::AttributionManager>();
            manager = root.AddComponent<ZephlinSDKManager>();
            manager->interAdController = inter;
            manager->bannerAdController = banner;
            manager->rewardedAdController = rewarded;
            manager->appOpenAdsController = appOpen;
            manager->mmpController = mmp;
            auto data = std::make_shared<ZephlinSDKData>();
            data->mediationSDKKey = "mediation-key";
            data->attributionKey = "attribution-key";
            // These ids are also the unit names that tests pass to ads().
            data->androidBannerKey = "banner";
            data->androidInterKey = "inter";
            data->androidRewardedKey = "rewarded";
            manager->zephlinSDKData = data;
        });
    }

    // Looked up on each call, since a restart replaces the scene and its services.
    engine::AdNetwork& ads() { return app.services().ads; }

    SdkTestScene app;
    ZephlinSDKManager* manager = nullptr;
    InterAdController* inter = nullptr;
    BannerAdController* banner = nullptr;
    RewardedAdController* rewarded = nullptr;
    AppOpenAdsController* appOpen = nullptr;
    std::vector<State> stateChanges;
    engine::ScopedConnection states;
};

}  // namespace testing_support
