#pragma once
// Plays voices on OpenAL: OpenAL Soft natively, emscripten's OpenAL on Web Audio in the browser
// (where the page resumes the audio context on the first touch). Each clip's samples become one
// buffer on first use; each voice is one source, taken from a pool and given back when it ends.
// Pitch is the source's playback rate, so a looping clip follows its source's pitch.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALAudioBackend final : public AudioBackend {
public:
    // The named device (null: the system's default); on no device, the null backend and one
    // console line, so that a machine without sound plays silently.
    static std::unique_ptr<AudioBackend> CreateOrNull(const char* deviceName = nullptr);
    // Null when the device or its context cannot be opened; `why` then says which.
    static std::unique_ptr<OpenALAudioBackend> Open(const char* deviceName, const char*& why);
#ifndef __EMSCRIPTEN__
    // A device that plays into memory: RenderLoopback mixes the next frames, mono floats at
    // `frequency`. Null when the library lacks loopback devices.
    static std::unique_ptr<OpenALAudioBackend> OpenLoopback(int frequency);
    void RenderLoopback(float* out, int frames);
#endif
    ~OpenALAudioBackend() override;

    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double now) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused, double now) override;
    void Apply(VoiceId voice, const VoiceSettings& settings, double now) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    void Update(double now) override;

    // Sources at once; a Start beyond them plays nothing.
    static constexpr size_t kMaxVoices = 32;

private:
    struct Voice {
        unsigned source;
        std::shared_ptr<const AudioClip> clip;
        bool paused = false;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer;
    };

    // The ALCdevice and ALCcontext, kept opaque so that users need no OpenAL headers.
    OpenALAudioBackend(void* device, void* context);
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Release(std::map<VoiceId, Voice>::iterator voice);
    void MakeCurrent() const;
    static void Set(unsigned source, const VoiceSettings& settings);

    void* device_;
    void* context_;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    std::vector<unsigned> freeSources_;
    size_t sourcesMade_ = 0;
    VoiceId next_ = 1;
};

}  // namespace engine
