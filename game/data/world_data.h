#pragma once
// The worlds of the level cycle: ten levels each (the last takes the cycle's tail), with their
// names, the set piece the level generator gives them, and their look. Read from
// Assets/MyGame/Worlds/Worlds.json, which the level generator and the content generator read too.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/core/singleton.h"

/// The sky, fog and sun a world is seen under.
struct WorldAtmosphere {
  glm::vec3 skyTop{0.3f, 0.55f, 0.92f};
  glm::vec3 skyHorizon{0.9f, 0.93f, 0.98f};
  glm::vec3 skyBottom{0.76f, 0.83f, 0.92f};
  glm::vec3 sunDisc{-0.35f, 0.6f, 0.7f};  // where the sky draws the sun
  glm::vec3 fogColor{0.9f, 0.93f, 0.98f};
  float fogStart = 45.0f;
  float fogEnd = 240.0f;
  glm::vec3 sunColor{1.0f, 0.96f, 0.9f};
  glm::vec3 towardsSun{0.3f, 0.85f, -0.43f};  // unit; the light travels the other way
  float sunIntensity = 0.68f;
  glm::vec3 ambient{0.46f, 0.47f, 0.56f};

  /// `a` at t = 0, `b` at t = 1.
  static WorldAtmosphere Blend(const WorldAtmosphere& a, const WorldAtmosphere& b, float t);
};

struct WorldInfo {
  std::string key;
  std::string nameZh;
  std::string nameEn;
  int firstLevel = 1;
  int lastLevel = 1;
  std::string signature;
  /// Role name -> colour (ground, landing, hinge, savePad, ...).
  std::map<std::string, glm::vec3> palette;
  std::string groundTexture;
  WorldAtmosphere atmosphere;
};

/// The worlds in the file's order. Throws std::runtime_error naming the field at fault.
std::vector<WorldInfo> ParseWorlds(const nlohmann::json& json);

class WorldMgr : public Singleton<WorldMgr> {
 public:
  static constexpr const char* kWorldsKey = "Assets/MyGame/Worlds/Worlds.json";

  /// The worlds, read from the active scene's asset store on first use; none when the file is
  /// missing or unreadable (the levels then keep their plain materials and the boot's sky).
  const std::vector<WorldInfo>& Worlds();
  /// The world of a level, its id folded by the level cycle; null when no world holds it.
  const WorldInfo* WorldOf(int levelId);
  /// The level of the cycle an id plays: 1 .. cycle - 1.
  static int CycleLevel(int levelId);

  /// Replaces the list (tests, or data made elsewhere).
  void SetWorlds(std::vector<WorldInfo> worlds);

 private:
  friend class Singleton<WorldMgr>;
  WorldMgr() = default;
  bool loaded_ = false;
  std::vector<WorldInfo> worlds_;
};
