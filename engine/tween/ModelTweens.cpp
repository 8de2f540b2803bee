/*
 * Builds tweens for model objects by handing Tween::To a getter, a setter and the object itself as
 * target. The closures hold a plain pointer, so binding the target is what ties the tween's life
 * to the object's.
 */
#include "engine/tween/ModelTweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ModelTween {

TweenHandle Fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return Tween::To(
        g, [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration);
}

TweenHandle Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* p = &group;
    return Tween::To(
        group, [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, duration);
}

// Drives all four channels, so it competes with Fade on the same graphic for alpha. The parameter
// type is qualified because the function's own name hides engine::Color here.
TweenHandle Color(Graphic& g, const engine::Color& end, float duration) {
    Graphic* p = &g;
    return Tween::To(
        g, [p] { return p->color; }, [p](const engine::Color& c) { p->color = c; }, end, duration);
}

// Goes through the image's accessors rather than a field, so each step runs whatever SetFillAmount
// does.
TweenHandle FillAmount(Image& image, float fill, float duration) {
    Image* p = &image;
    return Tween::To(
        image, [p] { return p->fillAmount(); }, [p](float f) { p->SetFillAmount(f); }, fill, duration);
}

TweenHandle FieldOfView(Camera& camera, float degrees, float duration) {
    Camera* p = &camera;
    return Tween::To(
        camera, [p] { return p->fieldOfView; }, [p](float f) { p->fieldOfView = f; }, degrees, duration);
}

TweenHandle Volume(AudioSource& source, float volume, float duration) {
    AudioSource* p = &source;
    return Tween::To(
        source, [p] { return p->volume; }, [p](float v) { p->volume = v; }, volume, duration);
}

TweenHandle Pitch(AudioSource& source, float pitch, float duration) {
    AudioSource* p = &source;
    return Tween::To(
        source, [p] { return p->pitch; }, [p](float v) { p->pitch = v; }, pitch, duration);
}

}  // namespace engine::ModelTween
