/*
 * Writes a double as text by way of its decimal digits. FormatNumber answers NaN and infinities
 * first, as they have no digits to split, then ToDecimal makes a Decimal and the format picks
 * General, Fixed or Custom. Each of those rounds its own copy with Round before placing the point,
 * the sign and any padding, so rounding works on decimal digits and never on the binary value.
 */
#include "engine/ui/NumberFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A value as 0.d1d2d3... x 10^scale; no digits for zero.
struct Decimal {
    // Significant digits without trailing zeros: 12.5 is "125" with scale 2, 0.05 is "5" with
    // scale -1.
    std::string digits;
    int scale = 0;
    // Also set for -0.0, so Sign tests for zero as well.
    bool negative = false;

    bool zero() const { return digits.empty(); }
};

Decimal ToDecimal(double value) {
    Decimal n;
    n.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) return n;
    const std::string s = fmt::format("{:.14e}", magnitude);  // d.dddddddddddddde+XX
    const size_t e = s.find('e');
    // Skips the point: 12.5 prints as 1.25000000000000e+01, giving 125 and twelve zeros, and the
    // exponent 1 becomes scale 2 because the point moves before the first digit.
    n.digits = s.substr(0, 1) + s.substr(2, e - 2);
    n.scale = std::stoi(s.substr(e + 1)) + 1;
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    return n;
}

// Keeps `keep` significant digits, a remaining first digit of 5 or more rounding the magnitude
// up (halves away from zero).
void Round(Decimal& n, int keep) {
    const int length = static_cast<int>(n.digits.size());
    // When clamping changes keep there is nothing to round up: past the end no digit is dropped,
    // and below 0 the value is under a tenth of the last place. So 0.04 as a whole number has keep
    // -1 and becomes zero, while 0.5 has keep 0 and becomes 1.
    int i = std::clamp(keep, 0, length);
    if (i == keep && i < length && n.digits[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            // Trailing nines were dropped by the carry and count as zeros: 199.6 to three digits
            // goes from "1996" to "2" with scale 3, which is 200.
            ++n.digits[static_cast<size_t>(i - 1)];
        } else {
            // Every kept digit was a nine, or none was kept: 99.5 becomes "1" with scale 3, which
            // is 100.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '0') --i;
    }
    n.digits.resize(static_cast<size_t>(i));
    if (i == 0) n.scale = 0;
}

// The digits before the decimal point, "0" when there are none.
std::string WholePart(const Decimal& n) {
    if (n.scale <= 0 || n.zero()) return "0";
    const int length = static_cast<int>(n.digits.size());
    std::string out = n.digits.substr(0, static_cast<size_t>(std::min(n.scale, length)));
    // Puts back zeros that the digits leave out: "2" with scale 3 gives "200".
    out.append(static_cast<size_t>(std::max(0, n.scale - length)), '0');
    return out;
}

// The whole-number digits of a value rounded to a whole number; empty for zero.
std::string WholeDigits(const Decimal& n) { return n.zero() ? std::string() : WholePart(n); }

// Call it after Round, so that a negative value rounded to zero loses its sign.
std::string Sign(const Decimal& n) { return n.negative && !n.zero() ? "-" : ""; }

std::string Fixed(Decimal n, int decimals) {
    // Digits before the point plus the decimals: 12.345 with two decimals keeps 2 + 2 digits and
    // gives 12.35.
    Round(n, n.scale + decimals);
    std::string out = Sign(n) + WholePart(n);
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) {
            // Negative for the zeros between the point and the first digit: 0.05 has scale -1, so
            // its first decimal has index -1 and prints '0'.
            const int index = n.scale + k;
            out += index >= 0 && index < static_cast<int>(n.digits.size())
                       ? n.digits[static_cast<size_t>(index)]
                       : '0';
        }
    }
    return out;
}

