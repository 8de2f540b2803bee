#pragma once
// The console log: every line the game or engine writes, kept so that tests and the
// automation protocol can read it back.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Kinds of lines, most severe first. A filter keeps the kinds up to and including its own;
// the Exception filter, the widest, keeps every kind.
enum class LogType { Error, Assert, Warning, Log, Exception };

class Debug {
public:
    static void Log(std::string_view line);
    static void LogWarning(std::string_view line);
    static void LogError(std::string_view line);

    // Lines of a kind the filter drops are not kept and not echoed. Default: Exception.
    static void SetFilterLogType(LogType filter);
    static LogType filterLogType();
    static bool IsLogTypeAllowed(LogType type);
};

class Console {
public:
    // Lines since the last Take (the protocol's "log"); oldest lines drop past the cap.
    static std::vector<std::string> Take();
    // Every line kept, oldest first.
    static const std::vector<std::string>& Lines();
    static void Clear();
    // Echo each line to standard error as well (the window host; off in tests and headless).
    static void SetEcho(bool echo);
    static constexpr size_t kMaxLines = 20000;
};

}  // namespace engine
