#include "app/check_assets.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "game/core/game_loader.h"
#include "game/data/gift_mgr.h"
#include "game/data/level_life_mgr.h"
#include "game/data/shop_mgr.h"
#include "game/data/treasure_mgr.h"
#include "game/flow/game_flow_mgr.h"
#include "game/runtime/game_runtime.h"
#include "game/services/sound_manager.h"
#include "game/ui/game_main.h"

namespace fs = std::filesystem;

namespace {

using Inspect = std::function<void(engine::GameObject&)>;

// Far above the shipped levels (at most 9 each) and below what a frame can step: a probe level
// of 4,000 bodies took 54 ms a frame, about 13.5 us each, so the three levels alive at once at
// this bound cost some 8 ms, half a frame at 60 Hz.
constexpr std::size_t kMaxRigidbodiesPerLevel = 200;

class AssetCheck {
 public:
  explicit AssetCheck(GameRuntime& runtime)
      : runtime_(runtime), holder_(runtime.scene().CreateObject("AssetCheck")) {
    holder_.SetActive(false);  // what is built under it is never woken
  }

  // Runs `step`; a throw is a fault, named by `key` unless the error names it already.
  void Check(const std::string& key, const std::function<void()>& step) {
    ++checked_;
    try {
      step();
    } catch (const std::exception& e) {
      std::string what = e.what();
      // For key a.prefab, "bad mesh" prints as "a.prefab: bad mesh", while an error that already
      // has a.prefab in it prints unchanged.
      Fault(what.find(key) == std::string::npos ? key + ": " + what : what);
    }
  }
  // Adds no check of its own: a level lacking both markers is one check and two faults.
  void Fault(const std::string& line) {
    std::printf("%s\n", line.c_str());
    ++faults_;
  }

  void Prefab(const std::string& key, const Inspect& inspect = {}) {
    Check(key, [&] {
      auto prefab = runtime_.assets().Load<engine::Prefab>(key);
      engine::GameObject& made = engine::Instantiate(runtime_.scene(), *prefab, &holder_);
      if (inspect) inspect(made);
      runtime_.scene().DestroyImmediate(made);
    });
  }

  template <class Mgr>
  void Table() {
    ++checked_;
    Mgr& mgr = Mgr::instance();
    if (mgr.loadError()) Fault(mgr.loadError()->what());
    for (const TableLoadError& skipped : mgr.skippedRows()) Fault(skipped.what());
  }

  int checked() const { return checked_; }
  int faults() const { return faults_; }

 private:
  GameRuntime& runtime_;
  engine::GameObject& holder_;
  int checked_ = 0;
  int faults_ = 0;
};

void InspectLevel(AssetCheck& check, const std::string& key, engine::GameObject& root) {
  for (const char* marker : {"Dummy Start", "Dummy Finish"})
    if (!root.FindChild(marker)) check.Fault(fmt::format("{}: no child \"{}\"", key, marker));
  std::vector<engine::Rigidbody*> bodies;
  root.GetComponentsInChildren<engine::Rigidbody>(bodies, true);
  if (bodies.size() > kMaxRigidbodiesPerLevel)
    check.Fault(fmt::format("{}: {} rigid bodies, more than the {} a level may have", key, bodies.size(),
                            kMaxRigidbodiesPerLevel));
}

}  // namespace

int CheckAssets(const fs::path& assetsRoot) {
  // The output is one line per fault; what the loaders log on the way would say some twice.
  engine::SetLogToStdout(false);
  GameRuntimeConfig config;
  config.assetsRoot = assetsRoot;
  GameRuntime runtime(config);
  AssetCheck check(runtime);

  check.Table<giftMgr>();
  check.Table<LevelLifeMgr>();
  check.Table<treasureMgr>();
  check.Table<ShopMgr>();

  // What the boot and the chain load by name first: a missing one is a fault.
  std::map<std::string, Inspect> prefabs;
  std::set<std::string> materials{GameFlowMgr::kSkyboxKey}, sounds;
  prefabs[AppOptions().scene];
  for (const std::string& key : GameMain::PageKeys()) prefabs[key];
  for (const char* name : GameLoader::kActorNames) prefabs[GameLoader::ActorKey(name)];
  for (const SoundManager::ClipSlot& slot : SoundManager::Clips())
    sounds.insert(GameLoader::SoundKey(slot.name));
  for (int level = 1; level <= GameLoader::kLevelCycle; ++level) {
    const std::string key = GameLoader::LevelKey(level);
    prefabs[key] = [&check, key](engine::GameObject& root) { InspectLevel(check, key, root); };
  }
  if (ShopMgr::instance().isInit())
    for (const auto& entry : ShopMgr::instance().idDataDic)
      if (const auto* row = dynamic_cast<const ShopBean*>(entry.row.get()))
        prefabs[GameLoader::BallKey(row->Path())];

  // Then every file of its kind, so an asset nothing names yet is checked too.
  const fs::path content = assetsRoot / "Assets/MyGame";
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(content, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Lexically: resolving links here would stop at the first loop.
    const std::string key = it->path().lexically_relative(assetsRoot).generic_string();
    std::error_code statError;
    bool regular = it->is_regular_file(statError);
    // A symlink loop or a link to nowhere: one fault, and the walk goes on.
    if (statError) {
      check.Fault(fmt::format("{}: {}", key, statError.message()));
      continue;
    }
    if (!regular) continue;
    const std::string ext = it->path().extension().string();
    if (ext == ".prefab") prefabs.try_emplace(key);
    if (ext == ".mat") materials.insert(key);
    if (ext == ".mp3") sounds.insert(key);
  }
  if (ec) check.Fault(fmt::format("{}: {}", content.string(), ec.message()));

  for (const auto& [key, inspect] : prefabs) check.Prefab(key, inspect);
  for (const std::string& key : materials)
    check.Check(key, [&] { runtime.assets().Load<engine::Material>(key); });
  for (const std::string& key : sounds)
    check.Check(key, [&] { runtime.assets().Load<engine::AudioClip>(key); });

  std::printf("%d checks, %d faults\n", check.checked(), check.faults());
  return check.faults() == 0 ? 0 : 1;
}
