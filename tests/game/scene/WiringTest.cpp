// The shipped scene and every prefab it registers set each reference their components require.
#include <gtest/gtest.h>

#include "engine/config/Settings.h"
#include "engine/core/ReferenceList.h"
#include "engine/core/Scene.h"
#include "game/scene/Content.h"
#include "game/scene/GameScene.h"

namespace {

TEST(WiringTest, TheAssembledSceneAndEveryPrefabMissNoRequiredReference) {
    game::Content content;
    ASSERT_FALSE(game::LoadContent(engine::ContentDir(), content));
    engine::Scene scene;
    game::BuildGameScene(scene, content);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // missing references.
    EXPECT_EQ(engine::MissingReferences(scene), std::vector<std::string>{});
    const std::vector<std::string> prefabs = scene.PrefabNames();
    // Without a lower limit, a scene that registered no prefabs would pass, as the loop would have
    // nothing to check.
    EXPECT_GE(prefabs.size(), 5u) << "level templates, cars, coins, bottles and walls";
    for (const std::string& name : prefabs) {
        SCOPED_TRACE(name);
        engine::GameObject* made = scene.Instantiate(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(engine::MissingReferences(*made), std::vector<std::string>{});
        // Removed at once, so that one prefab's instance is gone before the next is made.
        scene.DestroyImmediate(made);
    }
}

}  // namespace
