/*
 * Takes GameModelsIn through one folder's life: a copy of the test content, the same file asked
 * for twice, one car removed, broken JSON, and no file at all. Each step works on the models.json
 * the step before left behind, so their order matters.
 */
#include "game/assets/GameModels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/LogCapture.h"

namespace {

// A folder's models are read once, and read again when the file changes: a run that rewrites
// its content (a tool, a test) never builds from the old file.
TEST(GameModelsTest, AFolderIsReadOnceUntilItsFileChanges) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "/geargate_models_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/models.json";
    std::filesystem::copy_file(std::string(GEARGATE_TEST_CONTENT_DIR) + "/models.json", file,
                               std::filesystem::copy_options::overwrite_existing);
    testing_support::LogCapture log;

    const game::GameModelLibrary* first = game::GameModelsIn(dir);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->CarNames().empty());
    EXPECT_EQ(game::GameModelsIn(dir), first) << "the same file is not read again";

    // One car fewer.
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    nlohmann::json models = nlohmann::json::parse(text.str());
    // A copy of the name, so it stays usable whatever happens to the first library on the reload.
    const std::string gone = first->CarNames().front();
    models["cars"].erase(gone);
    // The temporary stream closes, and so flushes, at the end of the statement, before the next
    // call reads the file.
    std::ofstream(file) << models.dump();
    const game::GameModelLibrary* changed = game::GameModelsIn(dir);
    ASSERT_NE(changed, nullptr);
    EXPECT_FALSE(changed->Has(gone)) << "the changed file is read";

    // A lone brace must give null, not the library from the last good read.
    std::ofstream(file) << "{";
    EXPECT_EQ(game::GameModelsIn(dir), nullptr);
    EXPECT_TRUE(log.Contains("Error: models.json: is not valid JSON: no models are built"));
    std::filesystem::remove(file);
    EXPECT_EQ(game::GameModelsIn(dir), nullptr);
    EXPECT_TRUE(log.Contains("Error: models.json: cannot be read: no models are built"));
    std::filesystem::remove_all(dir);
}

}  // namespace
