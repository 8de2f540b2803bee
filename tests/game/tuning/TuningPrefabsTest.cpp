// The shipped content and prefabs: every car can show every catalogue entry, the gate groups
// of the built level show their entries, and broken tuning content is named.
#include <functional>

#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/render/assets/SpriteLibrary.h"
#include "game/assets/GameSprites.h"
#include "game/scene/Content.h"
#include "game/scene/GameScene.h"
#include "game/scene/TuningPrefabs.h"
#include "tests/game/tuning/TuningTestSupport.h"

namespace game_testing {
namespace {

using nlohmann::json;
using TuningPrefabsTest = TuningTest;

// A load error is recorded with EXPECT, so the caller still gets whatever content was filled in
// before it. The message is streamed when the check fails, so the empty optional of a good load
// isn't dereferenced.
Content Shipped() {
    Content content;
    auto error = LoadContent(engine::ContentDir(), content);
    EXPECT_FALSE(error) << *error;
    return content;
}

// The tuning's complaints of missing data: a model, mesh, texture or catalogue entry. (The fly
// texts run out here, as every entry is fitted within a frame.)
std::vector<std::string> TuningFaults(const std::vector<std::string>& lines) {
    // Three of the phrases may stand anywhere in a line, while "No Rims Found" must open it. A
    // line that matches several is still taken once, and the log's order is kept.
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.find(" model at index ") != std::string::npos || line.find("No Rims Found") == 0 ||
            line.find("catalogue position") != std::string::npos ||
            line.find("body texture") != std::string::npos)
            out.push_back(line);
    return out;
}

TEST_F(TuningPrefabsTest, EveryCarShowsEveryCatalogueEntryAndEveryGateItsEntry) {
    const Content content = Shipped();
    engine::Scene scene;
    BuildGameScene(scene, content);
    // The start is polled for at most 600 frames, ten seconds of game time, and the loop ends as
    // soon as a car is there. Instance is tested first, since it may still be null in the early
    // frames.
    for (int i = 0; i < 600 && !(GameManager::Instance && GameManager::Instance->currentTuningManager); ++i)
        scene.Frame(1.0f / 60.0f);
    ASSERT_TRUE(GameManager::Instance && GameManager::Instance->currentTuningManager)
        << "the game has started";
    GameManager& game = *GameManager::Instance;
    Level& level = *game.levelManager->currentLevel;
    engine::SpriteLibrary sprites;
    GameSprites::Draw(sprites);

    level.ReEvalueteGatePowersAndColors();
    const json gates = GatesState(level);
    // Without this check an empty gate list would let the loops below pass with nothing looked at.
    ASSERT_FALSE(gates.empty());
    for (const json& group : gates)
        for (const json& gate : group["gates"]) {
            // A gate that isn't shown may have no colour or text, so it is left out.
            if (!gate["shown"].get<bool>()) continue;
            SCOPED_TRACE(gate.dump());
            EXPECT_NE(gate["color"], "") << "one of the group's colours";
            EXPECT_NE(gate["text"], "");
        }

    const TuningManager& catalogue = *game.tuningManager;
    for (int car = 0; car < static_cast<int>(game.carList.size()); ++car) {
        SCOPED_TRACE(game.carList[static_cast<size_t>(car)]);
        // The manager is fetched anew after the switch and one frame, because a reference taken
        // before it would belong to the previous car.
        level.ChangeLevelCar(car);
        scene.Frame(1.0f / 60.0f);
        CarTuningManager& tuning = *game.currentTuningManager;
        // rfind from position 0 can match at the very start alone, so this is a prefix test and
        // the object's name may carry a suffix. It is an ASSERT because a failed switch would
        // leave the rest checking the wrong car.
        ASSERT_EQ(tuning.gameObject().name.rfind(game.carList[static_cast<size_t>(car)], 0), 0u);
        const engine::Material& body = *tuning.visuals.bodyMesh->sharedMaterial();
        for (const std::string* property :
             {&tuning.visuals.textureA, &tuning.visuals.textureB, &tuning.visuals.textureAColor,
              &tuning.visuals.textureBColor, &tuning.visuals.transitionValue})
            EXPECT_TRUE(body.HasProperty(*property)) << *property;
        // The cast from a counter relies on the kinds being numbered from 0 to kTuneTypeCount - 1
        // without gaps.
        for (int k = 0; k < kTuneTypeCount; ++k) {
            const TuneType type = static_cast<TuneType>(k);
            const std::vector<Tune>& list = *catalogue.GetTuneList(type);
            for (int i = 0; i < static_cast<int>(list.size()); ++i) {
                EXPECT_TRUE(sprites.Has(list[static_cast<size_t>(i)].icon))
                    << list[static_cast<size_t>(i)].icon;
                tuning.TuneCar(type, i);
                // A coating's texture is looked up by the entry's place in the list, not by its
                // index field. The at() throws if there are fewer textures than coatings.
                if (type == TuneType::Coating) {
                    EXPECT_TRUE(sprites.Has(tuning.visuals.bodyTextureList.at(static_cast<size_t>(i))));
                }
            }
            scene.Frame(1.0f / 60.0f);
        }
        // Comparing with an empty vector, rather than asking empty(), makes a failure print the
        // complaints themselves.
        EXPECT_EQ(TuningFaults(log.Lines()), std::vector<std::string>{});
    }
}

TEST(TuningContentTest, BrokenTuningContentIsNamed) {
    // One way to damage the content and the whole message it must give, with the file, the path to
    // the value and the reason.
    struct Case {
        const char* want;
        std::function<void(ContentFiles&)> breakIt;
    };
    // The numbers sit just past a limit: with 10 exhaust models the valid indices are 0 to 9, so
    // 10 is the first bad one. Pushing a copy of the first coating gives 11 entries for 10
    // textures, and 2.5 stands where a whole number is expected.
    const Case cases[] = {
        {"tuning.json: exhaustTuneList[3].index: 10 names no model: every car has 10 of this kind",
         [](ContentFiles& c) { c.tuning["exhaustTuneList"][3]["index"] = 10; }},
        {"tuning.json: windowTuneList[2].index: 11 is beyond windowTuneList (10 entries)",
         [](ContentFiles& c) { c.tuning["windowTuneList"][2]["index"] = 11; }},
        {"tuning.json: coatingTuneList: has 11 entries for 10 body textures",
         [](ContentFiles& c) { c.tuning["coatingTuneList"].push_back(c.tuning["coatingTuneList"][0]); }},
        {"tuning.json: gateGroup.badColor: missing",
         [](ContentFiles& c) { c.tuning["gateGroup"].erase("badColor"); }},
        {"tuning.json: carTuning.flyTime: must lie from 0.01 to 10",
         [](ContentFiles& c) { c.tuning["carTuning"]["flyTime"] = 0; }},
        {"tuning.json: carTuning.flyTextCount: has the wrong type",
         [](ContentFiles& c) { c.tuning["carTuning"]["flyTextCount"] = 2.5; }},
    };
    ContentFiles shipped;
    ASSERT_FALSE(ReadContentFiles(engine::ContentDir(), shipped));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.want);
        // Each case damages its own copy, so breakages don't pile up and the message can come from
        // this case alone.
        ContentFiles broken = shipped;
        k.breakIt(broken);
        Content content;
        auto error = ParseContent(broken, content);
        // The error must be there before it is dereferenced below. As an ASSERT it ends the whole
        // test, so later cases don't run after a miss.
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, k.want);
    }
}

}  // namespace
}  // namespace game_testing
