#include "engine/app/ReplayFile.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/FileRead.h"
#include "engine/core/JsonDepth.h"

namespace engine {

using Json = Protocol::Json;

namespace {

constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                  TouchPhase::Ended, TouchPhase::Canceled};
constexpr KeyCode kKeys[] = {KeyCode::Space, KeyCode::Escape, KeyCode::Return};
constexpr int kMaxScreenPixels = 100000;
constexpr double kMaxCoordinate = 1e7;
// A host frame longer than an hour is not a frame.
constexpr double kMaxFrameTime = 3600;

// Checks the fields of one line; the first fault becomes `error`.
struct LineCheck {
    std::string where;  // "replay NAME line N"
    std::string& error;

    bool Fail(std::string_view field, std::string_view what) {
        error = fmt::format("{}: {} {}", where, field, what);
        return false;
    }
    bool Integer(const Json& j, std::string_view field, long long min, long long max, long long& out) {
        bool whole = false;
        if (j.is_number_unsigned()) {
            const unsigned long long v = j.get<unsigned long long>();
            whole = v <= static_cast<unsigned long long>(max) && static_cast<long long>(v) >= min;
        } else if (j.is_number_integer()) {
            whole = j.get<long long>() >= min && j.get<long long>() <= max;
        }
        if (!whole) return Fail(field, fmt::format("must be a whole number from {} to {}", min, max));
        out = j.get<long long>();
        return true;
    }
    bool Number(const Json& j, std::string_view field, double min, double max, float& out) {
        if (!j.is_number() || !(j.get<double>() >= min && j.get<double>() <= max))
            return Fail(field, fmt::format("must be a number from {} to {}", min, max));
        out = j.get<float>();
        return true;
    }
    bool Pair(const Json& j, std::string_view field, Vector2& out) {
        if (!j.is_array() || j.size() != 2) return Fail(field, "must be a pair of numbers");
        return Number(j[0], field, -kMaxCoordinate, kMaxCoordinate, out.x) &&
               Number(j[1], field, -kMaxCoordinate, kMaxCoordinate, out.y);
    }
    bool Screen(const Json& j, std::string_view field, std::optional<int>& width,
                std::optional<int>& height) {
        if (!j.is_array() || j.size() != 2) return Fail(field, "must be [width, height]");
        long long w = 0, h = 0;
        if (!Integer(j[0], field, 1, kMaxScreenPixels, w) || !Integer(j[1], field, 1, kMaxScreenPixels, h))
            return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    bool Type(std::string_view field, bool ok, std::string_view what) { return ok || Fail(field, what); }
};

bool Keys(LineCheck& check, const Json& list, std::string_view field, std::vector<KeyCode>& out) {
    if (!list.is_array()) return check.Fail(field, "must be a list of key names");
    for (const Json& k : list) {
        bool known = false;
        for (KeyCode key : kKeys)
            if (k.is_string() && k.get_ref<const std::string&>() == ReplayKeyName(key)) {
                out.push_back(key);
                known = true;
            }
        if (!known) return check.Fail(field, "must hold space, escape or return");
    }
    return true;
}

bool Input(LineCheck& check, const Json& j, InputFrame& in) {
    if (!j.is_object()) return check.Fail("input", "must be an object");
    if (j.contains("touches")) {
        if (!j["touches"].is_array()) return check.Fail("input.touches", "must be a list");
        for (const Json& t : j["touches"]) {
            if (!t.is_object()) return check.Fail("input.touches", "must hold objects");
            Touch touch;
            long long id = 0;
            if (t.contains("id") && !check.Integer(t["id"], "input.touches.id", 0, 1000, id)) return false;
            touch.fingerId = static_cast<int>(id);
            bool known = false;
            for (TouchPhase p : kPhases)
                if (t.contains("phase") && t["phase"].is_string() &&
                    t["phase"].get_ref<const std::string&>() == ReplayPhaseName(p)) {
                    touch.phase = p;
                    known = true;
                }
            if (!known)
                return check.Fail("input.touches.phase",
                                  "must be began, moved, stationary, ended or canceled");
            if (!t.contains("position")) return check.Fail("input.touches.position", "is missing");
            if (!t.contains("delta")) return check.Fail("input.touches.delta", "is missing");
            if (!check.Pair(t["position"], "input.touches.position", touch.position) ||
                !check.Pair(t["delta"], "input.touches.delta", touch.deltaPosition))
                return false;
            in.touches.push_back(touch);
        }
    }
    if (j.contains("pointerHeld")) {
        if (!check.Type("input.pointerHeld", j["pointerHeld"].is_boolean(), "must be true or false"))
            return false;
        in.pointerHeld = j["pointerHeld"].get<bool>();
    }
    if (j.contains("pointer") && !check.Pair(j["pointer"], "input.pointer", in.pointerPosition)) return false;
    if (j.contains("keysDown") && !Keys(check, j["keysDown"], "input.keysDown", in.keysDown)) return false;
    if (j.contains("keysHeld") && !Keys(check, j["keysHeld"], "input.keysHeld", in.keysHeld)) return false;
    return true;
}

bool FrameLine(LineCheck& check, const Json& j, ReplayFrame& frame) {
    if (j.contains("input") && !Input(check, j["input"], frame.input)) return false;
    if (j.contains("dt")) {
        float dt = 0;
        // Two browser frames may share a timestamp: a frame time of 0 is a host's too.
        if (!check.Number(j["dt"], "dt", 0, kMaxFrameTime, dt)) return false;
        frame.frameTime = dt;
    }
    if (j.contains("screen") && !check.Screen(j["screen"], "screen", frame.screenWidth, frame.screenHeight))
        return false;
    if (j.contains("dpi")) {
        float dpi = 0;
        if (!check.Number(j["dpi"], "dpi", 0, 1e5, dpi)) return false;
        frame.dpi = dpi;
    }
    if (j.contains("online")) {
        if (!check.Type("online", j["online"].is_boolean(), "must be true or false")) return false;
        frame.online = j["online"].get<bool>();
    }
    return true;
}

bool Prefs(LineCheck& check, const Json& prefs) {
    if (!prefs.is_object()) return check.Fail("prefs", "must be an object");
    for (const auto& [key, pref] : prefs.items()) {
        const std::string field = "prefs." + key;
        if (!pref.is_object() || !pref.contains("type") || !pref["type"].is_string() ||
            !pref.contains("value"))
            return check.Fail(field, "must be {\"type\", \"value\"}");
        const std::string& type = pref["type"].get_ref<const std::string&>();
        const Json& v = pref["value"];
        long long whole = 0;
        if (type == "int") {
            if (!check.Integer(v, field, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                               whole))
                return false;
        } else if (type == "float") {
            // A stored NaN or infinity lists as null.
            if (!v.is_null() &&
                !(v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()))
                return check.Fail(field, "must be a float");
        } else if (type == "string") {
            if (!v.is_string()) return check.Fail(field, "must be a string");
        } else {
            return check.Fail(field, "must have the type int, float or string");
        }
    }
    return true;
}

bool Header(LineCheck& check, const Json& h) {
    if (!h.is_object() || !h.contains("replay") || h["replay"] != kReplayVersion)
        return check.Fail("replay", "is missing: not a replay header");
    long long n = 0;
    float f = 0;
    std::optional<int> w, ht;
    if (h.contains("seed") && !check.Integer(h["seed"], "seed", 0, 4294967295LL, n)) return false;
    if (h.contains("fps") && !check.Integer(h["fps"], "fps", 1, 1000, n)) return false;
    if (h.contains("screen") && !check.Screen(h["screen"], "screen", w, ht)) return false;
    if (h.contains("dpi") && !check.Number(h["dpi"], "dpi", 0, 1e5, f)) return false;
    if (h.contains("scene") && h["scene"] != "game" && h["scene"] != "street")
        return check.Fail("scene", "must be game or street");
    for (const char* text : {"userSettings", "remoteConfig", "adViewer"})
        if (h.contains(text) && !check.Type(text, h[text].is_string(), "must be a string")) return false;
    for (const char* flag : {"online", "reviewDialog"})
        if (h.contains(flag) && !check.Type(flag, h[flag].is_boolean(), "must be true or false"))
            return false;
    if (h.contains("settings")) {
        if (!h["settings"].is_object()) return check.Fail("settings", "must be an object");
        for (const auto& [key, value] : h["settings"].items())
            if (!value.is_string()) return check.Fail("settings." + key, "must be a string");
    }
    return !h.contains("prefs") || Prefs(check, h["prefs"]);
}

bool Line(LineCheck& check, Json& j, ReplayFile& file) {
    if (!j.contains("frame")) return check.Fail("frame", "is missing");
    long long frame = 0;
    if (!check.Integer(j["frame"], "frame", 0, kMaxReplayFrames, frame)) return false;
    file.endFrame = std::max(file.endFrame, frame);
    if (j.contains("command")) {
        const Json& c = j["command"];
        if (!c.is_object() || !c.contains("cmd") || !c["cmd"].is_string())
            return check.Fail("command", "must be a protocol command");
        file.commands[frame].push_back(c);
    } else if (j.contains("hash")) {
        const Json& h = j["hash"];
        if (!h.is_string() || h.get_ref<const std::string&>().size() != 16 ||
            h.get_ref<const std::string&>().find_first_not_of("0123456789abcdef") != std::string::npos)
            return check.Fail("hash", "must be 16 hexadecimal digits");
        file.hashes[frame] = h.get<std::string>();
        if (j.contains("state")) {
            if (!j["state"].is_object()) return check.Fail("state", "must be an object");
            file.states[frame] = std::move(j["state"]);
        }
    } else if (j.contains("end")) {
        if (j["end"] != true) return check.Fail("end", "must be true");
    } else {
        ReplayFrame f;
        if (!FrameLine(check, j, f)) return false;
        file.frames[frame] = std::move(f);
    }
    return true;
}

bool ParseLine(std::string_view line, LineCheck& check, Json& j) {
    std::string why;
    j = ParseJson<Json>(line, &why);
    if (j.is_discarded()) {
        check.error = fmt::format("{}: {}", check.where, why == "not valid JSON" ? "not a JSON object" : why);
        return false;
    }
    if (!j.is_object()) {
        check.error = check.where + ": not a JSON object";
        return false;
    }
    return true;
}

}  // namespace

const char* ReplayPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    return "began";
}

const char* ReplayKeyName(KeyCode k) {
    return k == KeyCode::Space ? "space" : k == KeyCode::Escape ? "escape" : "return";
}

bool ParseReplayHeader(std::string_view line, const std::string& name, Json& header, std::string& error) {
    LineCheck check{fmt::format("replay {} line 1", name), error};
    return ParseLine(line, check, header) && Header(check, header);
}

bool ParseReplay(std::string_view text, const std::string& name, ReplayFile& file, std::string& error) {
    file = ReplayFile{};
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 1) {
            if (!ParseReplayHeader(line, name, file.header, error)) return false;
            continue;
        }
        if (line.empty()) continue;
        LineCheck check{fmt::format("replay {} line {}", name, number), error};
        Json j;
        if (!ParseLine(line, check, j) || !Line(check, j, file)) return false;
    }
    if (number == 0) {
        error = "replay " + name + " is empty";
        return false;
    }
    return true;
}

bool ReadReplayFile(const std::string& path, ReplayFile& file, std::string& error) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        error = "cannot read replay " + path;
        return false;
    }
    return ParseReplay(*text, path, file, error);
}

}  // namespace engine
