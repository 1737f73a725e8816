/*
 * Checks the table managers against small tables written to a temporary Resources folder. Asking
 * for a manager finds one placed in the active scene or creates an object for it, and its table is
 * read once, through the scene's asset store, into idDataDic. A table that cannot be read does not
 * throw at that point: the manager keeps the first error, stays uninitialised and throws only when
 * RaiseLoadError is called.
 */
#include "game/data/data_mgr_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"
#include "game/data/gift_mgr.h"
#include "game/data/level_life_mgr.h"
#include "game/data/shop_mgr.h"
#include "game/data/treasure_mgr.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kShop =
    "int\tstring\tint\tint\tint\tint\tstring\tstring\n"
    "编号\t名称\t类型\t价格\t试用\t权重\t预制体\t图标\n"
    "Id\tName\tType\tValue\tKey\tRoll_value\tPath\tTex_path\n"
    "1001\t白珠\t1\t0\t0\t0\tBall_Pearl\tIcon_Pearl\n"
    "1002\t青柠\t1\t500\t1\t10\tBall_Lime\tIcon_Lime\n";

class DataMgrTest : public testing::Test {
 protected:
  // Initialised in the order of declaration, so root must stay declared before dir and store,
  // which are both built from it.
  DataMgrTest() : root(MakeRoot()), dir(root / "Resources"), store(root) {
    engine::Scene::SetActive(&scene);
    // Managers reach their table text through this service, so it must be set before the first
    // instance() call of a test.
    scene.SetService(&store);
    Write("Shop", kShop);
    // The label line is left blank here and in the next two tables. It still has to be there,
    // since the column names are read from the third line.
    Write(
        "gift",
        "i\ts\ti\ti\ti\ti\ti\n\nId\tGold\tGold_random_value\tJYB\tJYB_random_value\tKeys\tKeys_random_value\n"
        "2001\t1|2|3\t5\t1\t3\t1\t2\n");
    Write("treasure", "i\ts\ti\n\nId\tGold\tKeys\n1\t10|20|30\t1\n");
    Write("LevelLife", "i\ti\n\nId\tLife\n1\t5\n");
  }
  ~DataMgrTest() override {
    // Done in the destructor body, while the scene member still exists, so that no pointer to a
    // dead scene stays active.
    engine::Scene::SetActive(nullptr);
    fs::remove_all(root);
  }
  static fs::path MakeRoot() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("rollchain_tables_" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources");
    return root;
  }
  void Write(const std::string& name, const std::string& text) {
    // Binary mode writes tabs, line ends and the multi-byte names exactly as given.
    std::ofstream(dir / (name + ".txt"), std::ios::binary) << text;
  }
  int ObjectsNamed(const std::string& name) const {
    int n = 0;
    // The comparison counts as 0 or 1, so the sum is the number of objects with that name.
    scene.ForEachObject([&](engine::GameObject& o) { n += o.name() == name; });
    return n;
  }

  fs::path root;
  fs::path dir;
  engine::AssetStore store;
  engine::Scene scene;
};

TEST_F(DataMgrTest, FirstUseCreatesOneObjectPerManagerNamedAfterIt) {
  auto& gift = giftMgr::instance();
  auto& life = LevelLifeMgr::instance();
  auto& treasure = treasureMgr::instance();
  auto& shop = ShopMgr::instance();

  EXPECT_EQ(scene.Find("giftMgr")->GetComponent<giftMgr>(), &gift);
  EXPECT_EQ(scene.Find("LevelLifeMgr")->GetComponent<LevelLifeMgr>(), &life);
  EXPECT_EQ(scene.Find("treasureMgr")->GetComponent<treasureMgr>(), &treasure);
  EXPECT_EQ(scene.Find("ShopMgr")->GetComponent<ShopMgr>(), &shop);
  EXPECT_EQ(&ShopMgr::instance(), &shop);
  EXPECT_EQ(ObjectsNamed("ShopMgr"), 1);
  EXPECT_EQ(shop.typeName(), "ShopMgr");

  // Created and then asked again by instance: read once, no duplicate-key fault.
  EXPECT_TRUE(shop.isInit());
  EXPECT_FALSE(shop.loadError());
  EXPECT_EQ(shop.idDataDic.size(), 2u);
  EXPECT_TRUE(gift.isInit() && life.isInit() && treasure.isInit());
  EXPECT_EQ(gift.GetDataById(2001)->Gold(), "1|2|3");
}

