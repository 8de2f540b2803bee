/*
 * Checks a web address and passes it to one process-wide opener, which a host may replace. Open
 * refuses a bad address before it looks at the opener, only logs a good one when no opener is set,
 * and otherwise returns the opener's own answer. SpawnSystemBrowser fits the opener's signature
 * and repeats the address check, since it can also be called directly.
 */
#include "engine/services/WebPage.h"

#include <cctype>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#endif

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {

namespace {
WebPage::Opener& CurrentOpener() {
    static WebPage::Opener opener;
    return opener;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return s.size() > i;
}
}  // namespace

bool WebPage::IsWebAddress(const std::string& url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool WebPage::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::Log("WebPage: not an http or https address; not opened");
        return false;
    }
    const Opener& opener = CurrentOpener();
    if (!opener) {
        Debug::Log("WebPage: open " + url);
        return true;
    }
    if (opener(url)) return true;
    Debug::Log("WebPage: could not open " + url);
    return false;
}

WebPage::Opener WebPage::SetOpener(Opener opener) {
    return std::exchange(CurrentOpener(), std::move(opener));
}

bool WebPage::SpawnSystemBrowser(const std::string& url) {
#ifdef __EMSCRIPTEN__
    (void)url;
    return false;
#else
    if (!IsWebAddress(url)) return false;
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // A result of 0 means that the process started, not that a page opened; the exit status is
    // collected below and dropped.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reaped on the side so that no zombie is left; the browser outlives xdg-open.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

}  // namespace engine
