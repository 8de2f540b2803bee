/*
 * Keeps the log in one state shared by the whole program. The Debug calls ask the filter first,
 * then Append escapes the line, echoes it if wanted, makes room and stores it; the Console calls
 * read or reset that same state.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
struct ConsoleState {
    // Append and Clear shrink this and must adjust `taken` with it, which may never exceed its
    // size.
    std::vector<std::string> lines;
    size_t taken = 0;  // index into lines of the first line not yet taken
    bool echo = false;
    LogType filter = LogType::Exception;
};
// Built on first use, so logging from another static object's constructor works too.
ConsoleState& State() {
    static ConsoleState state;
    return state;
}
// Control characters written as escapes, so that one line stays one line and stored or remote
// text cannot drive the terminal that shows the log (ESC starts its escape sequences).
std::string Escaped(std::string line) {
    // The unsigned parameter keeps UTF-8 bytes from 0x80 up from turning negative and counting as
    // control characters.
    auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    if (std::none_of(line.begin(), line.end(), control)) return line;
    std::string out;
    out.reserve(line.size() + 8);
    for (const unsigned char c : line) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (control(c)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
void Append(std::string raw) {
    std::string line = Escaped(std::move(raw));
    ConsoleState& s = State();
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.lines.size() >= Console::kMaxLines) {
        const size_t drop = Console::kMaxLines / 4;
        s.lines.erase(s.lines.begin(), s.lines.begin() + drop);
        s.taken = s.taken > drop ? s.taken - drop : 0;
    }
    s.lines.push_back(std::move(line));
}
}  // namespace

void Debug::Log(std::string_view line) {
    if (IsLogTypeAllowed(LogType::Log)) Append(std::string(line));
}
void Debug::LogWarning(std::string_view line) {
    if (IsLogTypeAllowed(LogType::Warning)) Append("Warning: " + std::string(line));
}
void Debug::LogError(std::string_view line) {
    if (IsLogTypeAllowed(LogType::Error)) Append("Error: " + std::string(line));
}

void Debug::SetFilterLogType(LogType filter) { State().filter = filter; }
LogType Debug::filterLogType() { return State().filter; }
bool Debug::IsLogTypeAllowed(LogType type) {
    const LogType filter = State().filter;
    // With the filter at Warning (2), Error (0) passes and Log (3) does not.
    return filter == LogType::Exception || static_cast<int>(type) <= static_cast<int>(filter);
}

std::vector<std::string> Console::Take() {
    ConsoleState& s = State();
    std::vector<std::string> out(s.lines.begin() + static_cast<std::ptrdiff_t>(s.taken), s.lines.end());
    s.taken = s.lines.size();
    return out;
}
// Refers to the live list, which later log calls and Clear change.
const std::vector<std::string>& Console::Lines() { return State().lines; }
void Console::Clear() {
    State().lines.clear();
    State().taken = 0;
}
void Console::SetEcho(bool echo) { State().echo = echo; }

}  // namespace engine
