#include "game/runner/PlayerController.h"
