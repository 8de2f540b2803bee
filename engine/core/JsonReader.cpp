/*
 * Parses JSON text into a document and walks it with typed, checked reads that report one fault
 * line. ParseJsonObject sorts a refused text into a kind of fault. A reader's Root hands out the
 * first node, and Field, Optional and operator[] step from it to child nodes, each carrying its
 * longer path. Failed checks on a node end in the reader's Fail. A node tests false once its
 * reader holds a fault, so nodes that share a reader all fall silent together.
 */
#include "engine/core/JsonReader.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/JsonDepth.h"

namespace engine {

namespace {

// Runs the parser again over a text it refused, only to learn why: a number beyond the double
// range is refused as out_of_range 406, everything else is a syntax fault.
template <class Json>
struct WhyRefused {
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;
    bool outOfRange = false;

    // The value callbacks return true because false would stop the parse before it reaches the
    // fault, leaving outOfRange unset.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(number_integer_t) { return true; }
    bool number_unsigned(number_unsigned_t) { return true; }
    bool number_float(number_float_t, const string_t&) { return true; }
    bool string(string_t&) { return true; }
    bool binary(binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        outOfRange = e.id == 406;
        return false;
    }
};

}  // namespace

template <class Json>
JsonParse<Json> ParseJsonObject(std::string_view text) {
    JsonParse<Json> out;
    if (!JsonDepthWithin(text)) {
        out.value = Json(Json::value_t::discarded);
        out.fault = JsonParseFault::TooDeep;
        out.error = fmt::format("nested more than {} deep", kMaxJsonDepth);
        return out;
    }
    // The last argument turns exceptions off, so a refused text comes back as a discarded value
    // that carries no reason.
    out.value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (out.value.is_discarded()) {
        WhyRefused<Json> why;
        // This second pass is paid for only by refused texts. {"a":1e999} reaches parse_error with
        // id 406 and becomes NumberOutOfRange; {"a":} has another id and becomes NotJson.
        Json::sax_parse(text.begin(), text.end(), &why);
        out.fault = why.outOfRange ? JsonParseFault::NumberOutOfRange : JsonParseFault::NotJson;
        out.error = why.outOfRange ? "a number is out of range" : "not valid JSON";
    } else if (!out.value.is_object()) {
        // The parsed value stays in out.value here, for instance the array of "[1,2]", so callers
        // must ask ok() and not is_discarded().
        out.fault = JsonParseFault::NotObject;
        out.error = "not a JSON object";
    }
    return out;
}

// The body is visible only in this file, so a further Json type needs its own line here or it will
// not link.
template JsonParse<nlohmann::json> ParseJsonObject(std::string_view);
template JsonParse<nlohmann::ordered_json> ParseJsonObject(std::string_view);

template <class Json>
void BasicJsonReader<Json>::Fail(std::string_view path, std::string_view what) {
    // Setting fault_ is also what makes ok() false and thereby stops further reads.
    if (fault_) return;
    // With prefix "tuning.json", path "a.b", the default separator and "missing", this builds
    // "tuning.json: a.b: missing".
    std::string line = prefix_;
    if (!line.empty()) line += ": ";
    if (!path.empty()) line += fmt::format("{}{}", path, wording_.separator);
    fault_ = line + std::string(what);
}

template <class Json>
std::string JsonNode<Json>::Join(std::string_view key) const {
    // The root's path is empty, so its members get no leading dot: "a" first, then "a.b" below it.
    return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
}

template <class Json>
bool JsonNode<Json>::Check(bool good, std::string_view what) const {
    if (!good) Fail(what.empty() ? reader_->wording().wrongType : what);
    return good;
}

template <class Json>
JsonNode<Json> JsonNode<Json>::Field(std::string_view key) const {
    // An absent parent adds no fault, so a Field chained after an Optional that found nothing
    // stays quiet.
    if (!*this) return Absent();
    // A value that is not an object takes end() and is therefore reported as lacking the key, not
    // as having the wrong type.
    const auto found = value_->is_object() ? value_->find(std::string(key)) : value_->end();
    if (found == value_->end()) {
        reader_->Fail(Join(key), reader_->wording().missing);
        return Absent();
    }
    return {reader_, &*found, Join(key)};
}

template <class Json>
JsonNode<Json> JsonNode<Json>::Optional(std::string_view key) const {
    // A member holding null counts as present, so it goes on to the typed read and fails there.
    return Has(key) ? Field(key) : Absent();
}

template <class Json>
bool JsonNode<Json>::Has(std::string_view key) const {
    return *this && value_->is_object() && value_->contains(std::string(key));
}

template <class Json>
JsonNode<Json> JsonNode<Json>::operator[](size_t i) const {
    // An index past the end gives an absent node without a fault, unlike a missing key in Field.
    if (!*this || !value_->is_array() || i >= value_->size()) return Absent();
    return {reader_, &(*value_)[i], fmt::format("{}[{}]", path_, i)};
}

template <class Json>
JsonNode<Json> JsonNode<Json>::Object(std::string_view what) const {
    // Presence is tested first because an absent node may hold a null value_, which the kind check
    // would dereference.
    return *this && Check(value_->is_object(), what) ? *this : Absent();
}

template <class Json>
JsonNode<Json> JsonNode<Json>::Array(std::string_view what) const {
    return *this && Check(value_->is_array(), what) ? *this : Absent();
}

template <class Json>
JsonNode<Json> JsonNode<Json>::Array(size_t min, std::string_view what) const {
    // Two different lines can result: a value that is no array fails with the wording's wrongType,
    // a short array with `what`.
    const JsonNode list = Array();
    return list && list.Check(list.size() >= min, what) ? list : Absent();
}

template <class Json>
bool JsonNode<Json>::Read(bool& out, std::string_view what) const {
    if (!*this || !Check(value_->is_boolean(), what)) return false;
    out = value_->template get<bool>();
    return true;
}

template <class Json>
bool JsonNode<Json>::Read(int& out, std::string_view what) const {
    long long v = 0;
    if (!*this) return false;
    // Large unsigned values are replaced by the long long maximum so that the range test refuses
    // them. Converted directly, 18446744073709551615 would turn into -1 and pass as an int.
    if (value_->is_number_unsigned())
        v = value_->template get<unsigned long long>() > std::numeric_limits<int>::max()
                ? std::numeric_limits<long long>::max()
                : value_->template get<long long>();
    else if (value_->is_number_integer())
        v = value_->template get<long long>();
    // is_number_integer also holds for unsigned values. It is needed besides the range test
    // because 3.7 or a string leaves v at 0, which is in range.
    const bool fits = value_->is_number_integer() && v >= std::numeric_limits<int>::min() &&
                      v <= std::numeric_limits<int>::max();
    if (!Check(fits, what)) return false;
    out = static_cast<int>(v);
    return true;
}

template <class Json>
bool JsonNode<Json>::Read(float& out, std::string_view what) const {
    if (!*this || !Check(value_->is_number(), what)) return false;
    out = value_->template get<float>();
    return true;
}

template <class Json>
bool JsonNode<Json>::Read(double& out, std::string_view what) const {
    if (!*this || !Check(value_->is_number(), what)) return false;
    out = value_->template get<double>();
    return true;
}

template <class Json>
bool JsonNode<Json>::Read(std::string& out, std::string_view what) const {
    if (!*this || !Check(value_->is_string(), what)) return false;
    out = value_->template get<std::string>();
    return true;
}

template <class Json>
bool JsonNode<Json>::Number(double min, double max, double& out, std::string_view what) const {
    if (!*this) return false;
    // is_number comes first since get<double> throws on a value that is not a number.
    const bool good =
        value_->is_number() && value_->template get<double>() >= min && value_->template get<double>() <= max;
    if (!good) {
        Fail(what.empty() ? fmt::format("must be a number from {} to {}", min, max) : std::string(what));
        return false;
    }
    out = value_->template get<double>();
    return true;
}

template <class Json>
bool JsonNode<Json>::Number(double min, double max, float& out, std::string_view what) const {
    // The range is tested in double, before narrowing, and `out` is written only once the test has
    // passed.
    double v = 0;
    if (!Number(min, max, v, what)) return false;
    out = static_cast<float>(v);
    return true;
}

template <class Json>
bool JsonNode<Json>::Whole(long long min, long long max, long long& out, std::string_view what) const {
    if (!*this) return false;
    // Stays false for kinds neither branch takes, so 2.0, stored as a floating-point number, is
    // refused although its value is whole.
    bool good = false;
    if (value_->is_number_unsigned()) {
        const unsigned long long v = value_->template get<unsigned long long>();
        good = v <= static_cast<unsigned long long>(max) && static_cast<long long>(v) >= min;
    } else if (value_->is_number_integer()) {
        good = value_->template get<long long>() >= min && value_->template get<long long>() <= max;
    }
    if (!good) {
        Fail(what.empty() ? fmt::format("must be a whole number from {} to {}", min, max)
                          : std::string(what));
        return false;
    }
    out = value_->template get<long long>();
    return true;
}

template <class Json>
bool JsonNode<Json>::Numbers(float* out, size_t count, std::string_view what) const {
    if (!*this) return false;
    bool good = value_->is_array() && value_->size() == count;
    // The elements are checked before the first write, so `out` is filled completely or not
    // touched. A wrong size leaves `good` false and keeps the loop from indexing.
    for (size_t i = 0; good && i < count; ++i) good = (*value_)[i].is_number();
    if (!Check(good, what)) return false;
    for (size_t i = 0; i < count; ++i) out[i] = (*value_)[i].template get<float>();
    return true;
}

template <class Json>
bool JsonNode<Json>::ReadColor(Color& out, std::string_view what) const {
    float c[4];
    if (!*this) return false;
    bool good = value_->is_array() && value_->size() == 4;
    for (size_t i = 0; good && i < 4; ++i) {
        const Json& v = (*value_)[i];
        // [1, 0.5, 0, 1] passes; [255, 0, 0, 1] stops at its first element.
        good = v.is_number() && v.template get<double>() >= 0 && v.template get<double>() <= 1;
    }
    if (!Check(good, what)) return false;
    for (size_t i = 0; i < 4; ++i) c[i] = (*value_)[i].template get<float>();
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// The header declares these instantiations extern, so other files link against the member bodies
// generated here.
template class BasicJsonReader<nlohmann::json>;
template class BasicJsonReader<nlohmann::ordered_json>;
template class JsonNode<nlohmann::json>;
template class JsonNode<nlohmann::ordered_json>;

}  // namespace engine
