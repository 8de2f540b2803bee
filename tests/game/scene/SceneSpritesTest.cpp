// Every interface image of both scenes names a sprite that the scene's set-up registered, so no
// button is drawn as a blank rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/config/GameSetup.h"
#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/render/assets/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "game/scene/GameScene.h"
#include "game/scene/StreetScene.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

struct Case {
    const char* scene;
    engine::GameSetup setUp;
};

TEST(SceneSpritesTest, EveryImageOfEachSceneHasItsSprite) {
    const Case cases[] = {{"game", game::SetUpGame}, {"street", game::SetUpStreet}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        prefs_testing::ScopedPrefStore store;
        engine::Scene scene;
        engine::GameConfig config;
        config.contentDir = engine::ContentDir();
        engine::GameCommands commands;
        ASSERT_TRUE(c.setUp(scene, config, commands));
        const engine::SpriteLibrary& sprites = scene.System<engine::SceneSprites>().registry()->Library();
        std::vector<std::string> unknown;
        for (engine::GameObject* root : scene.RootObjects())
            for (const engine::Image* image : root->GetComponentsInChildren<engine::Image>(true))
                // Car pictures are drawn from the models only when a host asks for them.
                if (!image->sprite.empty() && image->sprite.rfind("car_", 0) != 0 &&
                    !sprites.Has(image->sprite))
                    unknown.push_back(image->gameObject().name + ": " + image->sprite);
        EXPECT_EQ(unknown, std::vector<std::string>{});
    }
}

}  // namespace
