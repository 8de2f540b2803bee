#pragma once
// The scene's sound: keeps the enabled sources, the listener's volume, and the backend they play
// on (the null backend until a host installs another, before anything plays). One per scene
// (scene.System<AudioSystem>()).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSource;

class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    float listenerVolume() const { return listenerVolume_; }
    // 0 to 1; applied to every source at once.
    void SetListenerVolume(float volume);

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    void AfterUpdate() override;

private:
    void SyncAll();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    float listenerVolume_ = 1.0f;
};

}  // namespace engine
