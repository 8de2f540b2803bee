/*
 * Turns the text of a recorded session into a ReplayFile. ParseReplay splits it into lines: the
 * first goes through ParseReplayHeader to Header, and later non-empty ones go to Line, which
 * stores commands, hashes, states and input under their frame number. The checkers pass along JSON
 * nodes that know their own path and share one reader, so a failed check leaves its fault there
 * and CheckLine turns it into the error text. Parsing stops at the first bad line and keeps what
 * was stored before it, so the ReplayFile is complete only when the result is true.
 */
#include "engine/app/ReplayFile.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/FileRead.h"
#include "engine/core/JsonReader.h"

namespace engine {

using Json = Protocol::Json;

namespace {

using Node = JsonNode<Json>;

// ReadTouch accepts just the phases listed here, matched through ReplayPhaseName; a new phase
// needs an entry in both places.
constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                  TouchPhase::Ended, TouchPhase::Canceled};
constexpr KeyCode kKeys[] = {KeyCode::Space, KeyCode::Escape, KeyCode::Return};
constexpr int kMaxScreenPixels = 100000;
constexpr double kMaxCoordinate = 1e7;
// A host frame longer than an hour is not a frame.
constexpr double kMaxFrameTime = 3600;
constexpr JsonWording kWording{.separator = " ", .missing = "is missing", .wrongType = "has the wrong type"};

// A pair's numbers are named by the pair's field.
bool Pair(const Node& j, Vector2& out) {
    if (!j.Check(j.json().is_array() && j.size() == 2, "must be a pair of numbers")) return false;
    return j[0].Named(j.path()).Number(-kMaxCoordinate, kMaxCoordinate, out.x) &&
           j[1].Named(j.path()).Number(-kMaxCoordinate, kMaxCoordinate, out.y);
}

// Both numbers are read into locals first, so the outputs are set together or not at all: [1080,
// 0] fails on the 0 and leaves the width unset too.
bool Screen(const Node& j, std::optional<int>& width, std::optional<int>& height) {
    if (!j.Check(j.json().is_array() && j.size() == 2, "must be [width, height]")) return false;
    long long w = 0, h = 0;
    if (!j[0].Named(j.path()).Whole(1, kMaxScreenPixels, w) ||
        !j[1].Named(j.path()).Whole(1, kMaxScreenPixels, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Flag(const Node& j, std::optional<bool>& out) {
    bool v = false;
    if (!j.Read(v, "must be true or false")) return false;
    out = v;
    return true;
}

// One unknown name fails the whole list. Order and duplicates are kept as written: ["space",
// "space"] adds the key twice.
bool Keys(const Node& list, std::vector<KeyCode>& out) {
    if (!list.Check(list.json().is_array(), "must be a list of key names")) return false;
    for (const Json& k : list.json()) {
        bool known = false;
        for (KeyCode key : kKeys)
            if (k.is_string() && k.get_ref<const std::string&>() == ReplayKeyName(key)) {
                out.push_back(key);
                known = true;
            }
        if (!list.Check(known, "must hold space, escape or return")) return false;
    }
    return true;
}

// Every touch's fields are named as one list's ("input.touches.phase").
bool ReadTouch(const Node& t, Touch& touch) {
    if (!t.Check(t.json().is_object(), "must hold objects")) return false;
    long long id = 0;
    // The id may be left out, and the touch then belongs to finger 0.
    if (t.Has("id") && !t.Field("id").Whole(0, 1000, id)) return false;
    touch.fingerId = static_cast<int>(id);
    bool known = false;
    std::string phase;
    // A missing phase and one that is not a string both leave `phase` empty, which matches no
    // name, so they end in the same error as a misspelt one.
    if (t.Has("phase") && t.json()["phase"].is_string()) phase = t.json()["phase"].get<std::string>();
    for (TouchPhase p : kPhases)
        if (phase == ReplayPhaseName(p)) {
            touch.phase = p;
            known = true;
        }
    if (!t.Named(t.path() + ".phase").Check(known, "must be began, moved, stationary, ended or canceled"))
        return false;
    // Unlike the id, these two have no default: a touch without a position or a delta is refused.
    const Node position = t.Field("position"), delta = t.Field("delta");
    return position && delta && Pair(position, touch.position) && Pair(delta, touch.deltaPosition);
}

bool Input(const Node& j, InputFrame& in) {
    if (!j.Check(j.json().is_object(), "must be an object")) return false;
    if (j.Has("touches")) {
        const Node touches = j.Field("touches").Array("must be a list");
        // `touches` tests false when the field was not a list. The loop then never asks for its
        // size, and the test after it returns the failure; an empty list passes both.
        for (size_t i = 0; touches && i < touches.size(); ++i) {
            Touch touch;
            if (!ReadTouch(touches[i].Named(touches.path()), touch)) return false;
            in.touches.push_back(touch);
        }
        if (!touches) return false;
    }
    // Flag fills an optional, so an absent field can be told from false and leaves the
    // InputFrame's own value alone.
    std::optional<bool> held;
    if (j.Has("pointerHeld") && !Flag(j.Field("pointerHeld"), held)) return false;
    if (held) in.pointerHeld = *held;
    if (j.Has("pointer") && !Pair(j.Field("pointer"), in.pointerPosition)) return false;
    if (j.Has("keysDown") && !Keys(j.Field("keysDown"), in.keysDown)) return false;
    if (j.Has("keysHeld") && !Keys(j.Field("keysHeld"), in.keysHeld)) return false;
    return true;
}

bool FrameLine(const Node& j, ReplayFrame& frame) {
    if (j.Has("input") && !Input(j.Field("input"), frame.input)) return false;
    float dt = 0, dpi = 0;
    // Two browser frames may share a timestamp: a frame time of 0 is a host's too.
    if (j.Has("dt") && !j.Field("dt").Number(0, kMaxFrameTime, dt)) return false;
    // Set only when the field is there: 0 is a valid frame time, so an absent one has to stay an
    // empty optional rather than become 0.
    if (j.Has("dt")) frame.frameTime = dt;
    if (j.Has("screen") && !Screen(j.Field("screen"), frame.screenWidth, frame.screenHeight)) return false;
    if (j.Has("dpi") && !j.Field("dpi").Number(0, 1e5, dpi)) return false;
    if (j.Has("dpi")) frame.dpi = dpi;
    return !j.Has("online") || Flag(j.Field("online"), frame.online);
}

// The callback given to Members returns nothing, so a bad entry shows only as a fault in the
// shared reader; that is why the result is the reader's state.
bool Prefs(const Node& prefs) {
    if (!prefs.Check(prefs.json().is_object(), "must be an object")) return false;
    prefs.Members([](const std::string&, const Node& pref) {
        const Json& p = pref.json();
        if (!pref.Check(p.is_object() && p.contains("type") && p["type"].is_string() && p.contains("value"),
                        "must be {\"type\", \"value\"}"))
            return;
        const std::string& type = p["type"].get_ref<const std::string&>();
        // The value goes by its preference's path, so an error names the preference and not a
        // "value" member below it.
        const Node v = pref.Field("value").Named(pref.path());
        long long whole = 0;
        if (type == "int") {
            v.Whole(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), whole);
        } else if (type == "float") {
            // A stored NaN or infinity lists as null.
            const Json& f = v.json();
            // Compared as a double, before any narrowing: 1e39 is a fine double but lies above the
            // largest float, about 3.4e38, and is refused.
            v.Check(f.is_null() ||
                        (f.is_number() && std::fabs(f.get<double>()) <= std::numeric_limits<float>::max()),
                    "must be a float");
        } else if (type == "string") {
            v.Check(v.json().is_string(), "must be a string");
        } else {
            pref.Fail("must have the type int, float or string");
        }
    });
    return prefs.reader().ok();
}

// Only checks: the numbers and texts read here go into locals that are dropped, and the header
// stays available as JSON in ReplayFile::header. Fields other than "replay" are optional.
bool Header(const Node& h) {
    // Tested before the other fields, so that a file of another kind is reported as no replay
    // header and not by some field it happens to share. A different version number fails here too.
    if (!h.Named("replay").Check(h.Has("replay") && h.json()["replay"] == kReplayVersion,
                                 "is missing: not a replay header"))
        return false;
    long long n = 0;
    float f = 0;
    std::optional<int> w, ht;
    if (h.Has("seed") && !h.Field("seed").Whole(0, 4294967295LL, n)) return false;
    if (h.Has("fps") && !h.Field("fps").Whole(1, 1000, n)) return false;
    if (h.Has("screen") && !Screen(h.Field("screen"), w, ht)) return false;
    if (h.Has("dpi") && !h.Field("dpi").Number(0, 1e5, f)) return false;
    // A scene that is not a string equals neither name and fails here as well. Check(false) serves
    // to record the fault under the field's path.
    if (h.Has("scene") && h.json()["scene"] != "game" && h.json()["scene"] != "street")
        return h.Field("scene").Check(false, "must be game or street");
    std::string text;
    for (const char* key : {"userSettings", "remoteConfig", "adViewer"})
        if (h.Has(key) && !h.Field(key).Read(text, "must be a string")) return false;
    std::optional<bool> flag;
    for (const char* key : {"online", "reviewDialog"})
        if (h.Has(key) && !Flag(h.Field(key), flag)) return false;
    if (h.Has("settings")) {
        const Node settings = h.Field("settings").Object("must be an object");
        settings.Members(
            [&](const std::string&, const Node& value) { value.Read(text, "must be a string"); });
        // Two failures meet here: `settings` is false when it was no object, and the reader holds
        // a fault when one of its values was no string.
        if (!settings || !h.reader().ok()) return false;
    }
    return !h.Has("prefs") || Prefs(h.Field("prefs"));
}

// The kind of a line is decided by the first of command, hash and end that it has; with none of
// them it is an input line, so {"frame": 12} alone stores an empty ReplayFrame at 12. Commands of
// one frame add up in file order, while a second hash or input line for a frame replaces the
// first. `line` is the parsed object behind `j`, passed as mutable so that its state can be moved
// out.
bool Line(const Node& j, Json& line, ReplayFile& file) {
    long long frame = 0;
    if (!j.Field("frame").Whole(0, kMaxReplayFrames, frame)) return false;
    // Every kind of line counts, and lines need not be in order: frames 60 and then 30 leave 60.
    file.endFrame = std::max(file.endFrame, frame);
    if (j.Has("command")) {
        const Json& c = j.json()["command"];
        if (!j.Field("command").Check(c.is_object() && c.contains("cmd") && c["cmd"].is_string(),
                                      "must be a protocol command"))
            return false;
        file.commands[frame].push_back(c);
    } else if (j.Has("hash")) {
        const Json& h = j.json()["hash"];
        // Sixteen digits hold the 64 bits of a StateHash. Capital letters are refused.
        if (!j.Field("hash").Check(h.is_string() && h.get_ref<const std::string&>().size() == 16 &&
                                       h.get_ref<const std::string&>().find_first_not_of(
                                           "0123456789abcdef") == std::string::npos,
                                   "must be 16 hexadecimal digits"))
            return false;
        file.hashes[frame] = h.get<std::string>();
        if (j.Has("state")) {
            if (!j.Field("state").Object("must be an object")) return false;
            file.states[frame] = std::move(line["state"]);
        }
    } else if (j.Has("end")) {
        // Stores nothing more, as the line's frame has already gone into endFrame.
        return j.Field("end").Check(j.json()["end"] == true, "must be true");
    } else {
        ReplayFrame f;
        if (!FrameLine(j, f)) return false;
        file.frames[frame] = std::move(f);
    }
    return true;
}

// One line's object, or false with `error` naming the line.
bool ParseLine(std::string_view line, const std::string& where, Json& j, std::string& error) {
    JsonParse<Json> parsed = ParseJsonObject<Json>(line);
    if (!parsed.ok()) {
        error = fmt::format("{}: {}", where,
                            parsed.fault == JsonParseFault::TooDeep ? parsed.error : "not a JSON object");
        return false;
    }
    j = std::move(parsed.value);
    return true;
}

// Runs `check` over the line's object; false with `error` at its first fault.
template <class Check>
bool CheckLine(const std::string& where, const Json& j, std::string& error, Check check) {
    OrderedJsonReader reader(where, kWording);
    // Both halves are needed, because a check that walks Members may leave a fault in the reader
    // without returning false itself.
    const bool good = check(reader.Root(j)) && reader.ok();
    if (!good) error = reader.fault().value_or(where + ": cannot be read");
    return good;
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
    // Reached only by a value the switch does not list.
    return "began";
}

// Every key but space and escape comes out as "return", so this is meaningful just for the three
// in kKeys.
const char* ReplayKeyName(KeyCode k) {
    return k == KeyCode::Space ? "space" : k == KeyCode::Escape ? "escape" : "return";
}

bool ParseReplayHeader(std::string_view line, const std::string& name, Json& header, std::string& error) {
    const std::string where = fmt::format("replay {} line 1", name);
    return ParseLine(line, where, header, error) && CheckLine(where, header, error, Header);
}

bool ParseReplay(std::string_view text, const std::string& name, ReplayFile& file, std::string& error) {
    // A reused object must not keep lines of an earlier replay, since the maps are only added to
    // from here on.
    file = ReplayFile{};
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Steps over the newline. For "ab\ncd" the starts are 0, 3 and then 6, past the size of 5,
        // which ends the loop; a newline at the very end adds no extra line.
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 1) {
            if (!ParseReplayHeader(line, name, file.header, error)) return false;
            continue;
        }
        // Blank lines are skipped but already counted, so error messages give the file's real line
        // numbers. A blank first line is not skipped: it goes to the header parser and fails
        // there.
        if (line.empty()) continue;
        const std::string where = fmt::format("replay {} line {}", name, number);
        Json j;
        if (!ParseLine(line, where, j, error) ||
            !CheckLine(where, j, error, [&](const Node& n) { return Line(n, j, file); }))
            return false;
    }
    // Only an empty text gets here with 0, as any other runs the loop at least once.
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
