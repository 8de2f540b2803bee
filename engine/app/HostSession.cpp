/*
 * Ties one game's store, random seed, scene, protocol and optional recorder together and runs its
 * frames. The constructor makes all but the recorder, which RecordToFile or RecordTo adds once the
 * services are set up. Frame then passes each input to the game's side and to the recorder around
 * the advert pause.
 */
#include "engine/app/HostSession.h"

#include "engine/app/HostSetup.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
std::unique_ptr<PrefStore> OrMemory(std::unique_ptr<PrefStore> store) {
    return store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}
}  // namespace

HostSession::Start::Start(uint32_t seed) {
    InputHost::Reset();
    Random::InitState(seed);
}

// scene_ is missing from the list but is built between start_ and protocol_, because members
// follow their declaration order.
HostSession::HostSession(const AppOptions& options, std::unique_ptr<PrefStore> store, float fixedFrameTime)
    : options_(options),
      // Preferences owns the store until store_ ends; the analyzer loses it in the global.
      store_(OrMemory(std::move(store))),  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
      start_(options.seed),
      protocol_(scene_, fixedFrameTime) {}

Services& HostSession::SetUpServices() { return SetUpHost(scene_, protocol_, options_); }

bool HostSession::RecordToFile(std::string& error) {
    if (options_.record.empty()) return true;
    recorder_ = ReplayRecorder::Open(options_, protocol_, scene_.System<Services>(), error);
    return recorder_ != nullptr;
}

void HostSession::RecordTo(ReplayRecorder::Sink sink) {
    recorder_ = ReplayRecorder::Start(options_, protocol_, scene_.System<Services>(), std::move(sink));
}

bool HostSession::StartGame(const GameSetup& setup) {
    // An empty setup counts as success.
    return !setup || SetUpGameOnHost(setup, scene_, protocol_);
}

void HostSession::Frame(const InputFrame& input, float frameTime) {
    InputHost::BeginFrame(input);
    // The recorder brackets the frame, so it has the input before the game can act on it.
    if (recorder_) recorder_->BeforeFrame(input, frameTime);
    protocol_.advertPause().Frame(frameTime);
    if (recorder_) recorder_->AfterFrame();
}

}  // namespace engine
