// The wiring of a level's direct children by name.
#include "game/flow/level_data.h"

void LevelData::LinkByName(engine::GameObject&) {}
