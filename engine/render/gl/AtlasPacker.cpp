/*
 * Fills the page row by row and never goes back: once a picture is too wide for the rest of a row,
 * that row is closed and its gap stays empty.
 */
#include "engine/render/gl/AtlasPacker.h"

namespace engine {
namespace {

int Aligned(int n) { return (n + AtlasPacker::kAlign - 1) / AtlasPacker::kAlign * AtlasPacker::kAlign; }

}  // namespace

std::optional<AtlasPacker::Place> AtlasPacker::Add(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    // A 20 x 50 picture takes a 48 x 80 cell: 36 and 66 with both margins, rounded up to multiples
    // of 16.
    const int cellW = Aligned(w + 2 * kMargin), cellH = Aligned(h + 2 * kMargin);
    if (cellW > size_) return std::nullopt;
    if (cursorX_ + cellW > size_) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + cellH > size_) return std::nullopt;
    const Place place{cursorX_ + kMargin, shelfY_ + kMargin};
    cursorX_ += cellW;
    if (cellH > shelfHeight_) shelfHeight_ = cellH;
    return place;
}

}  // namespace engine
