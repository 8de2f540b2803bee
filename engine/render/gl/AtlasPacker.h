#pragma once
// Places pictures on a square page in shelves: rows as tall as their tallest picture, filled
// left to right. Each picture gets a margin all round and starts on a multiple of kAlign texels,
// so that the page's smaller mip levels never mix it with its neighbours.
#include <optional>

namespace engine {

class AtlasPacker {
public:
    static constexpr int kMargin = 8;
    static constexpr int kAlign = 16;

    struct Place {
        int x = 0, y = 0;  // the picture's own top-left texel, inside its margin
    };

    explicit AtlasPacker(int size) : size_(size) {}
    int size() const { return size_; }
    // Where a w x h picture goes; none once the page has no room for it.
    std::optional<Place> Add(int w, int h);

private:
    int size_;
    int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
};

}  // namespace engine
