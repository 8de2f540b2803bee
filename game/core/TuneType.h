#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// The part kind a gate fits; the values are stored in level records, so they never change.
enum class TuneType : int32_t {
    Exhaust = 0,
    Spoiler = 1,
    Color = 2,
    Rim = 3,
    Window = 4,
    Engine = 5,
    RearLights = 6,
    FrontLights = 7,
    Coating = 8,
};

inline constexpr int kTuneTypeCount = 9;

// The enumerator's name ("Exhaust"), as content and the protocol spell it; "" for a value
// outside the enumeration.
constexpr std::string_view TuneTypeName(TuneType type) {
    switch (type) {
        case TuneType::Exhaust:
            return "Exhaust";
        case TuneType::Spoiler:
            return "Spoiler";
        case TuneType::Color:
            return "Color";
        case TuneType::Rim:
            return "Rim";
        case TuneType::Window:
            return "Window";
        case TuneType::Engine:
            return "Engine";
        case TuneType::RearLights:
            return "RearLights";
        case TuneType::FrontLights:
            return "FrontLights";
        case TuneType::Coating:
            return "Coating";
    }
    return "";
}

}  // namespace game
