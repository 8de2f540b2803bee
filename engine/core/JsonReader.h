#pragma once
// Checked reading of a JSON document from outside (content, settings, remote answers,
// replays, protocol lines): typed access to fields along a path, and one line naming the first
// fault, "tuning.json: levelData[3].levelSettings[1].leftGateIndex: has the wrong type". After
// the first fault every read does nothing, so a reader's code runs straight through and asks
// ok() once.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace engine {

enum class JsonParseFault { None, TooDeep, NumberOutOfRange, NotJson, NotObject };

// A document's text parsed with the nesting-depth limit (kMaxJsonDepth) and without
// exceptions. Anything after the object but white space is a fault.
template <class Json>
// NOLINTNEXTLINE(bugprone-exception-escape): a json member; its destructor does not throw.
struct JsonParse {
    Json value;
    JsonParseFault fault = JsonParseFault::None;
    // Empty when `value` is a JSON object; else "nested more than 64 deep", "a number is out
    // of range", "not valid JSON" or "not a JSON object" (valid JSON of another kind).
    std::string error;
    bool ok() const { return fault == JsonParseFault::None; }
};
template <class Json>
JsonParse<Json> ParseJsonObject(std::string_view text);

// How a reader words its lines; each file keeps the wording its users know.
struct JsonWording {
    std::string_view separator = ": ";  // between the path and what is wrong
    std::string_view missing = "missing";
    std::string_view wrongType = "has the wrong type";
};

template <class Json>
class JsonNode;

template <class Json>
class BasicJsonReader {
public:
    // Lines start with `prefix` ("tuning.json", "replay r line 2"); an empty one starts with
    // the path.
    explicit BasicJsonReader(std::string prefix, JsonWording wording = {})
        : prefix_(std::move(prefix)), wording_(wording) {}

    bool ok() const { return !fault_; }
    const std::optional<std::string>& fault() const { return fault_; }
    const JsonWording& wording() const { return wording_; }
    const std::string& prefix() const { return prefix_; }
    // Keeps the first fault: "prefix: path<separator>what", "prefix: what" without a path.
    void Fail(std::string_view path, std::string_view what);
    JsonNode<Json> Root(const Json& document);

private:
    std::string prefix_;
    JsonWording wording_;
    std::optional<std::string> fault_;
};

// One value of the document and its path; it points into the document and at the reader, which
// both outlive it. A node is absent when the field is missing, of the wrong kind or read after a
// fault; reads of an absent node do nothing and leave `out` as it was.
template <class Json>
class JsonNode {
public:
    JsonNode(BasicJsonReader<Json>* reader, const Json* value, std::string path)
        : reader_(reader), value_(value), path_(std::move(path)) {}

    explicit operator bool() const { return value_ && reader_->ok(); }
    // Only while the node is present.
    const Json& json() const { return *value_; }
    const std::string& path() const { return path_; }
    BasicJsonReader<Json>& reader() const { return *reader_; }

    // A required member: missing (or this not an object) fails as "path.key: missing".
    JsonNode Field(std::string_view key) const;
    // A member that may be missing; a present one is read and checked like any other.
    JsonNode Optional(std::string_view key) const;
    bool Has(std::string_view key) const;
    // Element i of an array, "path[i]".
    JsonNode operator[](size_t i) const;
    // Elements of an array, members of an object, else 0.
    size_t size() const { return *this && (value_->is_array() || value_->is_object()) ? value_->size() : 0; }
    // The same value under another path in fault lines.
    JsonNode Named(std::string path) const { return {reader_, value_, std::move(path)}; }

    // Kind checks: a value of another kind fails with `what` (empty: the wording's wrongType).
    JsonNode Object(std::string_view what = {}) const;
    JsonNode Array(std::string_view what = {}) const;
    // An array of at least `min` elements; a shorter one fails with `what`.
    JsonNode Array(size_t min, std::string_view what) const;

    // Typed reads; true when `out` was set. An int must be a whole number that fits; a float or
    // double any number.
    bool Read(bool& out, std::string_view what = {}) const;
    bool Read(int& out, std::string_view what = {}) const;
    bool Read(float& out, std::string_view what = {}) const;
    bool Read(double& out, std::string_view what = {}) const;
    bool Read(std::string& out, std::string_view what = {}) const;
    // A number from min to max (NaN never passes); `what` defaults to "must be a number from
    // min to max".
    bool Number(double min, double max, double& out, std::string_view what = {}) const;
    bool Number(double min, double max, float& out, std::string_view what = {}) const;
    // A whole number from min to max; `what` defaults to "must be a whole number from min to max".
    bool Whole(long long min, long long max, long long& out, std::string_view what = {}) const;
    // Exactly `count` numbers in an array; anything else fails with `what`.
    bool Numbers(float* out, size_t count, std::string_view what) const;
    // Four numbers r, g, b, a from 0 to 1.
    bool ReadColor(Color& out, std::string_view what = "must be four numbers r, g, b, a from 0 to 1") const;

    // f(element) for each element of an array, while no fault is kept.
    template <class F>
    void Each(F&& f) const {
        for (size_t i = 0; i < size() && value_->is_array(); ++i) f((*this)[i]);
    }
    // f(key, member) for each member of an object, while no fault is kept.
    template <class F>
    void Members(F&& f) const {
        if (!*this || !value_->is_object()) return;
        for (auto it = value_->begin(); it != value_->end() && reader_->ok(); ++it)
            f(it.key(), JsonNode(reader_, &it.value(), Join(it.key())));
    }

    // Fails at this node's path.
    void Fail(std::string_view what) const { reader_->Fail(path_, what); }
    // False, after failing with `what` (or the wording's wrongType), unless `good`.
    bool Check(bool good, std::string_view what = {}) const;

private:
    std::string Join(std::string_view key) const;
    JsonNode Absent() const { return {reader_, nullptr, path_}; }

    BasicJsonReader<Json>* reader_;
    const Json* value_;
    std::string path_;
};

template <class Json>
JsonNode<Json> BasicJsonReader<Json>::Root(const Json& document) {
    return {this, &document, ""};
}

using JsonReader = BasicJsonReader<nlohmann::json>;
using OrderedJsonReader = BasicJsonReader<nlohmann::ordered_json>;

extern template class BasicJsonReader<nlohmann::json>;
extern template class BasicJsonReader<nlohmann::ordered_json>;
extern template class JsonNode<nlohmann::json>;
extern template class JsonNode<nlohmann::ordered_json>;

}  // namespace engine
