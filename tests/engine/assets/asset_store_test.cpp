/*
 * Checks how AssetStore finds, loads, caches and hands out assets, both at once and through the
 * scheduler. AssetStoreTest gives each test a fresh folder and store plus a loader that counts its
 * runs, which shows whether a request reached the loader or the cache. AsyncLoadTest adds a scene,
 * a scheduler and a frame loop; there a request is made first and Frame() must run before its
 * result can be read. The last tests use the checked-in fixtures for prefabs and text resources.
 */
#include "engine/assets/asset_store.h"

#include <gtest/gtest.h>

#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/assets/temp_dir.h"
#include "engine/assets/test_components.h"
#include "engine/runtime/frame_loop.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Taken from the source tree through a macro the build must define, so the tests do not depend on
// the folder they are started from.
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
    // The loader captures the fixture to count its runs. That holds because the store is a member
    // of the same fixture and is not handed out beyond it.
    store.RegisterLoader<Counted>([this](const LoadContext& ctx) {
      ++loads;
      return std::make_shared<Counted>(Counted{ctx.ReadText()});
    });
  }
  // Gives "" when nothing is thrown. Only AssetError is caught, so another exception type escapes
  // and fails the test.
  std::string ErrorOf(auto&& fn) {
    try {
      fn();
    } catch (const AssetError& e) {
      return e.what();
    }
    return "";
  }
  // Must stay above the store, whose initializer reads dir.path(); members are built in the order
  // they are declared.
  TempDir dir;
  AssetStore store{dir.path()};
  int loads = 0;
};

TEST_F(AssetStoreTest, EachAssetIsLoadedOnceAndShared) {
  auto first = store.Load<Counted>("Assets/a.txt");
  // Rewriting the file between the two loads tells a cached asset from a second read: a second
  // read would give the new text.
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
  // The same key now succeeds, which it could not if the earlier "not found" had been remembered.
  dir.Write("Assets/b.txt", "late");
  EXPECT_EQ(store.Load<Counted>("Assets/b.txt")->text, "late");

  struct NoLoader {};
  EXPECT_TRUE(ErrorOf([&] {
                store.Load<NoLoader>("Assets/a.txt");
              }).starts_with("asset \"Assets/a.txt\": no loader for the type "));

  // Registering a type again replaces its loader: the one from SetUp would have accepted "x". The
  // missing file is still reported first, so the loader does not get to run until the file exists.
  store.RegisterLoader<Counted>(
      [](const LoadContext&) -> std::shared_ptr<Counted> { throw std::runtime_error("bad header"); });
  EXPECT_EQ(ErrorOf([&] { store.Load<Counted>("Assets/c.txt"); }).find("not found") != std::string::npos,
            true);
  dir.Write("Assets/c.txt", "x");
  // ErrorOf catches only AssetError, so this also shows that the loader's runtime_error comes out
  // as one, with the key put in front.
  EXPECT_EQ(ErrorOf([&] { store.Load<Counted>("Assets/c.txt"); }), "asset \"Assets/c.txt\": bad header");
  EXPECT_EQ(store.Cached<Counted>("Assets/c.txt"), nullptr);
}

TEST_F(AssetStoreTest, AnAssetThatNeedsItselfFailsInsteadOfRecursing) {
  struct Chain {};
  // The file holds its own key and the loader loads whatever key it reads, so the inner Load asks
  // for an asset whose outer Load has not returned. The inner error must come out unchanged, with
  // the key named once and not once per level.
  dir.Write("Assets/self.chain", "Assets/self.chain");
  store.RegisterLoader<Chain>([](const LoadContext& ctx) {
    ctx.store.Load<Chain>(ctx.ReadText());
    return std::make_shared<Chain>();
  });
  EXPECT_EQ(ErrorOf([&] { store.Load<Chain>("Assets/self.chain"); }),
            "asset \"Assets/self.chain\": refers to itself (it is asked for while it loads)");
}

class AsyncLoadTest : public AssetStoreTest {
 protected:
  void SetUp() override {
    // The override hides the base version, so it has to be called here; without it a.txt and the
    // Counted loader would be missing.
    AssetStoreTest::SetUp();
    Scheduler::SetCurrent(&scheduler);
  }
  // The scheduler dies with the fixture, so the current pointer must be cleared first.
  // AsyncLoadsNeedAScheduler also relies on none being left over from an earlier test.
  void TearDown() override { Scheduler::SetCurrent(nullptr); }
  void Frame() { loop.Frame(1.0f / 60); }
  Scene scene;
  // Scene, scheduler and loop must be declared in this order, since each is built from the ones
  // above it.
  Scheduler scheduler{scene.time()};
  FrameLoop loop{scene, {.tasks = &scheduler}};
};

