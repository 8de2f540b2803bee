/*
 * Plays a list of tweens and callbacks along one timeline. Insert and InsertCallback fill the list
 * before the start, Startup sorts it, and Render then turns elapsed time into loops, each loop
 * into a stretch of eased timeline, and each stretch into calls on the items. Each item remembers
 * what it last showed and reported, which keeps repeated renders from firing twice. User callbacks
 * run in the middle of this, so the walk checks for a kill or a new generation after them.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cassert>

namespace engine::detail {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    auto leaf = std::dynamic_pointer_cast<Tweener>(tween);
    assert(leaf && "a sequence holds tweens, not other sequences: append the pieces instead");
    assert(!leaf->started && !leaf->nested && !leaf->killed &&
           "add a tween to a sequence in the frame it was created, before it runs");
    assert(!leaf->Endless() && "a tween without end cannot sit in a sequence: loop the sequence instead");
    assert(!started && "a sequence cannot change once it has started");
    // Where asserts are compiled out, an unusable tween is dropped here and the sequence stays as
    // it was.
    if (!leaf || leaf->nested || leaf->killed || leaf->Endless()) return;
    leaf->nested = true;
    leaf->playing = false;
    Item item;
    // The tween's own delay becomes part of its place: at 1.0 with a delay of 0.5 and a full
    // duration of 2.0 it starts at 1.5, and the sequence lasts at least 3.5.
    item.start = at + leaf->delay;
    item.tween = leaf;
    duration = std::max(duration, static_cast<float>(item.start + leaf->FullDuration()));
    items_.push_back(std::move(item));
}

// Unlike Insert, this leaves duration alone.
void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    assert(!started && "a sequence cannot change once it has started");
    Item item;
    item.start = at;
    item.callback = std::move(callback);
    items_.push_back(std::move(item));
}

void SequenceCore::Startup() {
    // The forward walk stops at the first item not yet reached, so it needs this order. A stable
    // sort keeps items with equal starts in the order they were added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

// Needs a duration above zero, which Render checks first. With a duration of 2, position 0.5 in an
// odd yoyo loop is 0.25, mirrored to 0.75, so 1.5 before easing. The clamp flattens eases that
// overshoot, since there is nothing beyond the ends to show.
double SequenceCore::Timeline(int loop, double position) const {
    const double d = duration;
    double f = position / d;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) f = 1.0 - f;
    if (ease != Ease::Linear) f = Easing::Evaluate(ease, static_cast<float>(f));
    return d * std::clamp(f, 0.0, 1.0);
}

void SequenceCore::Render(double from, double to) {
    if (duration <= 0.0f) {
        RenderTimeline(0.0, 0.0);
        return;
    }
    int fromLoop = 0, toLoop = 0;
    double fromPos = 0.0, toPos = 0.0;
    Split(from, fromLoop, fromPos);
    Split(to, toLoop, toPos);
    if (to < from || fromLoop == toLoop) {
        RenderLoop(toLoop, fromPos, toPos);
        return;
    }
    const unsigned gen = generation;
    RenderLoop(fromLoop, fromPos, duration);
    // After a long stall only the last loops are played out; an even skip keeps the yoyo direction.
    int skip = std::max(0, toLoop - 2 - (fromLoop + 1));
    skip -= skip % 2;
    for (int loop = fromLoop + 1 + skip; loop <= toLoop; ++loop) {
        if (killed || generation != gen) return;
        // A restarting loop puts the values back before it plays. Otherwise the flags are cleared
        // only on even loops, where a yoyo runs forward again and may fire its callbacks anew.
        if (loopType == LoopType::Restart) {
            Rewind();
        } else if (loop % 2 == 0) {
            ResetPass();
        }
        RenderLoop(loop, 0.0, loop == toLoop ? toPos : duration);
    }
}

void SequenceCore::RenderLoop(int loop, double from, double to) {
    RenderTimeline(Timeline(loop, from), Timeline(loop, to));
}

void SequenceCore::RenderTimeline(double from, double to) {
    const unsigned gen = generation;
    auto interrupted = [&] { return killed || generation != gen; };
    if (to >= from) {
        // Index loop: items do not change once started, but callbacks may reach in.
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            // The tolerance absorbs rounding: duration is a float while starts are doubles, so 0.7
            // is stored slightly low and a callback at 0.7 would be missed.
            if (to + kTimeEpsilon < item.start) break;
            if (item.callback) {
                // An ease such as OutBounce moves the timeline back and forth within one loop; the
                // flag still limits the callback to one call.
                if (item.fired) continue;
                item.fired = true;
                Call(item.callback);
                if (interrupted()) return;
                continue;
            }
            Tweener& t = *item.tween;
            if (t.TargetGone()) continue;
            const double full = t.FullDuration();
            const double local = std::clamp(to - item.start, 0.0, full);
            // Startup waits until the timeline gets here, so the tween can read a start value that
            // earlier items have already changed.
            if (!t.started) {
                t.started = true;
                t.Startup();
                Call(t.onStart);
                if (interrupted()) return;
            }
            // Clamping gives a tween that was jumped over its final value, and this test then
            // leaves it alone. The initial -1 makes the first show happen even at local time 0.
            if (local != item.local) {
                item.local = local;
                t.ApplyAt(local);
                Call(t.onUpdate);
                if (interrupted()) return;
            }
            if (!item.done && local + kTimeEpsilon >= full) {
                item.done = true;
                Call(t.onComplete);
                if (interrupted()) return;
            }
        }
        return;
    }
    // Backward: later pieces first, so that the earliest one leaves its value.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        // Callbacks are passed over, and so are tweens that never started, which have no start
        // value to return to.
        if (!item.tween || !item.tween->started || item.tween->TargetGone()) continue;
        const double local = std::clamp(to - item.start, 0.0, item.tween->FullDuration());
        if (local == item.local) continue;
        item.local = local;
        item.tween->ApplyAt(local);
        Call(item.tween->onUpdate);
        if (interrupted()) return;
    }
}

// Goes backward like the reverse walk: with x moving 0 to 5 and then 5 to 9, it shows 5 first and
// 0 last. No user callback runs, so no interruption check is needed. The tweens stay started and
// keep the start values they first read.
void SequenceCore::Rewind() {
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.tween && item.tween->started && !item.tween->TargetGone() && item.local != 0.0) {
            item.local = 0.0;
            item.tween->ApplyAt(0.0);
        }
    }
    ResetPass();
}

void SequenceCore::ResetPass() {
    for (Item& item : items_) {
        item.fired = false;
        item.done = false;
    }
}

// Drops the closures along with the items, so whatever they captured is let go even if a handle
// still holds the sequence.
void SequenceCore::Release() {
    for (Item& item : items_) {
        item.callback = nullptr;
        if (item.tween) item.tween->Release();
    }
    items_.clear();
    TweenCore::Release();
}

}  // namespace engine::detail
