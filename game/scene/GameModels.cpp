/*
 * Loads the model library from models.json in the content directory on the first call and returns
 * that same read-only object afterwards.
 */
#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/render/assets/ModelLibrary.h"
#include "game/scene/GameScene.h"

namespace game {

const engine::ModelLibrary& GameModels() {
    static const engine::ModelLibrary library = [] {
        engine::ModelLibrary models;
        models.LoadFile(engine::ContentDir() + "/models.json");
        return models;
    }();
    return library;
}

}  // namespace game
