#pragma once
// Reading a replay file: every line and field checked before anything is played, so that a
// damaged or hostile file ends with one line naming the line and the field, never with an abort
// or a run without end.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Protocol.h"
#include "engine/input/Input.h"

namespace engine {

inline constexpr int kReplayVersion = 1;
// The last frame a replay may name: 46 hours at 60 frames a second.
inline constexpr long long kMaxReplayFrames = 10'000'000;

const char* ReplayPhaseName(TouchPhase phase);
const char* ReplayKeyName(KeyCode key);

// One recorded frame's input and what changed before it.
struct ReplayFrame {
    InputFrame input;
    std::optional<float> frameTime;  // where it was not the fixed one
    std::optional<int> screenWidth, screenHeight;
    std::optional<float> dpi;
    std::optional<bool> online;
};

// What a replay file holds once read: its header and its lines grouped by frame (the host
// frames run before them).
// NOLINTNEXTLINE(bugprone-exception-escape): json members; their destructors do not throw.
struct ReplayFile {
    Protocol::Json header;
    std::map<long long, std::vector<Protocol::Json>> commands;
    std::map<long long, ReplayFrame> frames;
    std::map<long long, std::string> hashes;
    std::map<long long, Protocol::Json> states;  // the state answers behind the hashes, where recorded
    long long endFrame = 0;
};

// False with `error` ("replay NAME line N: FIELD ...") at the first line or field that is not
// what the recorder writes. `name` names the file in the error.
bool ParseReplay(std::string_view text, const std::string& name, ReplayFile& file, std::string& error);
// The same for the first line alone.
bool ParseReplayHeader(std::string_view line, const std::string& name, Protocol::Json& header,
                       std::string& error);
bool ReadReplayFile(const std::string& path, ReplayFile& file, std::string& error);

}  // namespace engine
