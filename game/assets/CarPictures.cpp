/*
 * Paints each car of a model library as a "car_" sprite, either at once into a sprite library or
 * through painters handed to a registry.
 */
#include "game/assets/CarPictures.h"

#include "engine/render/assets/SpriteLibrary.h"
#include "engine/render/assets/SpriteRegistry.h"
#include "game/assets/GameModelLibrary.h"
#include "game/assets/GameModels.h"

namespace game {

namespace {
std::string PictureName(const std::string& car) { return "car_" + car; }
}  // namespace

void AddCarPictures(const GameModelLibrary& models, engine::SpriteLibrary& sprites,
                    const engine::PictureSettings& settings) {
    // Each picture is finished before Add runs, so the sprites do not change while the renderer
    // reads them.
    for (const std::string& car : models.CarNames())
        sprites.Add(engine::Sprite{PictureName(car),
                                   engine::RenderPicture(models.FlattenCar(car), settings, &sprites),
                                   {0, 0, 0, 0}});
}

void RegisterCarPictures(engine::SpriteRegistry& registry) {
    // One painter a car, so that a host spreading the painting over frames paints one a frame.
    for (const std::string& car : GameModels().CarNames())
        registry.RegisterPicture(PictureName(car), [car](const engine::SpriteLibrary& sprites) {
            // The painter holds its own copy of the car's name and asks GameModels() again when it
            // runs, so it outlives this loop.
            return engine::Sprite{{}, engine::RenderPicture(GameModels().FlattenCar(car), {}, &sprites), {}};
        });
}

}  // namespace game
