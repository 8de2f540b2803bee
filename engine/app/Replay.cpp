#include "engine/app/Replay.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/app/HostSetup.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Preferences.h"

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
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended})
        if (name == PhaseName(p)) return p;
    return TouchPhase::Canceled;
}

const char* KeyName(KeyCode k) {
    return k == KeyCode::Space ? "space" : k == KeyCode::Escape ? "escape" : "return";
}

KeyCode KeyOf(const std::string& name) {
    return name == "space" ? KeyCode::Space : name == "escape" ? KeyCode::Escape : KeyCode::Return;
}

Json Pair(Vector2 v) { return Json::array({v.x, v.y}); }
Vector2 PairOf(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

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
    for (const Json& t : j.value("touches", Json::array()))
        in.touches.push_back({t.value("id", 0), PairOf(t.at("position")), PairOf(t.at("delta")),
                              PhaseOf(t.value("phase", ""))});
    in.pointerHeld = j.value("pointerHeld", false);
    if (j.contains("pointer")) in.pointerPosition = PairOf(j["pointer"]);
    for (auto [name, keys] : {std::pair{"keysDown", &in.keysDown}, std::pair{"keysHeld", &in.keysHeld}})
        for (const Json& k : j.value(name, Json::array())) keys->push_back(KeyOf(k.get<std::string>()));
    return in;
}

std::string HashText(uint64_t h) { return fmt::format("{:016x}", h); }

// What a replay file holds once read: its header and its lines grouped by frame.
struct ReplayFile {
    Json header;
    std::map<long long, std::vector<Json>> commands;
    std::map<long long, Json> frames;  // input and frame time, by the frame count before it ran
    std::map<long long, std::string> hashes;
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
        file.endFrame = std::max(file.endFrame, frame);
        if (j.contains("command"))
            file.commands[frame].push_back(j["command"]);
        else if (j.contains("hash"))
            file.hashes[frame] = j["hash"].get<std::string>();
        else if (!j.contains("end"))
            file.frames[frame] = std::move(j);
    }
    if (file.header.is_null()) {
        error = "replay " + path + " is empty";
        return false;
    }
    return true;
}

}  // namespace

uint64_t StateHash(Protocol& protocol) {
    const std::string text = protocol.Handle(Json{{"cmd", "state"}}).dump();
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const AppOptions& options, Protocol& protocol,
                                                     bool online, std::string& error) {
    std::unique_ptr<ReplayRecorder> r(new ReplayRecorder(protocol, 1.0f / static_cast<float>(options.fps)));
    r->file_.open(options.record, std::ios::trunc);
    if (!r->file_) {
        error = "cannot write replay " + options.record;
        return nullptr;
    }
    Json settings = Json::object();
    for (const auto& [key, value] : options.settings) settings[key] = value;
    r->screenWidth_ = Screen::width;
    r->screenHeight_ = Screen::height;
    r->Write({{"replay", kReplayVersion},
              {"seed", options.seed},
              {"fps", options.fps},
              {"screen", Json::array({Screen::width, Screen::height})},
              {"dpi", Screen::dpi},
              {"scene", options.scene},
              {"settings", settings},
              {"remoteConfig", options.remoteConfig},
              {"online", online},
              {"prefs", protocol.Handle(Json{{"cmd", "prefs"}}).value("prefs", Json::object())}});
    return r;
}

ReplayRecorder::~ReplayRecorder() {
    Write({{"frame", Time::frameCount}, {"end", true}});
    file_.flush();
}

void ReplayRecorder::Write(const Json& line) { file_ << line.dump() << '\n'; }

void ReplayRecorder::Command(const Json& command) {
    Write({{"frame", Time::frameCount}, {"command", command}});
}

void ReplayRecorder::BeforeFrame(const InputFrame& input, float frameTime) {
    const bool resized = Screen::width != screenWidth_ || Screen::height != screenHeight_;
    if (IsEmpty(input) && frameTime == fixedFrameTime_ && !resized) return;
    Json line{{"frame", Time::frameCount}};
    if (!IsEmpty(input)) line["input"] = InputJson(input);
    if (frameTime != fixedFrameTime_) line["dt"] = frameTime;
    if (resized) {
        screenWidth_ = Screen::width;
        screenHeight_ = Screen::height;
        line["screen"] = Json::array({screenWidth_, screenHeight_});
    }
    Write(line);
}

void ReplayRecorder::AfterFrame() {
    if (Time::unscaledTime < static_cast<double>(nextSecond_)) return;
    nextSecond_ = static_cast<long long>(std::floor(Time::unscaledTime)) + 1;
    Write({{"frame", Time::frameCount}, {"hash", HashText(StateHash(protocol_))}});
    // A window closed by a signal keeps its replay up to the last second.
    file_.flush();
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
    options.seed = h.value("seed", options.seed);
    options.fps = h.value("fps", options.fps);
    if (h.contains("screen")) {
        options.screenWidth = h["screen"].at(0).get<int>();
        options.screenHeight = h["screen"].at(1).get<int>();
    }
    options.dpi = h.value("dpi", 0.0f);
    options.scene = h.value("scene", options.scene);
    options.remoteConfig = h.value("remoteConfig", std::string());
    options.settings.clear();
    const Json settings = h.value("settings", Json::object());
    for (const auto& [key, value] : settings.items())
        options.settings.emplace_back(key, value.get<std::string>());
    return true;
}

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
    InputHost::Reset();
    Preferences::Install(std::make_unique<MemoryPrefStore>());
    Random::InitState(options.seed);
    int result = 0;
    {
        Scene scene;
        const float fixedFrameTime = 1.0f / static_cast<float>(options.fps);
        Protocol protocol(scene, fixedFrameTime);
        SetUpHost(scene, protocol, options);
        protocol.Handle({{"cmd", "online"}, {"value", file.header.value("online", true)}});
        const Json prefs = file.header.value("prefs", Json::object());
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
                }
            }
            InputHost::BeginFrame(input);
            scene.Frame(frameTime);
            if (Time::unscaledTime < static_cast<double>(nextSecond)) continue;
            nextSecond = static_cast<long long>(std::floor(Time::unscaledTime)) + 1;
            const std::string hash = HashText(StateHash(protocol));
            Json line{{"frame", Time::frameCount}, {"time", Time::unscaledTime}, {"hash", hash}};
            auto recorded = file.hashes.find(Time::frameCount);
            if (recorded != file.hashes.end() && recorded->second != hash && !reported) {
                line["recorded"] = recorded->second;
                reported = true;
                result = 1;
                std::fprintf(stderr, "geargate: replay diverges at frame %d: hash %s, recorded %s\n",
                             Time::frameCount, hash.c_str(), recorded->second.c_str());
            }
            out << line.dump() << '\n';
        }
        out << Json{{"frame", Time::frameCount}, {"end", true}, {"hash", HashText(StateHash(protocol))}}
                   .dump()
            << '\n';
        out.flush();
    }
    Preferences::Install(nullptr);
    return result;
}

}  // namespace engine
