/*
 * Takes a JSON command as text, finds its handler by name and gives the answer back as JSON. Text
 * from a host passes through Answer, HandleLine and Handle in turn; code that calls Handle
 * directly gets the same dispatch but has to catch what a handler throws. Touch commands just
 * update the tracker, and the game sees them when StepFrame takes the next input from it. An
 * observer, if set, hears of changing commands before they run and of each frame on both sides.
 */
#include "engine/app/Protocol.h"

#include <exception>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Leaves failure untouched when the object is found. Null stands for both a bad name field and an
// unknown object, so a caller that treats them differently has to look at the command again, as
// Find does.
GameObject* ProtocolObject(Scene& scene, const Json& command, Json& failure) {
    if (!command.contains("object") || !command["object"].is_string()) {
        failure = Protocol::Fail("missing \"object\" name");
        return nullptr;
    }
    const std::string name = command["object"].get<std::string>();
    GameObject* o = scene.Find(name);
    if (!o) failure = Protocol::Fail("no object named " + name);
    return o;
}

// Several handlers capture this, so the Protocol must stay at its address while its commands can
// be called.
Protocol::Protocol(Scene& scene, float frameTime)
    : scene_(scene), frameTime_(frameTime), advertPause_(scene) {
    Register("step", [this](const Json& c) {
        int frames = 1;
        if (c.contains("frames")) {
            const Json& f = c["frames"];
            // Unsigned values are compared as unsigned, or 18446744073709551615 would read as -1.
            // 0 and 36000 pass; -1, 36001 and 2.0 are refused, the last because it is parsed as a
            // float.
            const bool inRange = f.is_number_unsigned() ? f.get<unsigned long long>() <= kMaxStepFrames
                                                        : f.is_number_integer() && f.get<long long>() >= 0 &&
                                                              f.get<long long>() <= kMaxStepFrames;
            if (!inRange)
                return Fail("frames must be an integer from 0 to " + std::to_string(kMaxStepFrames));
            frames = f.get<int>();
        }
        // After a quit no further frame runs, yet the step still answers ok with the frame count
        // reached.
        for (int i = 0; i < frames && !quit_; ++i) StepFrame();
        return Json{{"ok", true}, {"frame", Time::frameCount}, {"time", Time::time}};
    });
    Register("touch", [this](const Json& c) { return Touch(c); });
    Register("find", [this](const Json& c) { return Find(c); });
    Register("log", [](const Json&) { return Json{{"ok", true}, {"lines", Console::Take()}}; });
    Register("quit", [this](const Json&) {
        quit_ = true;
        return Json{{"ok", true}};
    });
    for (const char* later : {"click", "text", "image", "group", "prefs", "setpref", "deletepref", "state",
                              "events", "ads", "online"})
        Register(later, [](const Json&) { return Fail("not available yet"); });
}

void Protocol::Register(const std::string& cmd, Handler handler) { handlers_[cmd] = std::move(handler); }

Json Protocol::HandleLine(const std::string& line) {
    // One object a line: a NUL or anything else after it is not part of the command.
    if (line.find('\0') != std::string::npos) return Fail("not a JSON object: the line holds a NUL byte");
    JsonParse<Json> parsed = ParseJsonObject<Json>(line);
    if (parsed.fault == JsonParseFault::NotJson || parsed.fault == JsonParseFault::NotObject)
        return Fail("not a JSON object");
    if (!parsed.ok()) return Fail("not a JSON object: " + parsed.error);
    const Json command = std::move(parsed.value);
    // A failing command answers; it never ends the process.
    try {
        return Handle(command);
    } catch (const std::exception& e) {
        return Fail(std::string("the command failed: ") + e.what());
    }
}

std::string Protocol::Answer(const std::string& line) { return Text(HandleLine(line)); }

std::string Protocol::Text(const Json& answer) {
    // Stored and logged text may hold bytes that are not UTF-8; they become U+FFFD.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Protocol::Handle(const Json& command) {
    if (!command.contains("cmd") || !command["cmd"].is_string()) return Fail("missing \"cmd\"");
    const std::string& cmd = command["cmd"].get_ref<const std::string&>();
    auto it = handlers_.find(cmd);
    if (it == handlers_.end()) return Fail("unknown command " + cmd);
    // `ads` without settings only asks how the network behaves.
    const bool asks = cmd == "ads" && command.size() == 1;
    // Told before the handler runs, so commands are seen in order and even when they then fail. An
    // unknown command has returned by now. A bare ads command has size 1 and is passed over; with
    // a viewer added it has size 2 and is reported.
    if (observer_ && !ReadsOnly(cmd) && !asks) observer_->Command(command);
    // Called in place in the map, so a handler must not register its own name again while it runs.
    return it->second(command);
}

// A name not listed here counts as changing and is reported. step is listed although it moves the
// game, since its frames reach the observer through BeforeFrame and AfterFrame.
bool Protocol::ReadsOnly(const std::string& cmd) {
    for (const char* c : {"step", "touch", "find", "text", "image", "group", "prefs", "state", "log",
                          "events", "quit", "host", "clock", "layout", "screenshot", "draw"})
        if (cmd == c) return true;
    return false;
}

// The observer gets the input before the game does, so what it writes precedes any effect of the
// frame; AfterFrame then sees the finished state, ahead of the host's own callback.
void Protocol::StepFrame() {
    const InputFrame input = touches_.NextFrame();
    if (observer_) observer_->BeforeFrame(input, frameTime_);
    InputHost::BeginFrame(input);
    advertPause_.Frame(frameTime_);
    if (observer_) observer_->AfterFrame();
    if (afterFrame_) afterFrame_();
}

Json Protocol::Touch(const Json& c) {
    if (!c.contains("phase") || !c["phase"].is_string()) return Fail("missing \"phase\"");
    auto onScreenish = [&](const char* axis) {
        return c.contains(axis) && c[axis].is_number() && c[axis].get<double>() >= -kMaxTouchCoordinate &&
               c[axis].get<double>() <= kMaxTouchCoordinate;
    };
    if (!onScreenish("x") || !onScreenish("y"))
        return Fail("\"x\" and \"y\" must be numbers from -1000000 to 1000000");
    const Vector2 p{c["x"].get<float>(), c["y"].get<float>()};
    const std::string phase = c["phase"].get<std::string>();
    if (phase == "began")
        touches_.Began(p);
    else if (phase == "moved")
        touches_.Moved(p);
    else if (phase == "stationary")
        touches_.Stationary(p);
    else if (phase == "ended")
        touches_.Ended(p);
    else
        return Fail("\"phase\" must be began, moved, stationary or ended");
    return Json{{"ok", true}};
}

// An unknown object is a normal result here, ok with found false; the failure is passed on just
// for a missing or non-string name.
Json Protocol::Find(const Json& c) {
    Json failure;
    GameObject* o = ProtocolObject(scene_, c, failure);
    if (!o) {
        if (c.contains("object") && c["object"].is_string()) return Json{{"ok", true}, {"found", false}};
        return failure;
    }
    Json components = Json::array();
    for (const auto& comp : o->components()) components.push_back(comp->TypeName());
    return Json{{"ok", true},
                {"found", true},
                {"active", o->activeSelf()},
                {"activeInHierarchy", o->activeInHierarchy()},
                {"position", Vec(o->transform().position())},
                {"scale", Vec(o->transform().lossyScale())},
                {"components", components}};
}

}  // namespace engine
