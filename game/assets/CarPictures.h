#pragma once
// The car pictures of the unlock bar and the car offer: "car_<model>" sprites drawn on the CPU
// from the cars of the model library, once per scene that draws.
#include "engine/render/assets/ModelPicture.h"

namespace engine {
class SpriteLibrary;
class SpriteRegistry;
}  // namespace engine

namespace game {

class GameModelLibrary;

// Adds "car_<name>" to the sprites for every car of the library (the sprites already there
// texture the pictures).
void AddCarPictures(const GameModelLibrary& models, engine::SpriteLibrary& sprites,
                    const engine::PictureSettings& settings = {});
// Hands the pictures of GameModels() to a scene's renderer; drawn only where the host asks for
// pictures.
void RegisterCarPictures(engine::SpriteRegistry& registry);

}  // namespace game
