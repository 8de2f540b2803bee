#pragma once
// Replays: a session's seed, settings, screen and every input with its frame, written as it
// is played (--record) and played back headless (--replay) with a hash of the game state
// once per second of game time.
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/Protocol.h"
#include "engine/config/GameSetup.h"
#include "engine/input/Input.h"

namespace engine {

// A hash of the protocol's state answer: equal states, equal hashes, on every build.
uint64_t StateHash(Protocol& protocol);

class ReplayRecorder : public ProtocolObserver {
public:
    // Opens `options.record` and writes the header with the store's keys as the game will
    // read them and what reachability reports; call after the host is set up and before the
    // game is. Null, with `error` set, when the file cannot be written.
    static std::unique_ptr<ReplayRecorder> Open(const AppOptions& options, Protocol& protocol, bool online,
                                                std::string& error);
    ~ReplayRecorder() override;

    void Command(const Protocol::Json& command) override;
    void BeforeFrame(const InputFrame& input, float frameTime) override;
    void AfterFrame() override;

private:
    ReplayRecorder(Protocol& protocol, float fixedFrameTime)
        : protocol_(protocol), fixedFrameTime_(fixedFrameTime) {}
    void Write(const Protocol::Json& line);

    Protocol& protocol_;
    float fixedFrameTime_;
    std::ofstream file_;
    int screenWidth_ = 0, screenHeight_ = 0;
    long long nextSecond_ = 1;
};

// Fills the options of a replay from its file's header (seed, frame rate, screen, settings,
// scene); false with `error` when the file is missing or not a replay.
bool LoadReplayOptions(AppOptions& options, std::string& error);

// Plays `options.replay` back headless, printing one line per second of game time; when the
// file holds the hashes of its recording, the first that differs is reported and the exit
// code is 1.
int RunReplay(const AppOptions& options, const GameSetup& setup, std::ostream& out);

}  // namespace engine
