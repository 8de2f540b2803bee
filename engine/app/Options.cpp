/*
 * Turns the command line into AppOptions, or into a one-line error and no options. ParseOptions
 * walks the arguments once, left to right, and stops at the first fault. Number options go through
 * ParseNumber or ParseFloat, which accept a text only when all of it is a number, and are then
 * checked against their range. Nothing is acted on here: even --help just sets a flag, so a bad
 * option after it still fails.
 */
#include "engine/app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
// Requires the number to use up the whole text, so "60" passes while "60fps", "+60" and an empty
// text fail. A value too large for T fails too, and so does a minus sign when T is unsigned.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}
// A finite number only: "nan" and "inf" read as numbers to strtof.
bool ParseFloat(std::string_view text, float& out) {
    // strtof needs a terminated string, which a string_view does not promise, hence the copy.
    // Overflow such as "1e999" comes back as infinity and is refused by the isfinite test.
    std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
// As a replay can hold them.
constexpr int kMaxScreenPixels = 100000;
// The error texts below spell out both limits as 100000, so a change here has to be made there as
// well.
constexpr float kMaxDpi = 100000;
}  // namespace

// The defaults and ranges in this text are written by hand; keep them in step with AppOptions and
// the checks in ParseOptions.
const char* UsageText() {
    return "Usage: geargate [options]\n"
           "  --headless            run without a window or sound (tests, scripts, bots)\n"
           "  --script FILE         headless: read protocol commands from FILE ('-' for standard input)\n"
           "  --prefs FILE          the preference store file (default: headless a fresh in-memory store,\n"
           "                        window the user data folder)\n"
           "  --seed N              seed of the random generator (default 1)\n"
           "  --fps N               headless frame rate; frame time 1/N (default 60)\n"
           "  --remote-config FILE  remote configuration values from a JSON file\n"
           "  --scene NAME          the scene to start: game (default) or street\n"
           "  --screen WxH          screen size in pixels (default: headless 1080x1920, window 540x960)\n"
           "  --dpi N               screen dots per inch (default 0: unknown)\n"
           "  --set KEY=VALUE       override a setting\n"
           "  --screenshot FILE     window: write a PNG after --frames N frames, then quit\n"
           "  --frames N            frames to render before the screenshot\n"
           "  --record FILE         write a replay of this session (seed, settings, every input)\n"
           "  --replay FILE         play a replay back headless, printing a state hash per second\n"
           "  --check-content       check the game's content and exit\n"
           "  --help                this text\n"
           "  --version             the version\n";
}

// The caller should pass an empty error: the number options write their range message only if
// error is still empty. An option given twice keeps its last value, except --set, which collects
// every pair in order.
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            // Moving i on here keeps the loop from reading the value as an option. The next
            // argument is taken whatever it looks like, so "--prefs --headless" names a file
            // called "--headless".
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--check-content")
            o.checkContent = true;
        else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--prefs") {
            if (!value(v)) return std::nullopt;
            o.prefs = v;
        } else if (a == "--remote-config") {
            if (!value(v)) return std::nullopt;
            o.remoteConfig = v;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            if (v != "game" && v != "street") {
                error = "--scene needs game or street";
                return std::nullopt;
            }
            o.scene = v;
        } else if (a == "--record") {
            if (!value(v)) return std::nullopt;
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v)) return std::nullopt;
            o.replay = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--seed") {
            // A missing value has already set its own message, which the empty test keeps; the
            // range message is for a value that was there but did not parse.
            if (!value(v) || !ParseNumber(v, o.seed)) {
                if (error.empty()) error = "--seed needs a whole number from 0 to 4294967295";
                return std::nullopt;
            }
        } else if (a == "--fps") {
            // Zero has to be refused because the headless host divides by this number to get its
            // frame time.
            if (!value(v) || !ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000) {
                if (error.empty()) error = "--fps needs a whole number from 1 to 1000";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) {
                if (error.empty()) error = "--frames needs a whole number of at least 0";
                return std::nullopt;
            }
        } else if (a == "--dpi") {
            if (!value(v) || !ParseFloat(v, o.dpi) || o.dpi < 0 || o.dpi > kMaxDpi) {
                if (error.empty()) error = "--dpi needs a number from 0 to 100000";
                return std::nullopt;
            }
        } else if (a == "--screen") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x, so "1080x1920" gives 1080 and 1920. In "1080x1920x2" the
            // second part is "1920x2", which ParseNumber refuses.
            const size_t x = v.find('x');
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.screenWidth) ||
                !ParseNumber(v.substr(x + 1), o.screenHeight) || o.screenWidth < 1 || o.screenHeight < 1 ||
                o.screenWidth > kMaxScreenPixels || o.screenHeight > kMaxScreenPixels) {
                error = "--screen needs WIDTHxHEIGHT in pixels from 1 to 100000, such as 1080x1920";
                return std::nullopt;
            }
            // Records that the size was asked for, which the numbers alone cannot show when they
            // equal the defaults.
            o.screenGiven = true;
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            // Only the first equals sign splits, so "a=b=c" sets a to "b=c". "a=" is accepted with
            // an empty value, while "=b" fails for want of a key. Whether the key exists is not
            // checked here.
            const size_t eq = v.find('=');
            if (eq == std::string_view::npos || eq == 0) {
                error = "--set needs KEY=VALUE";
                return std::nullopt;
            }
            o.settings.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
        } else {
            error = "unknown option " + std::string(a) + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
