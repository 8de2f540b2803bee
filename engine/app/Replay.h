#pragma once
// Replays: a session's seed, settings, screen and every input with its frame, written as it
// is played (--record) and played back headless (--replay) with a hash of the game state
// once per second of game time.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/Protocol.h"
#include "engine/app/ReplayFile.h"
#include "engine/config/GameSetup.h"
#include "engine/input/Input.h"

namespace engine {

// A hash of a state answer: equal states, equal hashes, on every build.
uint64_t StateHash(const Protocol::Json& state);

class Reachability;
class Services;

class ReplayRecorder : public ProtocolObserver {
public:
    // Takes each line of the replay (without its newline); `settle` marks a line after which
    // the text so far should reach its file (once a second of game time).
    using Sink = std::function<void(const std::string& line, bool settle)>;

    // Writes the header with the store's keys as the game will read them, the user's settings
    // as loaded, what reachability reports and how the host's services behave (the advert
    // viewer, the rating dialog); call after the host is set up and before the game is. From then on the game
    // sees reachability as sampled once a frame, so that the replay can give it the same answers,
    // and the recorder observes the protocol until it is destroyed.
    static std::unique_ptr<ReplayRecorder> Start(const AppOptions& options, Protocol& protocol,
                                                 Services& services, Sink sink);
    // The same into the file `options.record`; null, with `error` set, when it cannot be written.
    static std::unique_ptr<ReplayRecorder> Open(const AppOptions& options, Protocol& protocol,
                                                Services& services, std::string& error);
    // Stops observing, writes the end line and gives reachability its own probe back.
    ~ReplayRecorder() override;

    void Command(const Protocol::Json& command) override;
    void BeforeFrame(const InputFrame& input, float frameTime) override;
    void AfterFrame() override;

private:
    ReplayRecorder(Protocol& protocol, Reachability& reachability, float fixedFrameTime, Sink sink);
    void Write(const Protocol::Json& line, bool settle = false);

    Protocol& protocol_;
    Reachability& reachability_;
    std::function<bool()> probe_;  // reachability's own
    bool online_ = true;           // as last sampled
    float fixedFrameTime_;
    Sink sink_;
    int screenWidth_ = 0, screenHeight_ = 0;
    float dpi_ = 0.0f;
    long long nextSecond_ = 1;
    // Host frames run so far: every line's frame. Not the scene's count, which stands still
    // while an advert holds the game.
    long long frames_ = 0;
};

// Fills the options of a replay from its file's header (seed, frame rate, screen, settings,
// the user's settings text, scene); false with `error` when the file is missing or its header
// is not a replay's.
bool LoadReplayOptions(AppOptions& options, std::string& error);

// The options a checked replay header gives (ParseReplayHeader).
void ApplyReplayHeader(const Protocol::Json& header, AppOptions& options);

// Plays `options.replay` back headless, printing one line per second of game time; when the
// file holds the hashes of its recording, the first that differs is reported with the state
// values that differ (where the recording holds its states) and the exit code is 1.
int RunReplay(const AppOptions& options, const GameSetup& setup, std::ostream& out);
// The same for a replay already read, with the options its header gave; uses up `file`.
int PlayReplay(ReplayFile& file, const AppOptions& options, const GameSetup& setup, std::ostream& out);

}  // namespace engine
