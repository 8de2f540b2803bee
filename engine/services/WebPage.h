#pragma once
// Opening a web page in the system browser. Only http and https addresses are opened.
//
// The opener is the host's: the window host installs SpawnSystemBrowser; until a host does,
// an address is only written to the console, so that tests and headless runs never start a
// browser.
#include <functional>
#include <string>

namespace engine {

class WebPage {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // False, with one console line, for an address that is not http(s) or that the opener
    // could not hand on.
    static bool Open(const std::string& url);
    // Returns the previous opener; an empty one restores the console line.
    static Opener SetOpener(Opener opener);

    // "http://" or "https://" (any case) followed by at least one character, and no spaces
    // or control characters.
    static bool IsWebAddress(const std::string& url);
    // Starts xdg-open with the address as its one argument, without a shell.
    static bool SpawnSystemBrowser(const std::string& url);
};

}  // namespace engine
