#pragma once
// The first fault found in one content file, as "file: record.field: what".
#include <fmt/format.h>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "game/core/TuneType.h"

namespace game {

// The catalogue list of a part kind, as tuning.json names it ("exhaustTuneList").
std::string_view TuneListKey(TuneType type);

using ContentNode = engine::JsonNode<nlohmann::json>;

// Reads one content file and keeps its first fault; every check after it is skipped.
class ContentChecker : public engine::JsonReader {
public:
    using json = nlohmann::json;
    explicit ContentChecker(std::string file) : engine::JsonReader(std::move(file)) {}
    // Every number anywhere in the document: integers fit an int, other numbers lie within
    // kMaxNumber, so that no content value reaches an overflow or an infinity later.
    void Numbers(const json& document, const std::string& where = "");
    static constexpr double kMaxNumber = 1e9;
    // A text the player reads: the browser build's font holds printable ASCII only
    // (apps/web/CMakeLists.txt cuts it down), so any other character fails.
    void Drawable(std::string_view text, const std::string& where);
};

}  // namespace game
