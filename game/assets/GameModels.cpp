#include "game/assets/GameModels.h"

#include <utility>

namespace game {

namespace {
std::string& Folder() {
#ifdef GEARGATE_DEFAULT_CONTENT_DIR
    static std::string folder = GEARGATE_DEFAULT_CONTENT_DIR;
#else
    static std::string folder = "content";
#endif
    return folder;
}
}  // namespace

void SetGameModelsFolder(std::string folder) { Folder() = std::move(folder); }

const GameModelLibrary& GameModels() {
    static const GameModelLibrary library = [] {
        GameModelLibrary models;
        models.LoadFile(Folder() + "/models.json");
        return models;
    }();
    return library;
}

}  // namespace game
