#pragma once
// The protocol's look at the interface as a whole, for checks of what a player sees:
//   {"cmd":"layout"}  ->  {"ok":true,"screen":[W,H],"elements":[...]}
// One element per graphic drawn on a screen-space canvas, in draw order (later over earlier):
//   name     the object's path from its canvas ("Canvas/EndPanel/EndText")
//   kind     "text" or "image";  text: the label's text;  sprite: the image's sprite
//   rect     [x, y, width, height], screen pixels, origin bottom left: the rectangle as drawn
//   ink      texts only: the rectangle the glyphs cover, as the renderer lays them out
//   alpha    as drawn, canvas groups included
//   screen   the nearest ScreenTag's screen at or above it ("" when none)
//   control  the path of the control (button, slider, drop-down) it belongs to, or null;
//            isControl: it is that control's own graphic; controlKind: "button", "dropdown",
//            "slider" or "other"
//   opaque   an image of a plain colour or panel at full alpha: nothing behind it shows
//   occluded an opaque image drawn later covers its rectangle (ink for a text)
// Graphics that draw nothing (inactive, disabled, alpha 0, scaled to nothing, empty text) are
// left out.
namespace engine {

class Protocol;
class Scene;

void RegisterLayoutCommand(Protocol& protocol, Scene& scene);

}  // namespace engine
