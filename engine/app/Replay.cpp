/*
 * Records a session as JSON lines and plays such a recording back headless, comparing state hashes
 * about once a second to find where the two part. The recorder observes the Protocol: commands,
 * unusual frames and second marks become lines through Write. Playback turns the header into
 * options, restores services and preferences, then repeats commands and frames in the recorded
 * order. Commands and inputs carry the number of frames finished before them, hashes the number
 * including the frame just run. Both halves work out second ends and the fixed frame time with the
 * same formulas, so a change to one needs the other.
 */
#include "engine/app/Replay.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/app/HostSession.h"
#include "engine/app/ReplayFile.h"
#include "engine/config/Settings.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Reachability.h"
#include "engine/services/Services.h"

namespace engine {

using Json = Protocol::Json;

namespace {

Json Pair(Vector2 v) { return Json::array({v.x, v.y}); }

bool IsEmpty(const InputFrame& in) {
    return in.touches.empty() && !in.pointerHeld && in.keysDown.empty() && in.keysHeld.empty();
}

Json InputJson(const InputFrame& in) {
    Json touches = Json::array();
    for (const Touch& t : in.touches)
        touches.push_back({{"id", t.fingerId},
                           {"phase", ReplayPhaseName(t.phase)},
                           {"position", Pair(t.position)},
                           {"delta", Pair(t.deltaPosition)}});
    Json j{{"touches", touches}, {"pointerHeld", in.pointerHeld}, {"pointer", Pair(in.pointerPosition)}};
    for (auto [name, keys] : {std::pair{"keysDown", &in.keysDown}, std::pair{"keysHeld", &in.keysHeld}}) {
        if (keys->empty()) continue;
        Json list = Json::array();
        for (KeyCode k : *keys) list.push_back(ReplayKeyName(k));
        j[name] = list;
    }
    return j;
}

std::string HashText(uint64_t h) { return fmt::format("{:016x}", h); }

// Goes through Handle like a client's command, but state is in ReadsOnly, so asking from
// AfterFrame does not add a command line to the recording.
Json State(Protocol& protocol) { return protocol.Handle(Json{{"cmd", "state"}}); }

// The state values that differ, one line each as "path: replayed, recorded value", at most
// `limit` of them.
std::string StateDifferences(const Json& replayed, const Json& recorded, size_t limit = 20) {
    std::string text;
    size_t count = 0;
    for (const Json& op : Json::diff(recorded, replayed)) {
        // Counting goes on past the limit for the closing line: 25 differences give 20 lines and
        // "and 5 more".
        if (++count > limit) continue;
        const Json::json_pointer at(op["path"].get<std::string>());
        const std::string mine = replayed.contains(at) ? replayed.at(at).dump() : "(none)";
        const std::string theirs = recorded.contains(at) ? recorded.at(at).dump() : "(none)";
        text += fmt::format("  {}: {}, recorded {}\n", op["path"].get<std::string>(), mine, theirs);
    }
    if (count > limit) text += fmt::format("  and {} more\n", count - limit);
    return text;
}

}  // namespace

// Hashes the serialized text, so the order of keys and the way numbers are printed count as well
// as the values. Recorder and playback share it; a change here makes existing recordings diverge.
uint64_t StateHash(const Json& state) {
    const std::string text = state.dump();
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Puts itself between the game and the real probe: probe_ keeps the original, and the game is
// given online_, which BeforeFrame updates. A connection change thus takes effect at a frame
// boundary, where it can be recorded. Without a probe the session counts as online. The lambda
// captures this, so the destructor has to put the old probe back.
ReplayRecorder::ReplayRecorder(Protocol& protocol, Reachability& reachability, float fixedFrameTime,
                               Sink sink)
    : protocol_(protocol),
      reachability_(reachability),
      probe_(reachability.probe()),
      online_(probe_ ? probe_() : true),
      fixedFrameTime_(fixedFrameTime),
      sink_(std::move(sink)) {
    reachability_.SetProbe([this] { return online_; });
}

// Has to run once services, preferences and the screen stand as the game will start with them,
// since the header captures them for playback. The observer is set last, after the header has been
// written as the first line.
std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(const AppOptions& options, Protocol& protocol,
                                                      Services& services, Sink sink) {
    std::unique_ptr<ReplayRecorder> r(new ReplayRecorder(
        protocol, services.reachability, 1.0f / static_cast<float>(options.fps), std::move(sink)));
    Json settings = Json::object();
    // Secrets are recorded as set, not as what they are: the replay plays with the mark.
    for (const auto& [key, value] : options.settings) settings[key] = Settings::Masked(key, value);
    r->screenWidth_ = Screen::width;
    r->screenHeight_ = Screen::height;
    r->dpi_ = Screen::dpi;
    r->Write({{"replay", kReplayVersion},
              {"seed", options.seed},
              {"fps", options.fps},
              {"screen", Json::array({Screen::width, Screen::height})},
              {"dpi", Screen::dpi},
              {"scene", options.scene},
              {"settings", settings},
              {"userSettings", Settings::Current().MaskedUserText()},
              {"remoteConfig", options.remoteConfig},
              {"online", r->online_},
              {"adViewer", protocol.Handle(Json{{"cmd", "ads"}}).value("viewer", "watch")},
              {"reviewDialog", services.review.showsDialog},
              {"prefs", protocol.Handle(Json{{"cmd", "prefs"}}).value("prefs", Json::object())}},
             true);
    protocol.Observe(r.get());
    return r;
}

// Empties an existing file. The stream is held by a shared pointer inside the sink, so it stays
// open as long as the recorder keeps that sink. On failure no recorder exists, and neither the
// probe nor the observer is touched.
std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const AppOptions& options, Protocol& protocol,
                                                     Services& services, std::string& error) {
    auto file = std::make_shared<std::ofstream>(options.record, std::ios::trunc);
    if (!*file) {
        error = "cannot write replay " + options.record;
        return nullptr;
    }
    return Start(options, protocol, services, [file](const std::string& line, bool settle) {
        *file << line << '\n';
        // A window closed by a signal keeps its replay up to the last second.
        if (settle) file->flush();
    });
}

// Detaches first so that no observed command or frame can follow the end line, whose number is the
// total of frames run. Restoring the probe replaces the lambda that points to this object. The
// protocol and the reachability must therefore outlive the recorder.
ReplayRecorder::~ReplayRecorder() {
    protocol_.Observe(nullptr);
    Write({{"frame", frames_}, {"end", true}}, true);
    reachability_.SetProbe(probe_);
}

// Stored strings and protocol commands may hold bytes that are not UTF-8: they are written as
// U+FFFD, as the protocol answers them.
void ReplayRecorder::Write(const Json& line, bool settle) { sink_(Protocol::Text(line), settle); }

// frames_ counts finished frames: a command that comes after three frames is written with 3, and
// playback runs it just before its frame 3, the fourth.
void ReplayRecorder::Command(const Json& command) { Write({{"frame", frames_}, {"command", command}}); }

// Writes a line only for a frame that playback could not fill in by itself: an idle frame of the
// fixed length with unchanged screen and connection leaves none. Playback has to supply the same
// defaults for whatever a line leaves out.
void ReplayRecorder::BeforeFrame(const InputFrame& input, float frameTime) {
    const bool resized =
        Screen::width != screenWidth_ || Screen::height != screenHeight_ || Screen::dpi != dpi_;
    const bool online = probe_ ? probe_() : true;
    const bool reached = online != online_;
    // The exact float comparison fits because playback also divides 1.0f by fps for its default;
    // any other length is written as dt.
    if (IsEmpty(input) && frameTime == fixedFrameTime_ && !resized && !reached) return;
    Json line{{"frame", frames_}};
    if (!IsEmpty(input)) line["input"] = InputJson(input);
    if (frameTime != fixedFrameTime_) line["dt"] = frameTime;
    if (resized) {
        screenWidth_ = Screen::width;
        screenHeight_ = Screen::height;
        dpi_ = Screen::dpi;
        line["screen"] = Json::array({screenWidth_, screenHeight_});
        line["dpi"] = dpi_;
    }
    if (reached) {
        online_ = online;
        line["online"] = online;
    }
    Write(line);
}

void ReplayRecorder::AfterFrame() {
    ++frames_;
    if (Time::unscaledTime < static_cast<double>(nextSecond_)) return;
    // A long frame that goes from 1.9 to 4.2 seconds writes a single mark and sets the next to 5;
    // the seconds skipped get none.
    nextSecond_ = static_cast<long long>(std::floor(Time::unscaledTime)) + 1;
    Json state = State(protocol_);
    const std::string hash = HashText(StateHash(state));
    Write({{"frame", frames_}, {"hash", hash}, {"state", std::move(state)}}, true);
}

// Reads just the header line, and has to come before playback, which takes the frame rate and
// screen from the options. RunReplay later reads the file in full.
bool LoadReplayOptions(AppOptions& options, std::string& error) {
    std::ifstream in(options.replay);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = "cannot read replay " + options.replay;
        return false;
    }
    Json h;
    if (!ParseReplayHeader(line, options.replay, h, error)) return false;
    ApplyReplayHeader(h, options);
    return true;
}

