#include "game/assets/GameModels.h"

#include <memory>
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

// A library read before the process's was, with the folder it was read from.
struct Offered {
    std::string folder;
    std::unique_ptr<GameModelLibrary> models;
};
Offered& TheOffer() {
    static Offered offer;
    return offer;
}
bool read = false;
}  // namespace

void SetGameModelsFolder(std::string folder) { Folder() = std::move(folder); }

void OfferGameModels(std::string folder, GameModelLibrary models) {
    if (read) return;
    TheOffer() = {std::move(folder), std::make_unique<GameModelLibrary>(std::move(models))};
}

const GameModelLibrary& GameModels() {
    static const GameModelLibrary library = [] {
        read = true;
        Offered offer = std::move(TheOffer());
        if (offer.models && offer.folder == Folder()) return std::move(*offer.models);
        GameModelLibrary models;
        models.LoadFile(Folder() + "/models.json");
        return models;
    }();
    return library;
}

}  // namespace game
