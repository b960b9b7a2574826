// alsa-lib writes its own lines to stderr when it finds no card or a broken configuration
// ("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default"), and OpenAL Soft adds
// one of its own ("AL lib: (EE) ..."), on top of the one line the audio device logs about
// running without sound. OpenAL Soft reaches ALSA through the same libasound this file links,
// so one handler installed here catches ALSA's lines for the whole process; they go to the log
// at debug level, where a developer can still read them. OpenAL Soft 1.19 has no log callback,
// only its ALSOFT_LOGLEVEL setting, read when the library first opens a device: it is set to
// "no log" unless the player chose a level, so ALSOFT_LOGLEVEL=3 still shows everything.
#include "engine/audio/AudioBackend.h"

#include "engine/log/Log.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Engine {
namespace {

// The shape of snd_lib_error_handler_t; called from whichever thread ALSA runs on.
void LogAlsaLine(const char* file, int line, const char* function, int error, const char* format, ...)
{
    if (!Log::Enabled(Log::Severity::Debug) || format == nullptr)
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Log::Debug("ALSA: {}:{} ({}) {}{}{}", file ? file : "?", line, function ? function : "?", text,
               error != 0 ? ": " : "", error != 0 ? snd_strerror(error) : "");
}

} // namespace

void RouteAudioLibraryMessages()
{
    static std::once_flag routed;
    std::call_once(routed, [] {
        snd_lib_error_set_handler(&LogAlsaLine);
        ::setenv("ALSOFT_LOGLEVEL", "0", 0); // 0 keeps a level the environment already sets
    });
}

} // namespace Engine
