/*
 * Plays voices through OpenAL, on the sound device or on a loopback device that renders into
 * memory. Start takes a source from a pool, attaches the clip's buffer and returns a voice id;
 * Stop and Update hand the source back for reuse. Sample data is uploaded once per clip and shared
 * by its voices, in a cache keyed by the clip's address and checked through a weak reference.
 * OpenAL calls act on the current context, so methods select their own before touching a source or
 * buffer.
 */
#include "engine/audio/openal/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/openal/SoundLibraryMessages.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
// Filled in by OpenLoopback and null until then; RenderLoopback calls it unchecked.
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
#endif

// Converts samples to 16 bits, limiting them to -1 to 1 first so that loud ones do not wrap round.
// 0.5 becomes 16384, and NaN becomes silence.
std::vector<short> Pcm16(const AudioClip& clip) {
    std::vector<short> pcm(clip.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        const float v = std::isnan(clip.samples[i]) ? 0.0f : std::clamp(clip.samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<short>(std::lround(v * 32767.0f));
    }
    return pcm;
}

}  // namespace

// The result is not null: when OpenAL cannot start, the reason is logged and the silent backend
// takes its place, so the game still has voices that end on time.
std::unique_ptr<AudioBackend> OpenALAudioBackend::CreateOrNull(const char* deviceName) {
    const char* why = nullptr;
    if (auto backend = Open(deviceName, why)) return backend;
    Debug::Log(std::string("sound: ") + why + "; playing silently");
    return std::make_unique<NullAudioBackend>();
}

// On failure returns null with why set, which CreateOrNull puts in its message. On success the new
// backend owns device and context.
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(const char* deviceName, const char*& why) {
    SilenceSoundLibraryMessages();
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) {
        why = "no device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        // No backend exists yet to own the device, so it is closed here.
        alcCloseDevice(device);
        why = "the sound device gave no context";
        return nullptr;
    }
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(device, context));
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(int frequency) {
    SilenceSoundLibraryMessages();
    // The loopback functions belong to an extension: they are looked up by name at run time, and a
    // library without them gives null.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !renderSamples) return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device) return nullptr;
    // Name and value pairs ended by 0: mono float output at the requested frequency.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(device, context));
}

// Only for a backend made by OpenLoopback. Writes mono floats, so out must have room for as many
// values as frames.
void OpenALAudioBackend::RenderLoopback(float* out, int frames) {
    MakeCurrent();
    renderSamples(static_cast<ALCdevice*>(device_), out, frames);
}
#endif

OpenALAudioBackend::OpenALAudioBackend(void* device, void* context) : device_(device), context_(context) {
    // The listener call below acts on the current context, so the new one is selected first.
    MakeCurrent();
    alListenerf(AL_GAIN, 1.0f);
}

// Tears down from the inside out: sources, buffers, context, device. OpenAL refuses to delete a
// buffer still attached to a source, so each playing source is stopped and detached first, then
// joins the free ones to be deleted in one loop.
OpenALAudioBackend::~OpenALAudioBackend() {
    MakeCurrent();
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        freeSources_.push_back(v.source);
    }
    voices_.clear();
    for (unsigned source : freeSources_) alDeleteSources(1, &source);
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    // A context should not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// More than one backend can exist, each with its own context; the comparison skips the switch when
// this one is already selected.
void OpenALAudioBackend::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
}

// Returns the clip's buffer, uploading it on first use, or 0 when OpenAL reports an error. Expects
// the context to be current.
unsigned OpenALAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The address alone proves nothing, as a freed clip's address can be reused; the weak
    // reference must still lead to this very clip.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
    if (it != buffers_.end()) {
        // Another clip once lived at this address; its voices are gone, so is its buffer.
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const int frequency = clip->frequency > 0 ? clip->frequency : 44100;
    const int channels = clip->channels == 2 ? 2 : 1;
    // Samples may be made only now, so this has to come before the conversion.
    clip->Load();
    std::vector<short> pcm = Pcm16(*clip);
    if (pcm.empty()) {
        // A clip without samples sounds as silence for its length, so that it ends when the
        // null backend says it would.
        const double frames = std::ceil(static_cast<double>(clip->length) * frequency);
        // Half a second at 44100 Hz in mono gives 22050 zeros; at least one frame is made, so the
        // buffer is not empty.
        pcm.assign(static_cast<size_t>(std::max(1.0, frames)) * static_cast<size_t>(channels), 0);
    }
    // Cuts an incomplete last frame: 7 stereo samples become 6.
    pcm.resize(pcm.size() - pcm.size() % static_cast<size_t>(channels));
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(short)), frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Cached only after a successful upload, so a failed clip is tried again at its next start.
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
}

