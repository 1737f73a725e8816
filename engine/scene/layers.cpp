/*
 * Maps layer names to indexes in one table of 32 slots that starts with five names and grows on
 * lookup.
 */
#include "engine/scene/layers.h"

#include <array>

namespace engine::layers {
namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int NameToLayer(std::string_view name) {
  auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  if (name.empty()) return -1;
  // New names start at 8, so the first gets index 8, and unnamed slots below, such as 3, are not
  // filled.
  for (int i = 8; i < 32; ++i) {
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  }
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[layer];
}

}  // namespace engine::layers
