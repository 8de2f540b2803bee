#pragma once
// A text label. Under a screen-space canvas it is part of the interface; anywhere else it is a
// label in the world, drawn at its Transform.
// The text may hold inline sprites, "<sprite index=N>" (N: a sprite of the label's sprite set),
// which the renderer draws as icons in the line.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// A stretch of plain text, or one inline sprite.
struct TextRun {
    std::string text;
    int spriteIndex = -1;  // >= 0 for a sprite; text is then empty

    bool operator==(const TextRun&) const = default;
};

enum class TextAlignment { Left, Center, Right };

class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::Center;
    // A rim of outlineColor, outlineWidth units wide, drawn behind the glyphs (none at width 0);
    // its alpha is multiplied by the label's.
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;

    std::vector<TextRun> Runs() const { return SplitRuns(text); }
    // Splits out "<sprite index=N>" (also "<sprite=N>", N optionally quoted); a tag that does
    // not parse stays as text.
    static std::vector<TextRun> SplitRuns(std::string_view text);
};

}  // namespace engine