std::string General(Decimal n) {
    constexpr int kDigits = 7;
    Round(n, kDigits);
    if (n.zero()) return "0";
    std::string out = Sign(n);
    const int length = static_cast<int>(n.digits.size());
    // Tested after rounding, which may raise the scale: 9999999.6 becomes "1" with scale 8 and
    // prints as 1E+07. At the low end 0.0001 has scale -3 and stays plain.
    if (n.scale >= -3 && n.scale <= kDigits) {
        if (n.scale > 0) {
            out += WholePart(n);
            if (length > n.scale) out += "." + n.digits.substr(static_cast<size_t>(n.scale));
        } else {
            out += "0." + std::string(static_cast<size_t>(-n.scale), '0') + n.digits;
        }
        return out;
    }
    out += n.digits[0];
    if (length > 1) out += "." + n.digits.substr(1);
    const int exponent = n.scale - 1;
    return out + fmt::format("E{}{:02d}", exponent < 0 ? '-' : '+', std::abs(exponent));
}

struct Token {
    char placeholder = 0;  // '0' or '#'; 0 for literal text
    std::string literal;
};

// Splits a custom format into sections of tokens; false for what whole-number formats lack.
bool ParseCustom(std::string_view format, std::vector<std::vector<Token>>& sections) {
    // There is at least one section, even if empty, so Custom can read the first without asking.
    sections.assign(1, {});
    auto literal = [&](char c) {
        auto& s = sections.back();
        if (s.empty() || s.back().placeholder) s.push_back({});
        s.back().literal += c;
    };
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '0' || c == '#') {
            sections.back().push_back({c, {}});
        } else if (c == ';') {
            // A third ';' ends the parse; whatever follows it is ignored.
            if (sections.size() == 3) break;
            sections.emplace_back();
        } else if (c == '\\') {
            if (i + 1 < format.size()) literal(format[++i]);
        } else if (c == '\'' || c == '"') {
            // Quoted characters skip the checks below, so '.' or '%' can be shown as text; an
            // unclosed quote runs to the end.
            for (++i; i < format.size() && format[i] != c; ++i) literal(format[i]);
        } else if (c == '.' || c == ',' || c == '%') {  // NOLINT(bugprone-branch-clone)
            return false;                               // each unsupported token its own case, to read
        } else if ((c == 'E' || c == 'e') && i + 1 < format.size() &&
                   (format[i + 1] == '0' || format[i + 1] == '+' || format[i + 1] == '-')) {
            return false;
        } else {
            literal(c);
        }
    }
    return true;
}

std::string Custom(Decimal n, const std::vector<std::vector<Token>>& sections) {
    const std::vector<Token>* section = &sections[0];
    bool autoSign = false;
    if (n.zero()) {
        if (sections.size() == 3 && !sections[2].empty()) section = &sections[2];
    } else if (n.negative) {
        if (sections.size() >= 2 && !sections[1].empty())
            section = &sections[1];
        else
            autoSign = true;
    }
    Round(n, n.scale);
    std::string digits = WholeDigits(n);
    int placeholders = 0;
    int firstZero = -1;
    for (const Token& t : *section) {
        if (!t.placeholder) continue;
        if (t.placeholder == '0' && firstZero < 0) firstZero = placeholders;
        ++placeholders;
    }
    // Every place from the first '0' rightwards must show, '#' included: "#0#" needs two digits,
    // so 7 prints as 07.
    const int minDigits = firstZero < 0 ? 0 : placeholders - firstZero;
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    const int length = static_cast<int>(digits.size());

    std::string out = autoSign ? Sign(n) : "";
    int k = 0;
    for (const Token& t : *section) {
        if (!t.placeholder) {
            out += t.literal;
            continue;
        }
        // Digits beyond the placeholders all go in at the first one: 1234 in "0-00" writes 1 and
        // 2, then the dash, then 34.
        if (k == 0 && length > placeholders)
            out += digits.substr(0, static_cast<size_t>(length - placeholders));
        const int fromRight = placeholders - 1 - k;
        if (fromRight < length) out += digits[static_cast<size_t>(length - 1 - fromRight)];
        ++k;
    }
    return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const Decimal n = ToDecimal(value);
    if (format.empty() || format == "G" || format == "g") return General(n);
    if (format.size() == 2 && (format[0] == 'F' || format[0] == 'f') && format[1] >= '0' && format[1] <= '9')
        return Fixed(n, format[1] - '0');
    std::vector<std::vector<Token>> sections;
    if (!ParseCustom(format, sections)) {
        Debug::LogError(fmt::format(
            "FormatNumber: format \"{}\" is not a whole-number format; shown in general form", format));
        return General(n);
    }
    return Custom(n, sections);
}

}  // namespace engine
