#pragma once
// How the protocol's answers write a float: the shortest decimal that reads back as the same
// float, so that 0.1f answers 0.1 rather than 0.10000000149011612; null for NaN and infinities.
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

inline nlohmann::ordered_json AnswerFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

}  // namespace engine
