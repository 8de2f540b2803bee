#pragma once
// One game on a host: the preference store, the seed, the scene, the protocol and the recorder.
// A host opens its store and sets the screen, then makes the session; what stays its own is its
// devices (renderer, sound, service probes) and its frame loop, which calls Frame.
//
// Set up in the order store, seed, scene, protocol, recorder; torn down in the reverse order,
// on every way out: the recorder writes its end line while the protocol and scene still exist,
// the scene's objects are destroyed while the store is still installed (what they save on the
// way out is kept), and the store is closed last.
#include <memory>
#include <string>

#include "engine/app/Options.h"
#include "engine/app/Protocol.h"
#include "engine/app/Replay.h"
#include "engine/config/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"

namespace engine {

class Services;

class HostSession {
public:
    // Installs `store` (null: a fresh memory store), resets the input, seeds the one generator
    // with options.seed, and makes the scene and its protocol with a fixed frame time.
    HostSession(const AppOptions& options, std::unique_ptr<PrefStore> store, float fixedFrameTime);
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    Scene& scene() { return scene_; }
    Protocol& protocol() { return protocol_; }

    // The stand-ins take the settings and the engine's commands are registered (SetUpHost);
    // call once the host's devices are on the scene.
    Services& SetUpServices();
    // With options.record, records into that file (after SetUpServices); false with `error`
    // when it cannot be written.
    bool RecordToFile(std::string& error);
    // Records every line into `sink` (after SetUpServices).
    void RecordTo(ReplayRecorder::Sink sink);
    // Builds the game (none without a setup) and registers its commands; false when it cannot
    // start.
    bool StartGame(const GameSetup& setup);

    // One host frame: the input reaches the game and the recorder, and the frame runs through
    // the advert pause.
    void Frame(const InputFrame& input, float frameTime);

private:
    // Input and the generator are reset after the store is in and before the scene is made.
    struct Start {
        explicit Start(uint32_t seed);
    };

    const AppOptions options_;
    ScopedPrefStore store_;
    Start start_;
    Scene scene_;
    Protocol protocol_;
    std::unique_ptr<ReplayRecorder> recorder_;
};

}  // namespace engine
