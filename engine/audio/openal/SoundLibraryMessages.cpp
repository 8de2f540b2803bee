#include "engine/audio/openal/SoundLibraryMessages.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#endif

namespace engine {

#ifndef __EMSCRIPTEN__
namespace {

// libasound's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft loads libasound itself, when it first looks for a device. Loading the same
// library first and setting its error handler reaches that very instance; the handle is kept
// so that the handler stays. Without libasound there is nothing to silence.
void SilenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
}

}  // namespace
#endif

void SilenceSoundLibraryMessages() {
#ifndef __EMSCRIPTEN__
    static std::once_flag once;
    std::call_once(once, [] {
        if (std::getenv("ALSOFT_LOGLEVEL")) return;
        // OpenAL Soft reads its log level when it first initialises, at the first device call.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        SilenceAlsa();
    });
#endif
}

}  // namespace engine