TEST_F(AsyncLoadTest, TasksCompleteOnALaterFrameNeverWithinTheCall) {
  auto first = store.LoadAsync<Counted>("Assets/a.txt");
  auto second = store.LoadAsync<Counted>("Assets/a.txt");
  // A missing file does not throw here; the error is kept in the task and thrown by result().
  auto missing = store.LoadAsync<Counted>("Assets/missing.txt");
  EXPECT_FALSE(first.done());
  EXPECT_FALSE(missing.done());
  EXPECT_EQ(loads, 0);  // not even read yet
  Frame();
  ASSERT_TRUE(first.done() && second.done() && missing.done());
  EXPECT_EQ(first.result()->text, "alpha");
  EXPECT_EQ(first.result(), second.result());
  // Two requests made before the first read still share one run of the loader.
  EXPECT_EQ(loads, 1);
  try {
    missing.result();
    FAIL() << "loaded";
  } catch (const AssetError& e) {
    EXPECT_EQ(std::string(e.what()), "asset \"Assets/missing.txt\" not found: no file " +
                                         (store.root() / "Assets/missing.txt").string());
  }
  // Already cached: still not within the call.
  auto cached = store.LoadAsync<Counted>("Assets/a.txt");
  EXPECT_FALSE(cached.done());
  Frame();
  EXPECT_EQ(cached.result(), first.result());
}

// The awaiting side, as game code writes it.
Task<std::string> LoadBoth(AssetStore& store, std::vector<std::string>& log) {
  // The parameters are references and the coroutine uses them after it has been suspended, so the
  // store and the log must outlive the task.
  auto a = co_await store.LoadAsync<TextAsset>("Assets/a.txt");
  log.push_back("a:" + a->text);
  try {
    co_await store.LoadAsync<TextAsset>("Assets/../a.txt");
  } catch (const AssetError& e) {
    log.push_back(e.what());
  }
  co_return a->text;
}

TEST_F(AsyncLoadTest, AwaitersGetTheAssetOrTheStoresError) {
  std::vector<std::string> log;
  auto task = LoadBoth(store, log);
  EXPECT_TRUE(log.empty());
  // One frame per await: the first frame finishes the good load and runs on to the second request,
  // which is answered a frame later even though its key is refused for its spelling alone.
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:alpha"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:alpha",
                                           "asset key \"Assets/../a.txt\" refused: has a \"..\" segment"}));
  EXPECT_EQ(task.result(), "alpha");
}

TEST_F(AsyncLoadTest, ACallbackLoadAskedInUpdateCompletesOnTheNextFrame) {
  struct Asker : Component {
    AssetStore* store = nullptr;
    int askedOn = -1, doneOn = -1;
    std::string text;
    void Update() override {
      // Update runs each frame; without this guard the second frame would overwrite askedOn and
      // ask again.
      if (askedOn >= 0) return;
      askedOn = static_cast<int>(scene().time().frameCount);
      store->LoadAsync<TextAsset>("Assets/a.txt",
                                  [this, alive = Ref<Component>(this)](LoadResult<TextAsset> r) {
                                    // The component may be gone by the time the load completes, so
                                    // the Ref is tested before any member is touched through this.
                                    if (!alive) return;
                                    doneOn = static_cast<int>(scene().time().frameCount);
                                    text = r ? r.asset->text : r.errorText();
                                  });
    }
  };
  auto& asker = scene.CreateObject("asker").AddComponent<Asker>();
  // Must be set before the first frame, because Update dereferences it.
  asker.store = &store;
  Frame();
  EXPECT_EQ(asker.askedOn, 1);
  EXPECT_EQ(asker.doneOn, -1) << "completed within the frame that asked";
  Frame();
  EXPECT_EQ(asker.doneOn, 2);
  EXPECT_EQ(asker.text, "alpha");
}

TEST_F(AssetStoreTest, AsyncLoadsNeedAScheduler) {
  // The plain fixture sets no current scheduler. The call itself throws, and with logic_error
  // rather than AssetError, because the caller is at fault and not the asset.
  EXPECT_THROW(store.LoadAsync<TextAsset>("Assets/a.txt"), std::logic_error);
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
  // A wrong value is reported with line, column and the path of the field; a syntax error has a
  // position only, as no value was read yet.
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
  // A name may include folders: the first half of the message gives the full path tried, the
  // second only the file name that was searched for.
  EXPECT_EQ(errorOf("Nowhere/treasure"),
            "text resource \"Nowhere/treasure\" not found: no Resources/Nowhere/treasure.txt nor another "
            "file named treasure.*");
  // With two candidates and no .txt to prefer, the store refuses to choose and lists both.
  EXPECT_EQ(errorOf("twice"), "text resource \"twice\" is ambiguous: twice.csv, twice.json");
  EXPECT_EQ(errorOf("../Assets/hello"), "text resource \"../Assets/hello\" refused: has a \"..\" segment");
}

}  // namespace
}  // namespace engine
