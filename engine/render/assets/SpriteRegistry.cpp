/*
 * Paints sprites on demand or one at a time and stores them in the library. A registered painter
 * waits in named_ until it runs, while the queues hold only names in painting order. Lookups and
 * PaintNext first run the general painters, which may register more.
 */
#include "engine/render/assets/SpriteRegistry.h"

#include <algorithm>
#include <utility>

namespace engine {

void SpriteRegistry::Register(Painter painter) { first_.push_back(std::move(painter)); }

void SpriteRegistry::Register(std::string name, SpritePainter painter, WhenDeferred when) {
    // Only a new name is queued; registering a waiting name again swaps its painter and keeps its
    // place.
    if (named_.insert_or_assign(name, Named{std::move(painter), when, false}).second)
        sprites_.names.push_back(std::move(name));
}

void SpriteRegistry::RegisterPicture(std::string name, SpritePainter painter) {
    if (named_.insert_or_assign(name, Named{std::move(painter), WhenDeferred::Later, true}).second)
        pictures_.names.push_back(std::move(name));
}

void SpriteRegistry::EnablePictures() { picturesEnabled_ = true; }

void SpriteRegistry::SetDeferred(bool deferred) { deferred_ = deferred; }

void SpriteRegistry::RunFirst() {
    // A painter may register more; those run in this call too.
    while (!first_.empty()) {
        // Swapped out before running, since a painter that registers another would otherwise grow
        // the vector being walked.
        std::vector<Painter> due;
        due.swap(first_);
        for (Painter& paint : due) paint(library_);
    }
}

void SpriteRegistry::Paint(NamedMap::iterator it) {
    // Out of the map before it runs: a painter that looks itself up finds no painter due.
    SpritePainter paint = std::move(it->second.paint);
    std::string name = it->first;
    named_.erase(it);
    Sprite sprite = paint(library_);
    sprite.name = std::move(name);
    library_.Add(std::move(sprite));
}

bool SpriteRegistry::PaintFirstOf(Queue& queue) {
    while (queue.next < queue.names.size()) {
        // The index advances before painting, so a nested call moves on to the next name. Names
        // already painted through Find are no longer in named_ and are skipped.
        auto it = named_.find(queue.names[queue.next++]);
        if (it != named_.end()) {
            Paint(it);
            return true;
        }
    }
    queue = {};
    return false;
}

const SpriteLibrary& SpriteRegistry::Library() {
    while (PaintNext()) {
    }
    return library_;
}

const Sprite* SpriteRegistry::Find(std::string_view name) {
    RunFirst();
    auto it = named_.find(name);
    if (it == named_.end()) return library_.Find(name);
    const Named& due = it->second;
    if (due.picture) {
        if (!picturesEnabled_ || deferred_) return nullptr;
        while (PaintFirstOf(sprites_)) {
        }
        // Looked up again because the painters just run may have painted this picture or changed
        // the map, leaving the old iterator stale.
        it = named_.find(name);
    } else if (deferred_ && due.when == WhenDeferred::Later) {
        std::vector<std::string>& names = lookedUp_.names;
        // Queued once among the names still ahead, so that PaintNext takes it before the other
        // sprites.
        if (std::find(names.begin() + static_cast<std::ptrdiff_t>(lookedUp_.next), names.end(), name) ==
            names.end())
            names.emplace_back(name);
        return nullptr;
    }
    if (it != named_.end()) Paint(it);
    return library_.Find(name);
}

bool SpriteRegistry::Waiting(std::string_view name) const { return named_.count(name) > 0; }

std::string_view SpriteRegistry::InlineSprite(int index) {
    RunFirst();
    return library_.InlineSprite(index);
}

bool SpriteRegistry::PaintNext() {
    RunFirst();
    // Paints at most one named sprite a call, pictures last; false means nothing is left that may
    // be painted now.
    if (PaintFirstOf(lookedUp_) || PaintFirstOf(sprites_)) return true;
    return picturesEnabled_ && PaintFirstOf(pictures_);
}

}  // namespace engine
