#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Stored or remote text reaches lines raw: a newline would split one line in two and ESC
// would drive the terminal that shows the log.
TEST(LogTest, ControlCharactersAreEscapedSoOneLineStaysOneLine) {
    Console::Take();
    Debug::Log("name: a\nb\r\x1b[2J\x7f\tend");
    Debug::LogError(std::string("nul\0here", 8));
    EXPECT_EQ(Console::Take(),
              (std::vector<std::string>{"name: a\\nb\\r\\x1b[2J\\x7f\\tend", "Error: nul\\x00here"}));
}

// Which kinds of line each filter keeps: up to its own kind, most severe first; the
// Exception filter keeps everything.
TEST(LogTest, FilterKeepsTheKindsUpToItsOwn) {
    struct Case {
        LogType filter;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {LogType::Exception, {"Error: e", "Warning: w", "l"}},
        {LogType::Log, {"Error: e", "Warning: w", "l"}},
        {LogType::Warning, {"Error: e", "Warning: w"}},
        {LogType::Assert, {"Error: e"}},
        {LogType::Error, {"Error: e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        Console::Take();
        Debug::SetFilterLogType(c.filter);
        Debug::LogError("e");
        Debug::LogWarning("w");
        Debug::Log("l");
        EXPECT_EQ(Console::Take(), c.kept);
    }
    Debug::SetFilterLogType(LogType::Exception);
}

}  // namespace
}  // namespace engine
