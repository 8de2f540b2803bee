#pragma once
// Tweens of the presentation model's values: alpha of images, labels and canvas groups, an
// image's fill, a camera's field of view, a source's volume and pitch. Each dies with its target.
#include "engine/tween/Tween.h"

namespace engine {

class AudioSource;
class Camera;
class CanvasGroup;
class Graphic;
class Image;

namespace ModelTween {
TweenHandle Fade(Graphic& graphic, float alpha, float duration);
TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
TweenHandle Color(Graphic& graphic, const engine::Color& end, float duration);
TweenHandle FillAmount(Image& image, float fill, float duration);
TweenHandle FieldOfView(Camera& camera, float degrees, float duration);
TweenHandle Volume(AudioSource& source, float volume, float duration);
TweenHandle Pitch(AudioSource& source, float pitch, float duration);
}  // namespace ModelTween

}  // namespace engine
