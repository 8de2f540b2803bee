#pragma once
// An RGBA image made on the CPU at start-up: sprites, textures, the font atlas.
//
// Four bytes a texel (r, g, b, a), rows from the top of the picture down, straight (not
// premultiplied) alpha. Uploading the rows in order makes texture coordinate (0, 0) the top-left
// corner. Fully transparent texels carry the colour of the drawn texels next to them, so that
// linear filtering shows no dark fringe at the edges.
#include <cstdint>
#include <vector>

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    Bitmap() = default;
    Bitmap(int w, int h)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    // The texel's four bytes; x and y must lie inside the image.
    uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

}  // namespace engine
