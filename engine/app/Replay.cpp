/*
 * Records a session as lines of JSON and plays such a file back, comparing a hash of the state
 * after each second of game time. The recorder writes a header, then observes the protocol and
 * writes commands and unusual frames, numbered by the host frames run before them. Playback groups
 * the lines by that number, rebuilds the host and feeds each frame what was recorded for it. Both
 * sides must count frames, detect seconds and serialise the state alike, or the hashes part.
 * LoadReplayOptions must run before RunReplay, which takes seed, frame rate and screen from the
 * options, not the header.
 */
#include "engine/app/Replay.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/app/HostSetup.h"
#include "engine/config/Settings.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/Reachability.h"
#include "engine/services/Services.h"

namespace engine {

using Json = Protocol::Json;

namespace {

constexpr int kReplayVersion = 1;

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    return "began";
}

TouchPhase PhaseOf(const std::string& name) {
    // Canceled is left out of the list because it is the fallback: "canceled", a missing phase and
    // an unknown word all end there. A new phase needs a case in PhaseName and a place in this
    // list, or it reads back as Canceled.
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended})
        if (name == PhaseName(p)) return p;
    return TouchPhase::Canceled;
}

const char* KeyName(KeyCode k) {
    // Space and Escape have names of their own and every other key is written as "return", which
    // KeyOf mirrors. A further key has to be added to both functions, or it comes back from a
    // replay as Return.
    return k == KeyCode::Space ? "space" : k == KeyCode::Escape ? "escape" : "return";
}

KeyCode KeyOf(const std::string& name) {
    return name == "space" ? KeyCode::Space : name == "escape" ? KeyCode::Escape : KeyCode::Return;
}

Json Pair(Vector2 v) { return Json::array({v.x, v.y}); }
Vector2 PairOf(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

// The pointer's position does not count: a frame in which it moves unheld, with no touch or key,
// is empty and plays back with a default InputFrame.
bool IsEmpty(const InputFrame& in) {
    return in.touches.empty() && !in.pointerHeld && in.keysDown.empty() && in.keysHeld.empty();
}

Json InputJson(const InputFrame& in) {
    Json touches = Json::array();
    for (const Touch& t : in.touches)
        touches.push_back({{"id", t.fingerId},
                           {"phase", PhaseName(t.phase)},
                           {"position", Pair(t.position)},
                           {"delta", Pair(t.deltaPosition)}});
    Json j{{"touches", touches}, {"pointerHeld", in.pointerHeld}, {"pointer", Pair(in.pointerPosition)}};
    // Each JSON name travels with a pointer to its list, so one loop serves both. Empty lists are
    // left out to keep lines short; InputOf reads an absent name as an empty list.
    for (auto [name, keys] : {std::pair{"keysDown", &in.keysDown}, std::pair{"keysHeld", &in.keysHeld}}) {
        if (keys->empty()) continue;
        Json list = Json::array();
        for (KeyCode k : *keys) list.push_back(KeyName(k));
        j[name] = list;
    }
    return j;
}

InputFrame InputOf(const Json& j) {
    InputFrame in;
    // The braces follow the order of Touch's members (id, position, delta, phase), not the order
    // InputJson writes. Position and delta must be present, as `at` throws on a missing name,
    // while id and phase have defaults.
    for (const Json& t : j.value("touches", Json::array()))
        in.touches.push_back({t.value("id", 0), PairOf(t.at("position")), PairOf(t.at("delta")),
                              PhaseOf(t.value("phase", ""))});
    in.pointerHeld = j.value("pointerHeld", false);
    if (j.contains("pointer")) in.pointerPosition = PairOf(j["pointer"]);
    for (auto [name, keys] : {std::pair{"keysDown", &in.keysDown}, std::pair{"keysHeld", &in.keysHeld}})
        for (const Json& k : j.value(name, Json::array())) keys->push_back(KeyOf(k.get<std::string>()));
    return in;
}

// Pads to 16 hex digits, so 255 becomes 00000000000000ff. Recorded and replayed hashes are
// compared as this text, so a change of format makes older recordings diverge.
std::string HashText(uint64_t h) { return fmt::format("{:016x}", h); }

// What a replay file holds once read: its header and its lines grouped by frame.
struct ReplayFile {
    Json header;
    // Several commands can share a frame and keep their file order in the vector. The other maps
    // hold one entry per frame, a later line replacing an earlier one.
    std::map<long long, std::vector<Json>> commands;
    std::map<long long, Json> frames;  // input and frame time, by the host frames run before it
    std::map<long long, std::string> hashes;
    std::map<long long, Json> states;  // the state answers behind the hashes, where recorded
    long long endFrame = 0;
};

bool ReadReplay(const std::string& path, ReplayFile& file, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read replay " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        // With exceptions turned off, malformed text comes back as a discarded value, so a bad
        // line becomes an error with its number instead of a throw.
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            error = fmt::format("replay {} line {}: not a JSON object", path, number);
            return false;
        }
        if (number == 1) {
            if (j.value("replay", 0) != kReplayVersion) {
                error = "replay " + path + " has no replay header";
                return false;
            }
            file.header = std::move(j);
            continue;
        }
        const long long frame = j.value("frame", 0LL);
        // The highest frame on any line sets the length, not just the end line, so a recording cut
        // off before its end line still plays up to the last frame number it holds.
        file.endFrame = std::max(file.endFrame, frame);
        if (j.contains("command"))
            file.commands[frame].push_back(j["command"]);
        else if (j.contains("hash")) {
            file.hashes[frame] = j["hash"].get<std::string>();
            if (j.contains("state")) file.states[frame] = std::move(j["state"]);
        } else if (!j.contains("end"))
            file.frames[frame] = std::move(j);
    }
    if (file.header.is_null()) {
        error = "replay " + path + " is empty";
        return false;
    }
    return true;
}

