#pragma once
// The game's models, read from models.json once per process when first used: what the scene's
// prefabs build and the content check names. The set-up names the host's content folder first;
// code that runs without a set-up (tests, benchmarks) reads the build's own content folder.
#include <string>

#include "game/assets/GameModelLibrary.h"

namespace game {

// Has no effect once the models have been read.
void SetGameModelsFolder(std::string folder);
// Models already read from a folder's models.json (the content check reads them first): used in
// place of reading the file again if that is the folder GameModels() reads. Has no effect once
// the models have been read; a later offer replaces an earlier one.
void OfferGameModels(std::string folder, GameModelLibrary models);
const GameModelLibrary& GameModels();

}  // namespace game
