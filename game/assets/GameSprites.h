#pragma once
// The game's interface sprites and small textures, drawn from shapes at start-up with the
// engine's canvas and addressed by name: the names that content (tuning icons, upgrade icons),
// the scene and materials (texture properties) use.
//
// Sprites are white or light where they are meant to be tinted (white, circle, star,
// rounded_panel, the gate's bucket paint and window glass) and in their own colours otherwise.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SpriteLibrary;
class SpriteRegistry;
}  // namespace engine

namespace game::GameSprites {

// Part icons, one per tune kind, as the tuning catalogue names them.
inline constexpr std::string_view kIconExhaust = "icon_exhaust";
inline constexpr std::string_view kIconSpoiler = "icon_spoiler";
inline constexpr std::string_view kIconColor = "icon_color";
inline constexpr std::string_view kIconRim = "icon_rim";
inline constexpr std::string_view kIconWindow = "icon_window";
inline constexpr std::string_view kIconEngine = "icon_engine";
inline constexpr std::string_view kIconRearLights = "icon_rearlights";
inline constexpr std::string_view kIconFrontLights = "icon_frontlights";
inline constexpr std::string_view kIconCoating = "icon_coating";
// Upgrade icons, as the economy content names them.
inline constexpr std::string_view kIconIncome = "icon_income";
inline constexpr std::string_view kIconTopSpeed = "icon_topspeed";
inline constexpr std::string_view kIconHandling = "icon_handling";
inline constexpr std::string_view kIconAcceleration = "icon_acceleration";
// The power icon of power texts (inline sprite 0).
inline constexpr std::string_view kPower = "icon_power";
inline constexpr std::string_view kSwipeHand = "swipe_hand";
// Rounded buttons, nine-sliced.
inline constexpr std::string_view kButtonBlue = "button_blue";
inline constexpr std::string_view kButtonGray = "button_gray";
// White rounded rectangle for tinted panels (gate backgrounds, bars), nine-sliced.
inline constexpr std::string_view kRoundedPanel = "rounded_panel";
// The race intro's chequered flags, the pole at the left or the right edge.
inline constexpr std::string_view kFlagPoleLeft = "flag_pole_left";
inline constexpr std::string_view kFlagPoleRight = "flag_pole_right";
// Price tags: pay with money, pay by watching an advert.
inline constexpr std::string_view kMoney = "icon_money";
inline constexpr std::string_view kVideo = "icon_video";
// Plain shapes for tinting; "white" is also the plain texture of solid paint.
inline constexpr std::string_view kWhite = "white";
inline constexpr std::string_view kCircle = "circle";
inline constexpr std::string_view kStar = "star";
// The rating prompt's stars, chosen and not.
inline constexpr std::string_view kStarLit = "star_lit";
inline constexpr std::string_view kStarUnlit = "star_unlit";
// The colour gate's paint bucket (bucket_paint is the tinted paint) and the window gate's
// window (window_glass is the tinted glass): draw the tinted part over the other.
inline constexpr std::string_view kBucket = "bucket";
inline constexpr std::string_view kBucketPaint = "bucket_paint";
inline constexpr std::string_view kWindowFrame = "window_frame";
inline constexpr std::string_view kWindowGlass = "window_glass";
// Small interface symbols.
inline constexpr std::string_view kCrown = "crown";
inline constexpr std::string_view kLock = "lock";
inline constexpr std::string_view kArrow = "arrow";  // points right; mirror for left
inline constexpr std::string_view kSoundOn = "sound_on";
inline constexpr std::string_view kSoundOff = "sound_off";
inline constexpr std::string_view kVibrationOn = "vibration_on";
inline constexpr std::string_view kVibrationOff = "vibration_off";
inline constexpr std::string_view kSettings = "settings";
inline constexpr std::string_view kGarage = "garage";
// Body coatings "coating_0" to "coating_9" (tileable, 256 x 256), and the city textures
// "facade_day", "facade_sunset", "facade_night" (tileable windows) and "asphalt".
inline constexpr int kCoatingCount = 10;
std::string CoatingName(int index);

// The labels' inline sprite set: the power icon at 0.
inline constexpr int kPowerInlineIndex = 0;

// Draws every sprite into the library and names the labels' inline sprites.
void Draw(engine::SpriteLibrary& sprites);
// Hands the sprites to a scene's renderer; each is drawn when it first looks it up. Those named
// in firstFrame are drawn at their first lookup even while the host spreads painting over frames.
void Register(engine::SpriteRegistry& registry, const std::vector<std::string_view>& firstFrame = {});

}  // namespace game::GameSprites
