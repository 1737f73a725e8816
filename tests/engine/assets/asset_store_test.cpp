#include "engine/assets/asset_store.h"

#include <gtest/gtest.h>

#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/assets/temp_dir.h"
#include "engine/assets/test_components.h"
#include "engine/runtime/frame_loop.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const fs::path kFixtures = fs::path(ROLLCHAIN_SOURCE_DIR) / "tests/fixtures/assets/root";

// A type whose loader counts its runs.
struct Counted {
  std::string text;
};

class AssetStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterTestComponents();
    dir.Write("Assets/a.txt", "alpha");
    store.RegisterLoader<Counted>([this](const LoadContext& ctx) {
      ++loads;
      return std::make_shared<Counted>(Counted{ctx.ReadText()});
    });
  }
  std::string ErrorOf(auto&& fn) {
    try {
      fn();
    } catch (const AssetError& e) {
      return e.what();
    }
    return "";
  }
  TempDir dir;
  AssetStore store{dir.path()};
  int loads = 0;
};

TEST_F(AssetStoreTest, EachAssetIsLoadedOnceAndShared) {
  auto first = store.Load<Counted>("Assets/a.txt");
  dir.Write("Assets/a.txt", "changed on disk");
  auto second = store.Load<Counted>("Assets/a.txt");
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->text, "alpha");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(store.Cached<Counted>("Assets/a.txt"), first);
  // The same file asked as another type is another asset.
  EXPECT_EQ(store.Load<TextAsset>("Assets/a.txt")->text, "changed on disk");
}

TEST_F(AssetStoreTest, FailuresNameTheKeyAndAreNotCached) {
  EXPECT_EQ(ErrorOf([&] { store.Load<Counted>("Assets/b.txt"); }),
            "asset \"Assets/b.txt\" not found: no file " + (store.root() / "Assets/b.txt").string());
  dir.Write("Assets/b.txt", "late");
  EXPECT_EQ(store.Load<Counted>("Assets/b.txt")->text, "late");

  struct NoLoader {};
  EXPECT_TRUE(ErrorOf([&] {
                store.Load<NoLoader>("Assets/a.txt");
              }).starts_with("asset \"Assets/a.txt\": no loader for the type "));

  store.RegisterLoader<Counted>(
      [](const LoadContext&) -> std::shared_ptr<Counted> { throw std::runtime_error("bad header"); });
  EXPECT_EQ(ErrorOf([&] { store.Load<Counted>("Assets/c.txt"); }).find("not found") != std::string::npos,
            true);
  dir.Write("Assets/c.txt", "x");
  EXPECT_EQ(ErrorOf([&] { store.Load<Counted>("Assets/c.txt"); }), "asset \"Assets/c.txt\": bad header");
  EXPECT_EQ(store.Cached<Counted>("Assets/c.txt"), nullptr);
}

TEST_F(AssetStoreTest, AnAssetThatNeedsItselfFailsInsteadOfRecursing) {
  struct Chain {};
  dir.Write("Assets/self.chain", "Assets/self.chain");
  store.RegisterLoader<Chain>([](const LoadContext& ctx) {
    ctx.store.Load<Chain>(ctx.ReadText());
    return std::make_shared<Chain>();
  });
  EXPECT_EQ(ErrorOf([&] { store.Load<Chain>("Assets/self.chain"); }),
            "asset \"Assets/self.chain\": refers to itself (it is asked for while it loads)");
}

TEST_F(AssetStoreTest, AsyncLoadsCompleteFromTheNextPumpNeverWithinTheCall) {
  std::vector<std::string> done;
  store.LoadAsync<Counted>("Assets/a.txt", [&](LoadResult<Counted> r) {
    done.push_back(r.asset->text);
    // Asked from a completion: waits for the following pump.
    store.LoadAsync<Counted>(
        "Assets/a.txt", [&](LoadResult<Counted> again) { done.push_back("again:" + again.asset->text); });
  });
  store.LoadAsync<Counted>("Assets/missing.txt", [&](LoadResult<Counted> r) {
    EXPECT_FALSE(r);
    done.push_back(r.errorText());
  });
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(loads, 0);  // not even read yet
  store.Pump();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0], "alpha");
  EXPECT_EQ(done[1], "asset \"Assets/missing.txt\" not found: no file " +
                         (store.root() / "Assets/missing.txt").string());
  store.Pump();
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done[2], "again:alpha");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(store.pendingLoads(), 0u);
}

