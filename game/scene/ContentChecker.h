#pragma once
// The first fault found in one content file, as "file: record.field: what".
#include <fmt/format.h>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/TuneType.h"

namespace game {

// The catalogue list of a part kind, as tuning.json names it ("exhaustTuneList").
std::string_view TuneListKey(TuneType type);

// Collects the first fault; every check after it is skipped.
class ContentChecker {
public:
    using json = nlohmann::json;
    explicit ContentChecker(std::string file) : file_(std::move(file)) {}
    bool ok() const { return !fault_; }
    std::optional<std::string> fault() const { return fault_; }
    void Fail(const std::string& where, const std::string& what) {
        if (!fault_) fault_ = fmt::format("{}: {}: {}", file_, where, what);
    }
    // A required field of the kind (number_float accepts any number).
    const json* Field(const json& record, const std::string& where, const char* key, json::value_t kind);
    // An optional field: absent is fine, a present one must have the kind.
    const json* Optional(const json& record, const std::string& where, const char* key, json::value_t kind);
    bool Vec2(const json& record, const std::string& where, const char* key);
    // Every number anywhere in the document: integers fit an int, other numbers lie within
    // kMaxNumber, so that no content value reaches an overflow or an infinity later.
    void Numbers(const json& document, const std::string& where = "");
    static constexpr double kMaxNumber = 1e9;
    bool ColorValue(const json& v, const std::string& where);
    // A text the player reads: the browser build's font holds printable ASCII only
    // (apps/web/CMakeLists.txt cuts it down), so any other character fails.
    void Drawable(std::string_view text, const std::string& where);

private:
    std::string file_;
    std::optional<std::string> fault_;
};

}  // namespace game
