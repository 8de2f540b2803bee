#include "engine/render/assets/SpriteRegistry.h"

#include <utility>

namespace engine {

void SpriteRegistry::Register(Painter painter) { pending_.push_back(std::move(painter)); }

void SpriteRegistry::RegisterPictures(Painter painter) { pictures_.push_back(std::move(painter)); }

void SpriteRegistry::EnablePictures() { picturesEnabled_ = true; }

const SpriteLibrary& SpriteRegistry::Library() {
    // A painter may register more; those run in this call too.
    for (;;) {
        std::vector<Painter> due;
        if (!pending_.empty())
            due.swap(pending_);
        else if (picturesEnabled_ && !pictures_.empty())
            due.swap(pictures_);
        else
            break;
        for (Painter& paint : due) paint(library_);
    }
    return library_;
}

}  // namespace engine
