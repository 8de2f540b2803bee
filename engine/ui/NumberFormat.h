#pragma once
// Numbers as the labels show them, written with the usual numeric format strings:
//   FormatNumber(v)             the general form: at most 7 significant digits, no grouping,
//                               scientific ("1.234568E+07") below 1E-04 or from 1E+07 on
//   FormatNumber(v, "F0")       whole number, halves rounded away from zero ("F1" to "F9" keep
//                               that many decimals)
//   FormatNumber(v, "#")        whole number, nothing at all for a value that rounds to 0
//   FormatNumber(v, "+#;-#;0")  "+3", "-3", "0" for exactly 0, the sign alone for 0.3 or -0.3
//   FormatNumber(v, "+0;-#")    "+3", "+0" for 0 and for 0.3, "-3", "-" for -0.3
//
// Any other text is a whole-number custom format: '0' is a digit that always shows, '#' one that
// shows only when significant, "\c" and quoted text are literal, everything else is literal
// text, and up to three sections separated by ';' apply to positive, negative and zero values.
// Rules where the platforms disagree, chosen so that the examples above hold:
// - the section is chosen by the value before rounding: 0.3 uses the positive section even
//   though it shows no digits, and an empty negative or zero section falls back to the first;
// - a negative value formatted by the first section gets a leading '-' only when it does not
//   round to 0 ("F0" and "#" never show "-0");
// - values are taken to 15 significant digits before rounding, as doubles are formatted;
// - NaN and infinities read "NaN", "Infinity" and "-Infinity" in every format.
#include <string>
#include <string_view>

namespace engine {

std::string FormatNumber(double value, std::string_view format = {});

}  // namespace engine
