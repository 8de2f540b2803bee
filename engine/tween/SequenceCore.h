#pragma once
// A timeline of tweens and callbacks that plays as one tween.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(Ease::Linear) {}

    // Takes the tween over: from now on only this sequence drives it.
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(double at, std::function<void()> callback);
    // Where Join places the next piece: the start of the piece added last.
    double lastStart = 0.0;

    void Startup() override;
    void Render(double from, double to) override;
    void Rewind() override;
    void Release() override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<Tweener> tween;
        std::function<void()> callback;
        bool fired = false;   // this loop
        bool done = false;    // the tween's completion was reported this loop
        double local = -1.0;  // where the tween was last shown; -1 before the first time
    };

    void RenderLoop(int loop, double from, double to);
    // Moves the timeline; forward fires what it reaches, backward only shows values.
    void RenderTimeline(double from, double to);
    double Timeline(int loop, double position) const;
    void ResetPass();

    std::vector<Item> items_;
};

}  // namespace engine::detail