TEST_F(AssetStoreTest, AComponentsLoadCompletesOnALaterFrame) {
  struct Asker : Component {
    AssetStore* store = nullptr;
    bool done = false;
    int askedOn = -1, seenOn = -1;
    void Update() override {
      int frame = static_cast<int>(scene().time().frameCount);
      if (done && seenOn < 0) seenOn = frame;
      if (askedOn >= 0) return;
      askedOn = frame;
      store->LoadAsync<TextAsset>("Assets/a.txt",
                                  [this, alive = Ref<Component>(this)](LoadResult<TextAsset> r) {
                                    if (alive && r) done = true;
                                  });
    }
  };
  Scene scene;
  FrameLoop loop(scene, {});
  auto& asker = scene.CreateObject("asker").AddComponent<Asker>();
  asker.store = &store;
  for (int i = 0; i < 3; ++i) {
    store.Pump();  // where the app pumps: before each frame
    loop.Frame(1.0f / 60);
    if (i == 0) {
      EXPECT_FALSE(asker.done) << "completed within the frame that asked";
    }
  }
  EXPECT_EQ(asker.askedOn, 1);
  EXPECT_EQ(asker.seenOn, 2);  // ready by the next frame's update
}

TEST(AssetStorePrefabTest, PrefabsAreParsedOnceAndErrorsNameFileAndPlace) {
  testing::RegisterTestComponents();
  AssetStore store(kFixtures);
  const std::string key = "Assets/MyGame/Prefabs/Game/TestPlatform.prefab";
  auto prefab = store.Load<Prefab>(key);
  EXPECT_EQ(store.Load<Prefab>(key), prefab);
  EXPECT_EQ(prefab->source(), key);
  EXPECT_EQ(prefab->nodeCount(), 4u);

  auto errorOf = [&](const std::string& k) {
    try {
      store.Load<Prefab>(k);
    } catch (const AssetError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(
      errorOf("Assets/Bad/bad_field.prefab"),
      "Assets/Bad/bad_field.prefab:8:51: /children/0/components/1/speed: expected a number, got string");
  EXPECT_EQ(errorOf("Assets/Bad/syntax.prefab"),
            "Assets/Bad/syntax.prefab:5:5: syntax error while parsing array - unexpected '{'; expected ']'");
}

TEST(TextResourceTest, ReadsByNameWithTxtFirstThenAnyExtension) {
  AssetStore store(kFixtures);
  EXPECT_EQ(store.LoadTextResource("Shop"), "id\tPath\n1001\tball_01\n");
  EXPECT_EQ(store.LoadTextResource("gift"), "gift table\n");
  EXPECT_EQ(store.LoadTextResource("Tables/LevelLife"), "lives\n");
  auto errorOf = [&](const std::string& name) {
    try {
      store.LoadTextResource(name);
    } catch (const AssetError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(
      errorOf("treasure"),
      "text resource \"treasure\" not found: no Resources/treasure.txt nor another file named treasure.*");
  EXPECT_EQ(errorOf("Nowhere/treasure"),
            "text resource \"Nowhere/treasure\" not found: no Resources/Nowhere/treasure.txt nor another "
            "file named treasure.*");
  EXPECT_EQ(errorOf("twice"), "text resource \"twice\" is ambiguous: twice.csv, twice.json");
  EXPECT_EQ(errorOf("../Assets/hello"), "text resource \"../Assets/hello\" refused: has a \"..\" segment");
}

}  // namespace
}  // namespace engine
