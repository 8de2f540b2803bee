#pragma once
// The game's models, read from models.json once per process when first used: what the scene's
// prefabs build and the content check names. The set-up names the host's content folder first;
// code that runs without a set-up (tests, benchmarks) reads the build's own content folder.
#include <string>

#include "game/assets/GameModelLibrary.h"

namespace game {

// Has no effect once the models have been read.
void SetGameModelsFolder(std::string folder);
// The models of a folder's models.json, null when it cannot be read or holds faults (the console
// says why). Read again only when the file has changed since the last call; GameModels() takes
// these over when it reads that folder. Valid until the next call or the first GameModels().
const GameModelLibrary* GameModelsIn(const std::string& folder);
const GameModelLibrary& GameModels();

}  // namespace game
