#include "game/assets/CarPictures.h"

#include "engine/render/assets/SpriteLibrary.h"
#include "engine/render/assets/SpriteRegistry.h"
#include "game/assets/GameModelLibrary.h"
#include "game/assets/GameModels.h"

namespace game {

void AddCarPictures(const GameModelLibrary& models, engine::SpriteLibrary& sprites,
                    const engine::PictureSettings& settings) {
    for (const std::string& car : models.CarNames())
        sprites.Add(engine::Sprite{
            "car_" + car, engine::RenderPicture(models.FlattenCar(car), settings, &sprites), {0, 0, 0, 0}});
}

void RegisterCarPictures(engine::SpriteRegistry& registry) {
    registry.RegisterPictures([](engine::SpriteLibrary& sprites) { AddCarPictures(GameModels(), sprites); });
}

}  // namespace game