TEST_F(DataMgrTest, PlacedManagerIsFoundAndNotDuplicated) {
  auto& holder = scene.CreateObject("Tables");
  auto& placed = holder.AddComponent<ShopMgr>();
  EXPECT_TRUE(placed.isInit());  // its creation step read the table
  EXPECT_EQ(&ShopMgr::instance(), &placed);
  // The placed component was found by its type, not by object name: it sits on "Tables", and no
  // object called "ShopMgr" was made.
  EXPECT_EQ(scene.Find("ShopMgr"), nullptr);
  EXPECT_EQ(placed.idDataDic.size(), 2u);
}

TEST_F(DataMgrTest, LookupsAreTypedAndAbsentIdsYieldNone) {
  const ShopMgr& shop = ShopMgr::instance();
  const ShopBean* lime = shop.GetDataById(1002);
  ASSERT_NE(lime, nullptr);
  EXPECT_EQ(lime->Name(), "青柠");
  EXPECT_EQ(lime->Value(), 500);
  EXPECT_EQ(lime->Roll_value(), 10);
  EXPECT_EQ(lime->Path(), "Ball_Lime");
  EXPECT_EQ(shop._GetDataById(1002), lime);
  EXPECT_EQ(shop.GetDataById(1003), nullptr);
  // Keys compare by type as well as by value, so the text "1002" does not find the row with the
  // integer id 1002.
  EXPECT_EQ(shop.GetDataById(std::string("1002")), nullptr);
}

TEST_F(DataMgrTest, LoadErrorIsRecordedWithTableAndLineAndRaisedOnRequest) {
  Write("Shop", std::string(kShop) + "1003\t晴空\t1\t八百\t1\t10\tBall_Sky\tIcon_Sky\n");
  ShopMgr* shop = nullptr;
  // Reading happens inside instance(), yet a bad table must not throw there; the error waits in
  // loadError().
  ASSERT_NO_THROW(shop = &ShopMgr::instance());
  ASSERT_TRUE(shop->loadError());
  EXPECT_EQ(shop->loadError()->table(), "Shop");
  EXPECT_EQ(shop->loadError()->line(), 6);
  EXPECT_FALSE(shop->isInit());
  EXPECT_EQ(shop->idDataDic.size(), 2u);  // the rows before the bad line stay

  // Asked again, it keeps the first error instead of tripping over the rows it kept.
  shop->InitData();
  EXPECT_EQ(shop->loadError()->line(), 6);
  try {
    shop->RaiseLoadError();
    FAIL() << "no throw";
  } catch (const TableLoadError& e) {
    EXPECT_STREQ(e.what(),
                 "table \"Shop\", line 6: cell \"八百\" of column \"Value\" is not a 32-bit decimal integer");
  }
}

TEST_F(DataMgrTest, MissingOrEmptyResourceIsALoadErrorOfTheWholeTable) {
  // One table file is gone and the other exists but is empty; both have to end as a recorded
  // error, not as an empty table.
  fs::remove(dir / "gift.txt");
  Write("treasure", "");
  auto& gift = giftMgr::instance();
  auto& treasure = treasureMgr::instance();
  ASSERT_TRUE(gift.loadError() && treasure.loadError());
  EXPECT_EQ(gift.loadError()->line(), 0);
  EXPECT_NE(std::string(gift.loadError()->what()).find("table \"gift\": "), std::string::npos);
  EXPECT_NE(gift.loadError()->cause().find("gift"), std::string::npos) << gift.loadError()->what();
  EXPECT_STREQ(treasure.loadError()->what(), "table \"treasure\": the text resource holds no text");
  EXPECT_FALSE(gift.isInit());

  IdDataDic rows;
  // The null store stands for a scene without the service; the loader must return an error here
  // instead of using the pointer.
  auto storeless = ExcelParser::LoadTable("Shop", &ShopBean::Binding(), nullptr, rows);
  ASSERT_TRUE(storeless);
  EXPECT_STREQ(storeless->what(), "table \"Shop\": the scene has no asset store to read it from");
}

TEST_F(DataMgrTest, DestroyedManagerIsMadeAgainOnNextUse) {
  ShopMgr* first = &ShopMgr::instance();
  // The object is gone at once, so first must not be used after this line; the checks below look
  // only at the new manager and at the object count.
  scene.DestroyImmediate(first->gameObject());
  ShopMgr& second = ShopMgr::instance();
  EXPECT_TRUE(second.isInit());
  EXPECT_EQ(ObjectsNamed("ShopMgr"), 1);
}

}  // namespace
