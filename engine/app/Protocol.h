#pragma once
// The automation protocol: one JSON command in, one JSON answer out.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/AdvertPause.h"
#include "engine/input/Input.h"

namespace engine {

class Scene;
class GameObject;

// Sees what a session feeds the game: commands that may change it and each frame's input.
class ProtocolObserver {
public:
    virtual ~ProtocolObserver() = default;
    virtual void Command(const nlohmann::ordered_json& command) = 0;
    virtual void BeforeFrame(const InputFrame& input, float frameTime) = 0;
    virtual void AfterFrame() = 0;
};

class Protocol {
public:
    using Json = nlohmann::ordered_json;
    using Handler = std::function<Json(const Json& command)>;

    // The engine's own commands (step, touch, find, log, quit) on this scene; frameTime is
    // the fixed frame time of the headless host.
    Protocol(Scene& scene, float frameTime);

    // Adds or replaces a command; modules and the game register theirs.
    void Register(const std::string& cmd, Handler handler);
    // The most frames one step runs, so that one line cannot hold the game for long: ten
    // minutes of play at 60 frames a second.
    static constexpr int kMaxStepFrames = 36000;
    // Touch coordinates beyond this far from the screen are refused (pixels).
    static constexpr double kMaxTouchCoordinate = 1e6;

    // Answers one line of input; a line that is not a JSON object gets ok false, and a
    // command that throws answers ok false instead of ending the process.
    Json HandleLine(const std::string& line);
    // The answer to a line as the text the hosts write: always valid UTF-8.
    std::string Answer(const std::string& line);
    static std::string Text(const Json& answer);
    Json Handle(const Json& command);
    bool quitRequested() const { return quit_; }
    // Null to stop; the observer outlives its use here.
    void Observe(ProtocolObserver* observer) { observer_ = observer; }
    // Commands that only read: an observer is not told of them (touches reach it as input).
    static bool ReadsOnly(const std::string& cmd);

    // Runs one frame with the pending touch events; under a full-screen advert the game is held.
    void StepFrame();
    // Called after each frame StepFrame runs: the window host shows script frames with it.
    void AfterEachFrame(std::function<void()> done) { afterFrame_ = std::move(done); }
    // The host's frames go through it too, so that a script and the host's own loop agree.
    AdvertPause& advertPause() { return advertPause_; }
    TouchTracker& touches() { return touches_; }

    static Json Vec(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
    static Json Fail(const std::string& why) { return Json{{"ok", false}, {"error", why}}; }

private:
    Json Find(const Json& command);
    Json Touch(const Json& command);

    Scene& scene_;
    float frameTime_;
    TouchTracker touches_;
    AdvertPause advertPause_;
    std::map<std::string, Handler> handlers_;
    bool quit_ = false;
    ProtocolObserver* observer_ = nullptr;
    std::function<void()> afterFrame_;
};

// The object a protocol command names, or an answer saying why there is none.
GameObject* ProtocolObject(Scene& scene, const nlohmann::ordered_json& command,
                           nlohmann::ordered_json& failure);

}  // namespace engine
