#pragma once
// The interface reads colours like every other asset.
#include "engine/math/color.h"

namespace engine::ui {

using engine::ParseHexColor;

}  // namespace engine::ui