// Seed, fps, screen and scene keep their present values when the header lacks them. dpi, remote
// config, user settings and the set values fall back to zero or empty instead, so what the command
// line gave for those does not mix into the replay.
void ApplyReplayHeader(const Json& h, AppOptions& options) {
    options.headless = true;
    options.seed = h.value("seed", options.seed);
    options.fps = h.value("fps", options.fps);
    if (h.contains("screen")) {
        options.screenWidth = h["screen"].at(0).get<int>();
        options.screenHeight = h["screen"].at(1).get<int>();
    }
    options.dpi = h.value("dpi", 0.0f);
    options.scene = h.value("scene", options.scene);
    options.remoteConfig = h.value("remoteConfig", std::string());
    // Without a recorded text, no user file: the replay never reads this machine's.
    options.userSettings = h.value("userSettings", std::string());
    options.settings.clear();
    // A named copy, because items() on the temporary from value() would refer to a destroyed
    // object during the loop.
    const Json settings = h.value("settings", Json::object());
    for (const auto& [key, value] : settings.items())
        options.settings.emplace_back(key, value.get<std::string>());
}

int RunReplay(const AppOptions& options, const GameSetup& setup, std::ostream& out) {
    ReplayFile file;
    std::string error;
    if (!ReadReplayFile(options.replay, file, error)) {
        std::fprintf(stderr, "geargate: %s\n", error.c_str());
        return 2;
    }
    return PlayReplay(file, options, setup, out);
}