void OpenALAudioBackend::Set(unsigned source, const VoiceSettings& settings) {
    // OpenAL takes no pitch of 0 or below: such a voice holds still, unheard.
    const bool frozen = !(settings.pitch > 0.001f);
    // The negated test above also treats a NaN pitch as frozen. Pitches over 8 play at 8.
    alSourcef(source, AL_PITCH, frozen ? 0.001f : std::min(settings.pitch, 8.0f));
    alSourcef(source, AL_GAIN, frozen || std::isnan(settings.gain) ? 0.0f : std::max(settings.gain, 0.0f));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

// Returns 0 for a missing or zero-length clip, when no source is to be had, or when the upload
// fails.
VoiceId OpenALAudioBackend::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                                  double) {
    if (!clip || !(clip->length > 0.0f)) return 0;
    MakeCurrent();
    ALuint source = 0;
    if (!freeSources_.empty()) {
        source = freeSources_.back();
        freeSources_.pop_back();
    } else if (sourcesMade_ < kMaxVoices) {
        // Clears any older error, so the check below reports on alGenSources alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourcesMade_;
        // Sounds are not placed in space: every source sits on the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    } else {
        // With the limit reached and no source free, the new sound is dropped and running voices
        // go on.
        return 0;
    }
    const ALuint buffer = BufferFor(clip);
    if (!buffer) {
        // The source goes back to the pool; otherwise each failed upload would use up one of the
        // limited sources.
        freeSources_.push_back(source);
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // A reused source still has its last voice's pitch, gain and looping, so they are set before
    // it plays.
    Set(source, settings);
    alSourcePlay(source);
    const VoiceId id = next_++;
    voices_[id] = Voice{source, std::move(clip)};
    return id;
}

// Ends a voice but keeps its source for the next Start. Detaching the buffer lets it be deleted
// later. The iterator is invalid afterwards.
void OpenALAudioBackend::Release(std::map<VoiceId, Voice>::iterator voice) {
    alSourceStop(voice->second.source);
    alSourcei(voice->second.source, AL_BUFFER, 0);
    freeSources_.push_back(voice->second.source);
    voices_.erase(voice);
}

void OpenALAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    MakeCurrent();
    Release(it);
}

void OpenALAudioBackend::SetPaused(VoiceId voice, bool paused, double) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) return;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(it->second.source);
    // Only a source that is really paused resumes: playing one that had already stopped would
    // start the clip again from the beginning.
    if (!paused && state == AL_PAUSED) alSourcePlay(it->second.source);
    it->second.paused = paused;
}

void OpenALAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings, double) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    MakeCurrent();
    Set(it->second.source, settings);
}

bool OpenALAudioBackend::IsPlaying(VoiceId voice, double) const {
    auto it = voices_.find(voice);
    // Answered from the voice's own flag, without asking OpenAL.
    if (it == voices_.end() || it->second.paused) return false;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenALAudioBackend::Update(double) {
    MakeCurrent();
    for (auto it = voices_.begin(); it != voices_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // Steps on before Release erases the entry, which would invalidate the loop's iterator.
        // Paused sources match neither state below and are kept.
        auto current = it++;
        if (state == AL_STOPPED || state == AL_INITIAL) Release(current);
    }
    // Buffers of clips nobody holds any more.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Runs after the voices are released, since a voice stores its clip; a clip whose last
        // voice has just ended can lose its buffer in the same pass.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
