/*
 * Forwards the volume to the current scene's audio system, which limits it and applies it at once.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return Scene::Current().System<AudioSystem>().listenerVolume(); }

void AudioListener::SetVolume(float value) {
    Scene::Current().System<AudioSystem>().SetListenerVolume(value);
}

}  // namespace engine