Json State(Protocol& protocol) { return protocol.Handle(Json{{"cmd", "state"}}); }

// The state values that differ, one line each as "path: replayed, recorded value", at most
// `limit` of them.
std::string StateDifferences(const Json& replayed, const Json& recorded, size_t limit = 20) {
    std::string text;
    size_t count = 0;
    // The patch leads from recorded to replayed, so a value gained in the replay has no recorded
    // side and a lost one no replayed side; those print as "(none)".
    for (const Json& op : Json::diff(recorded, replayed)) {
        // Counting goes on past the limit to feed the closing line: 23 differences with a limit of
        // 20 give 20 lines and "and 3 more".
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

uint64_t StateHash(const Json& state) {
    const std::string text = state.dump();
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    // The bytes must be unsigned: where char is signed, byte 0xC3 would widen to
    // 0xFFFFFFFFFFFFFFC3 before the XOR and the hash would depend on the platform. The
    // multiplication wraps modulo 2^64, as unsigned arithmetic defines.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

ReplayRecorder::ReplayRecorder(Protocol& protocol, Reachability& reachability, float fixedFrameTime,
                               Sink sink)
    : protocol_(protocol),
      reachability_(reachability),
      probe_(reachability.probe()),
      online_(probe_ ? probe_() : true),
      fixedFrameTime_(fixedFrameTime),
      sink_(std::move(sink)) {
    // The original probe was saved and sampled in the initialisers, before this replaces it;
    // probe_ must stay declared ahead of online_ for that. The lambda holds `this`, so the
    // recorder must not move, and the destructor has to put the old probe back.
    reachability_.SetProbe([this] { return online_; });
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(const AppOptions& options, Protocol& protocol,
                                                      Services& services, Sink sink) {
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<ReplayRecorder> r(new ReplayRecorder(
        protocol, services.reachability, 1.0f / static_cast<float>(options.fps), std::move(sink)));
    Json settings = Json::object();
    for (const auto& [key, value] : options.settings) settings[key] = value;
    // Remembered so that BeforeFrame writes the screen only when it differs from what the replay
    // already has.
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
              {"userSettings", Settings::Current().userText()},
              {"remoteConfig", options.remoteConfig},
              {"online", r->online_},
              {"adViewer", protocol.Handle(Json{{"cmd", "ads"}}).value("viewer", "watch")},
              {"reviewDialog", services.review.showsDialog},
              {"prefs", protocol.Handle(Json{{"cmd", "prefs"}}).value("prefs", Json::object())}},
             true);
    // Observing starts once the header is out, so no command or frame line can come ahead of it.
    // Both readers expect the header on the first line.
    protocol.Observe(r.get());
    return r;
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const AppOptions& options, Protocol& protocol,
                                                     Services& services, std::string& error) {
    // Shared because std::function needs a copyable callable and a stream cannot be copied. The
    // sink owns the file, which closes when the recorder and its sink are destroyed.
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

ReplayRecorder::~ReplayRecorder() {
    // Observing ends first, so no further line can follow the end line. That line carries the
    // total frame count, which tells the replay how many frames to run even if the last ones were
    // uneventful.
    protocol_.Observe(nullptr);
    Write({{"frame", frames_}, {"end", true}}, true);
    reachability_.SetProbe(probe_);
}

void ReplayRecorder::Write(const Json& line, bool settle) { sink_(line.dump(), settle); }

void ReplayRecorder::Command(const Json& command) { Write({{"frame", frames_}, {"command", command}}); }

void ReplayRecorder::BeforeFrame(const InputFrame& input, float frameTime) {
    const bool resized =
        Screen::width != screenWidth_ || Screen::height != screenHeight_ || Screen::dpi != dpi_;
    const bool online = probe_ ? probe_() : true;
    const bool reached = online != online_;
    // An ordinary frame leaves no line: the replay takes a missing one as empty input, the fixed
    // frame time and an unchanged screen and network. The exact float comparison works because
    // fixedFrameTime_ is 1 / fps, the same expression RunReplay uses.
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
        // The game's probe returns online_, so this is the moment at which a network change
        // becomes visible to it, before the frame runs and on the same frame as in the replay.
        online_ = online;
        line["online"] = online;
    }
    Write(line);
}

void ReplayRecorder::AfterFrame() {
    // Counted before the hash is written, so a hash line's number includes the frame just run.
    // RunReplay looks it up under frame + 1 for the same reason.
    ++frames_;
    if (Time::unscaledTime < static_cast<double>(nextSecond_)) return;
    // Jumps past the seconds already covered: at time 1.02 the next hash is due at 2, and a long
    // frame that lands on 3.4 gives a single hash and sets 4. RunReplay repeats this formula, and
    // the two must change together.
    nextSecond_ = static_cast<long long>(std::floor(Time::unscaledTime)) + 1;
    Json state = State(protocol_);
    const std::string hash = HashText(StateHash(state));
    Write({{"frame", frames_}, {"hash", hash}, {"state", std::move(state)}}, true);
}

bool LoadReplayOptions(AppOptions& options, std::string& error) {
    std::ifstream in(options.replay);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = "cannot read replay " + options.replay;
        return false;
    }
    const Json h = Json::parse(line, nullptr, false);
    if (h.is_discarded() || !h.is_object() || h.value("replay", 0) != kReplayVersion) {
        error = "replay " + options.replay + " has no replay header";
        return false;
    }
    options.headless = true;
    // Seed, frame rate, screen size and scene keep the caller's value where the header has none,
    // while dpi and remoteConfig are reset so that the caller's cannot leak into the replay.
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
    // Held in a local because items() only refers to its object; called on a temporary it would
    // dangle during the loop. The prefs in RunReplay are held for the same reason.
    const Json settings = h.value("settings", Json::object());
    for (const auto& [key, value] : settings.items())
        options.settings.emplace_back(key, value.get<std::string>());
    return true;
}

// Returns 0 when the replay matches or has no hashes to match, 1 when it diverges or the game's
// setup fails, and 2 when the file cannot be read.
int RunReplay(const AppOptions& options, const GameSetup& setup, std::ostream& out) {
    ReplayFile file;
    std::string error;
    if (!ReadReplay(options.replay, file, error)) {
        std::fprintf(stderr, "geargate: %s\n", error.c_str());
        return 2;
    }
    Screen::width = options.screenWidth;
    Screen::height = options.screenHeight;
    Screen::dpi = options.dpi;
    // Input, preferences and random numbers are process-wide, so they are reset before the scene
    // exists and setup starts from the recorded seed. The memory store keeps this machine's
    // preferences out; the header's are filled in below.
    InputHost::Reset();
    Preferences::Install(std::make_unique<MemoryPrefStore>());
    Random::InitState(options.seed);
    int result = 0;
    // Reachability answers as it did while recording, commands' overrides on top; it outlives
    // the scene that asks it.
    bool online = file.header.value("online", true);
    {
        Scene scene;
        const float fixedFrameTime = 1.0f / static_cast<float>(options.fps);
        Protocol protocol(scene, fixedFrameTime);
        Services& services = SetUpHost(scene, protocol, options);
        services.reachability.SetProbe([&online] { return online; });
        // As the recording host had its services: a person closing adverts, a rating dialog.
        protocol.Handle({{"cmd", "ads"}, {"viewer", file.header.value("adViewer", "watch")}});
        services.review.showsDialog = file.header.value("reviewDialog", false);
        const Json prefs = file.header.value("prefs", Json::object());
        // Stored before the game's setup, since the header was taken at that same point and the
        // game may read its preferences while setting up.
        for (const auto& [key, pref] : prefs.items())
            protocol.Handle(
                {{"cmd", "setpref"}, {"key", key}, {"type", pref["type"]}, {"value", pref["value"]}});
        if (setup && !SetUpGameOnHost(setup, scene, protocol)) {
            Preferences::Install(nullptr);
            return 1;
        }
        long long nextSecond = 1;
        bool reported = false;
        for (long long frame = 0; frame < file.endFrame; ++frame) {
            // Commands run before the frame that shares their number. One given after three frames
            // was recorded with frame 3, so it runs here ahead of the fourth frame.
            if (auto c = file.commands.find(frame); c != file.commands.end())
                for (const Json& command : c->second) protocol.Handle(command);
            InputFrame input;
            float frameTime = fixedFrameTime;
            if (auto f = file.frames.find(frame); f != file.frames.end()) {
                if (f->second.contains("input")) input = InputOf(f->second["input"]);
                frameTime = f->second.value("dt", fixedFrameTime);
                if (f->second.contains("screen")) {
                    Screen::width = f->second["screen"].at(0).get<int>();
                    Screen::height = f->second["screen"].at(1).get<int>();
                    Screen::dpi = f->second.value("dpi", Screen::dpi);
                }
                // Falls back to the current value, so a change lasts until a later line names
                // another. The screen persists the same way, while input and frame time start
                // afresh each frame.
                online = f->second.value("online", online);
            }
            InputHost::BeginFrame(input);
            // Through the advert pause, as every host's frame: a full-screen advert holds the
            // game and takes the touches.
            protocol.advertPause().Frame(frameTime);
            if (Time::unscaledTime < static_cast<double>(nextSecond)) continue;
            nextSecond = static_cast<long long>(std::floor(Time::unscaledTime)) + 1;
            const Json state = State(protocol);
            const std::string hash = HashText(StateHash(state));
            const long long ran = frame + 1;
            Json line{{"frame", ran}, {"time", Time::unscaledTime}, {"hash", hash}};
            auto recorded = file.hashes.find(ran);
            // A second that ends on another frame than it did while recording diverges too.
            const bool missing = recorded == file.hashes.end() && !file.hashes.empty();
            // Only the first divergence is reported, as later states usually differ in
            // consequence. The replay still runs on and prints its remaining seconds.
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
            // Hashes that were reached are removed, so those left after the loop are seconds the
            // recording ended and the replay did not. The map is ordered, so its first entry is
            // the earliest.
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
        out << Json{{"frame", file.endFrame}, {"end", true}, {"hash", HashText(StateHash(State(protocol)))}}
                   .dump()
            << '\n';
        out.flush();
    }
    Preferences::Install(nullptr);
    return result;
}

}  // namespace engine
