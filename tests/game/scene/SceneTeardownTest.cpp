// Destroying the game scene leaves no run-wide state behind for the next one.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/app/HeadlessHost.h"
#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderQuality.h"
#include "game/core/GameManager.h"
#include "game/runner/InputHandler.h"
#include "game/scene/Content.h"
#include "game/scene/GameScene.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/RemoteConfigValues.h"
#include "game/sdk/ZephlinSDKManager.h"

namespace {

using ZephlinSDK::RemoteConfig;

TEST(SceneTeardownTest, SingletonsAndRunFlagsAreClearedAndTheNextSceneOwnsThem) {
    game::Content content;
    // What is returned reports a failure, so a false value means that the content was loaded. The
    // content is declared before both scenes and outlives them, and the second is built from the
    // same copy.
    ASSERT_FALSE(game::LoadContent(engine::ContentDir(), content));
    // Held by pointer so that the scene can be destroyed in the middle of the test, ahead of the
    // checks.
    auto first = std::make_unique<engine::Scene>();
    game::BuildGameScene(*first, content);
    ASSERT_TRUE(game::GameManager::Instance);
    ASSERT_TRUE(ZephlinSDK::ZephlinSDKManager::Instance);
    // As a run leaves them.
    RemoteConfig::isTimeOut = RemoteConfig::isRemoteReady = RemoteConfig::isServicesReady =
        RemoteConfig::isInit = true;
    // The values set here all differ from those expected after the teardown, 7 against 0 and High
    // against Mid, so a reset that did not happen would show.
    ZephlinSDK::RemoteConfigValues::runnerSpeedAdjustment = 7.0f;
    game::GameManager::IsAudioEnabled = game::GameManager::IsVibrationEnabled = true;
    engine::RenderQuality::Set(engine::QualityLevel::High);
    first.reset();

    EXPECT_FALSE(game::GameManager::Instance);
    EXPECT_FALSE(ZephlinSDK::ZephlinSDKManager::Instance);
    EXPECT_FALSE(RemoteConfig::isTimeOut || RemoteConfig::isRemoteReady || RemoteConfig::isServicesReady ||
                 RemoteConfig::isInit);
    EXPECT_EQ(ZephlinSDK::RemoteConfigValues::runnerSpeedAdjustment, 0.0f);
    EXPECT_FALSE(game::GameManager::IsAudioEnabled || game::GameManager::IsVibrationEnabled);
    EXPECT_EQ(engine::RenderQuality::level, engine::QualityLevel::Mid);

    engine::Scene second;
    game::BuildGameScene(second, content);
    ASSERT_TRUE(game::GameManager::Instance);
    // Compares addresses: a non-null instance is not enough, it has to belong to the second scene.
    EXPECT_EQ(&game::GameManager::Instance->scene(), &second);
}

// A second game in the same process, through the same host, plays as the first did: nothing
// the first left behind reaches it.
TEST(SceneTeardownTest, ASecondGameInTheProcessAnswersAsTheFirst) {
    const std::string script =
        "{\"cmd\":\"step\",\"frames\":240}\n"
        "{\"cmd\":\"touch\",\"phase\":\"began\",\"x\":540,\"y\":900}\n"
        "{\"cmd\":\"step\",\"frames\":30}\n"
        "{\"cmd\":\"touch\",\"phase\":\"moved\",\"x\":700,\"y\":900}\n"
        "{\"cmd\":\"step\",\"frames\":120}\n"
        "{\"cmd\":\"state\"}\n{\"cmd\":\"prefs\"}\n";
    // Each call builds its own options and streams and uses the same seed, so random choices
    // repeat and a difference between two calls points to state left in the process.
    auto play = [&script] {
        engine::AppOptions options;
        options.seed = 7;
        std::istringstream in(script);
        std::ostringstream out;
        // A fatal assertion would not compile here, because it returns void from a lambda that
        // returns a string.
        EXPECT_EQ(engine::RunHeadless(options, game::SetUpGame, in, out), 0);
        return out.str();
    };
    const std::string first = play();
    // Makes sure that the run really answered with a state; two equally empty outputs would
    // otherwise pass as the same. The comparison after it covers the whole text, the stored
    // preferences included.
    ASSERT_NE(first.find("\"runner\""), std::string::npos) << first;
    EXPECT_EQ(play(), first);
}

}  // namespace
