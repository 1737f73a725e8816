#pragma once
// The home of the game's managers: the runtime's own context (engine/core/context.h). A manager
// is made there on its first Instance() and dies with it, newest first.
//
//   GameContext context;              // GameRuntime owns one; a test may make its own
//   GameData::Instance().data...      // answers from `context`
#include "engine/core/context.h"

using GameContext = engine::Context;
