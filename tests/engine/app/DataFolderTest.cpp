// Every file the game writes follows one data folder: the store where the event files are.
#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/config/Settings.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {
namespace {

TEST(DataFolderTest, TheStoreAndTheEventFilesShareOneFolderWhateverTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/geargate"},
        {nullptr, "/home/u", "/home/u/.local/share/geargate"},
        {"", "/home/u", "/home/u/.local/share/geargate"},
        // A relative base is ignored, as an unset one: it would move with the working folder.
        {"relative/data", "/home/u", "/home/u/.local/share/geargate"},
        {"relative/data", nullptr, ""},
        {nullptr, nullptr, ""},
    };
    const char* oldXdg = getenv("XDG_DATA_HOME");
    const char* oldHome = getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)"));
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(UserDataDir(), c.want);
        EXPECT_EQ(SqlitePrefStore::DefaultPath(), *c.want ? std::string(c.want) + "/prefs.sqlite" : "");
    }
    put("XDG_DATA_HOME", oldXdg ? savedXdg.c_str() : nullptr);
    put("HOME", oldHome ? savedHome.c_str() : nullptr);
}

}  // namespace
}  // namespace engine
