#pragma once
// The protocol's interface commands on the scene's objects (NAME: a name or a path):
//   {"cmd":"click","object":NAME}  ->  {"ok":true}, after the button's down, up and click
//       listeners ran as for a tap; ok false with the reason when the object is missing or
//       inactive, has no enabled Button, is not interactable, or sits under a canvas group that
//       is not interactable or lets the pointer through. No touch reaches the game.
//   {"cmd":"text","object":NAME}   ->  {"ok":true,"text":S,"color":[r,g,b,a],"scale":[x,y,z]}
//   {"cmd":"image","object":NAME}  ->  {"ok":true,"fillAmount":F,"color":[r,g,b,a],"sprite":S,"enabled":B}
//   {"cmd":"group","object":NAME}  ->  {"ok":true,"alpha":A,"interactable":B,"blocksRaycasts":B}
// text and image answer for the component on the object even while it is inactive; scale is the
// object's local scale and group reports the object's own canvas group.
namespace engine {

class Protocol;
class Scene;

void RegisterUiCommands(Protocol& protocol, Scene& scene);

}  // namespace engine
