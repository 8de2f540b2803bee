// Every way out of a host's session closes its store and leaves the one from before installed.
#include "engine/app/HostSession.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/app/HeadlessHost.h"
#include "engine/core/Component.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using prefs_testing::TempDir;

// Saves a key on its way out, as a component that keeps progress at teardown would.
class SavesOnDestroy : public Component {
public:
    // Preferences is static and writes to whichever store is installed at that moment, so where
    // the key ends up tells whether the scene was destroyed before or after the store was swapped
    // back.
    void OnDestroy() override { Preferences::SetInt("savedAtTeardown", 1); }
};

bool AddSaver(Scene& scene, const GameConfig&, GameCommands&) {
    scene.CreateGameObject("saver")->AddComponent<SavesOnDestroy>();
    return true;
}

// Opens the file anew once the host has returned. -1 stands for a missing key and for a file that
// will not open, so neither can pass for the saved 1.
int ValueIn(const std::string& file, const char* key) {
    std::string error;
    auto store = SqlitePrefStore::Open(file, error);
    EXPECT_TRUE(store) << error;
    return store ? store->GetInt(key, -1) : -1;
}

TEST(HostSessionTest, EveryWayOutOfTheHeadlessHostPutsTheStoreBack) {
    const GameSetup fails = [](Scene&, const GameConfig&, GameCommands&) { return false; };
    struct Case {
        const char* name;
        GameSetup setup;
        const char* record;  // a replay file under the scratch folder, or none
        const char* script;
        int exitCode;
    };
    const Case cases[] = {
        {"quit", nullptr, "", "{\"cmd\":\"quit\"}\n", 0},
        {"end of input", nullptr, "", "", 0},
        {"the game cannot start", fails, "", "", 1},
        {"the replay cannot be written", nullptr, "missing/replay.jsonl", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto before = std::make_unique<MemoryPrefStore>();
        // Taken before the move, which leaves the unique_ptr null. The address is compared later
        // because another empty store would look the same by its contents.
        PrefStore* installedBefore = before.get();
        prefs_testing::ScopedPrefStore outer(std::move(before));
        AppOptions options;
        options.prefs = dir.File("prefs.sqlite");
        // Nothing creates the folder called missing, so the last case cannot open its replay file
        // and ends with 2. The other cases leave options.record at its default.
        if (*c.record) options.record = dir.File(c.record);
        std::istringstream in(c.script);
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(options, c.setup, in, out), c.exitCode);
        EXPECT_EQ(&Preferences::Store(), installedBefore);
    }
}

TEST(HostSessionTest, TheSceneIsTornDownWhileItsStoreIsStillInstalled) {
    TempDir dir;
    prefs_testing::ScopedPrefStore outer;
    AppOptions options;
    options.prefs = dir.File("prefs.sqlite");
    std::istringstream in("{\"cmd\":\"step\",\"frames\":1}\n{\"cmd\":\"quit\"}\n");
    std::ostringstream out;
    ASSERT_EQ(RunHeadless(options, AddSaver, in, out), 0);
    EXPECT_EQ(ValueIn(options.prefs, "savedAtTeardown"), 1);
    // The saver wrote through the session's store, so the outer one, installed again by now, must
    // not hold the key.
    EXPECT_FALSE(Preferences::HasKey("savedAtTeardown"));
}

TEST(HostSessionTest, TheRecorderEndsItsReplayBeforeTheSceneGoes) {
    std::string replay;
    {
        AppOptions options;
        HostSession session(options, nullptr, 1.0f / 60.0f);
        session.SetUpServices();
        // The lambda keeps a reference to replay, which is declared outside the block so that it
        // outlives the session. Destroying the session at the end of the block has to write the
        // end line, and the single Frame call makes that frame 1.
        session.RecordTo([&replay](const std::string& line, bool) { replay += line + '\n'; });
        ASSERT_TRUE(session.StartGame(AddSaver));
        session.Frame({}, 1.0f / 60.0f);
    }
    EXPECT_NE(replay.find("{\"frame\":1,\"end\":true}"), std::string::npos) << replay;
}

}  // namespace
}  // namespace engine
