#include "app/check_assets.h"

#include <fmt/format.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "game/core/game_loader.h"
#include "game/data/gift_mgr.h"
#include "game/data/level_life_mgr.h"
#include "game/data/shop_mgr.h"
#include "game/data/treasure_mgr.h"
#include "game/runtime/game_runtime.h"

namespace fs = std::filesystem;

namespace {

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
      Fault(what.find(key) == std::string::npos ? key + ": " + what : what);
    }
  }
  void Fault(const std::string& line) {
    std::printf("%s\n", line.c_str());
    ++faults_;
  }

  void Prefab(const std::string& key, const std::function<void(engine::GameObject&)>& inspect = {}) {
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

}  // namespace

int CheckAssets(const fs::path& assetsRoot) {
  GameRuntimeConfig config;
  config.assetsRoot = assetsRoot;
  GameRuntime runtime(config);
  AssetCheck check(runtime);

  check.Table<giftMgr>();
  check.Table<LevelLifeMgr>();
  check.Table<treasureMgr>();
  check.Table<ShopMgr>();

  // Every file of its kind, so an asset no table or level names yet is checked too.
  std::error_code ec;
  const fs::path content = assetsRoot / "Assets/MyGame";
  std::vector<std::string> prefabs, materials, sounds;
  for (auto it = fs::recursive_directory_iterator(content, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string key = fs::relative(it->path(), assetsRoot).generic_string();
    const std::string ext = it->path().extension().string();
    if (ext == ".prefab") prefabs.push_back(key);
    if (ext == ".mat") materials.push_back(key);
    if (ext == ".mp3") sounds.push_back(key);
  }
  if (ec) check.Fault(fmt::format("{}: {}", content.string(), ec.message()));
  for (const std::string& key : prefabs) check.Prefab(key);
  for (const std::string& key : materials)
    check.Check(key, [&] { runtime.assets().Load<engine::Material>(key); });
  for (const std::string& key : sounds)
    check.Check(key, [&] { runtime.assets().Load<engine::AudioClip>(key); });

  // What the game asks for by name: each level of the chain with its markers, each ball of the
  // Shop table.
  std::set<std::string> levels;
  for (int level = 1; level <= GameLoader::kLevelCycle; ++level) {
    const std::string key = GameLoader::LevelKey(level);
    if (!levels.insert(key).second) continue;
    check.Prefab(key, [&](engine::GameObject& root) {
      for (const char* marker : {"Dummy Start", "Dummy Finish"})
        if (!root.FindChild(marker)) check.Fault(fmt::format("{}: no child \"{}\"", key, marker));
    });
  }
  if (ShopMgr::instance().isInit())
    for (const auto& entry : ShopMgr::instance().idDataDic)
      if (const auto* row = dynamic_cast<const ShopBean*>(entry.row.get()))
        check.Prefab(GameLoader::BallKey(row->Path()));

  std::printf("%d checks, %d faults\n", check.checked(), check.faults());
  return check.faults() == 0 ? 0 : 1;
}
