#pragma once
// The sound libraries under OpenAL write their own diagnostics to standard error: OpenAL Soft
// an "AL lib: (EE)" line and ALSA's libasound a page of "ALSA lib" lines when there is no sound
// card. Our backend reports a missing device itself in one console line, so these are silenced
// before the first device is opened. Someone debugging sound sets ALSOFT_LOGLEVEL, and then
// both libraries speak as usual. Nothing to do in the browser.
namespace engine {

// Idempotent; call before the first OpenAL call of the process.
void SilenceSoundLibraryMessages();

}  // namespace engine
