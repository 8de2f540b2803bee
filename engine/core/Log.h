#pragma once
// The console log: every line the game or engine writes, kept so that tests and the
// automation protocol can read it back.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Debug {
public:
    static void Log(std::string_view line);
    static void LogWarning(std::string_view line);
    static void LogError(std::string_view line);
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