// Returns 1 on a divergence or when the game does not start, 2 when a recorded command throws,
// otherwise 0. A divergence does not stop the run: the first is reported and the rest plays on.
// Hashes are erased from file as they are met, so the same object cannot be checked a second time.
int PlayReplay(ReplayFile& file, const AppOptions& options, const GameSetup& setup, std::ostream& out) {
    Screen::width = options.screenWidth;
    Screen::height = options.screenHeight;
    Screen::dpi = options.dpi;
    int result = 0;
    // Reachability answers as it did while recording, commands' overrides on top; it outlives
    // the scene that asks it.
    bool online = file.header.value("online", true);
    {
        const float fixedFrameTime = 1.0f / static_cast<float>(options.fps);
        HostSession session(options, nullptr, fixedFrameTime);
        Protocol& protocol = session.protocol();
        Services& services = session.SetUpServices();
        services.reachability.SetProbe([&online] { return online; });
        // As the recording host had its services: a person closing adverts, a rating dialog.
        protocol.Handle({{"cmd", "ads"}, {"viewer", file.header.value("adViewer", "watch")}});
        services.review.showsDialog = file.header.value("reviewDialog", false);
        const Json prefs = file.header.value("prefs", Json::object());
        for (const auto& [key, pref] : prefs.items())
            protocol.Handle(
                {{"cmd", "setpref"}, {"key", key}, {"type", pref["type"]}, {"value", pref["value"]}});
        if (!session.StartGame(setup)) return 1;
        long long nextSecond = 1;
        bool reported = false;
        for (long long frame = 0; frame < file.endFrame; ++frame) {
            if (auto c = file.commands.find(frame); c != file.commands.end())
                for (const Json& command : c->second) {
                    // As a protocol line: a command that fails answers, it does not end the run.
                    try {
                        protocol.Handle(command);
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "geargate: replay %s frame %lld: the command failed: %s\n",
                                     options.replay.c_str(), frame, e.what());
                        return 2;
                    }
                }
            InputFrame input;
            float frameTime = fixedFrameTime;
            if (auto f = file.frames.find(frame); f != file.frames.end()) {
                const ReplayFrame& recorded = f->second;
                input = recorded.input;
                // The frame time falls back to the fixed length on each frame, while screen size,
                // dpi and connection keep their last value until a line changes them.
                frameTime = recorded.frameTime.value_or(fixedFrameTime);
                Screen::width = recorded.screenWidth.value_or(Screen::width);
                Screen::height = recorded.screenHeight.value_or(Screen::height);
                Screen::dpi = recorded.dpi.value_or(Screen::dpi);
                online = recorded.online.value_or(online);
            }
            // Through the advert pause, as every host's frame: a full-screen advert holds the
            // game and takes the touches.
            session.Frame(input, frameTime);
            if (Time::unscaledTime < static_cast<double>(nextSecond)) continue;
            nextSecond = static_cast<long long>(std::floor(Time::unscaledTime)) + 1;
            const Json state = State(protocol);
            const std::string hash = HashText(StateHash(state));
            const long long ran = frame + 1;
            Json line{{"frame", ran}, {"time", Time::unscaledTime}, {"hash", hash}};
            // With marks left at 60 and 120, a second that ends at frame 61 counts as missing.
            // Once no marks are left, or if none were recorded, there is nothing to compare and
            // the second passes.
            auto recorded = file.hashes.find(ran);
            // A second that ends on another frame than it did while recording diverges too.
            const bool missing = recorded == file.hashes.end() && !file.hashes.empty();
            if ((missing || (recorded != file.hashes.end() && recorded->second != hash)) && !reported) {
                reported = true;
                result = 1;
                if (missing) {
                    std::fprintf(
                        stderr,
                        "geargate: replay diverges at frame %lld: a second ends here, not in the recording\n",
                        ran);
                } else {
                    line["recorded"] = recorded->second;
                    std::fprintf(stderr, "geargate: replay diverges at frame %lld: hash %s, recorded %s\n",
                                 ran, hash.c_str(), recorded->second.c_str());
                    if (auto s = file.states.find(ran); s != file.states.end())
                        std::fprintf(stderr, "geargate: state values that differ (replayed, recorded):\n%s",
                                     StateDifferences(state, s->second).c_str());
                }
            }
            // What is left after the loop are the marks at which the recording ended a second and
            // the replay did not.
            if (recorded != file.hashes.end()) file.hashes.erase(recorded);
            out << line.dump() << '\n';
        }
        if (!file.hashes.empty() && !reported) {
            result = 1;
            std::fprintf(stderr,
                         "geargate: replay diverges at frame %lld: the recording ends a second there, the "
                         "replay does not\n",
                         file.hashes.begin()->first);
        }
        // The closing hash covers the final state even when the last frame does not end a second;
        // it is printed, not compared.
        out << Json{{"frame", file.endFrame}, {"end", true}, {"hash", HashText(StateHash(State(protocol)))}}
                   .dump()
            << '\n';
        out.flush();
    }
    return result;
}

}  // namespace engine
