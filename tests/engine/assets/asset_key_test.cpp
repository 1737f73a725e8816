/*
 * Checks that a key is judged by its spelling first and then by where the file it names really
 * lies. The plain tests work on strings alone, while the ResolveTest fixture builds a root, a
 * folder outside it and a neighbouring root2 in a TempDir. Its tests add links or odd files, then
 * compare the resolved path or the AssetError text, so the links must exist before a key that goes
 * through them is resolved.
 */
#include "engine/assets/asset_key.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(AssetKeyTest, WellFormedKeysPass) {
  // A segment is refused only when it is exactly "." or "..", so names that merely begin or end
  // with dots pass, as do spaces and non-ASCII letters.
  for (std::string key :
       {"Assets/MyGame/Prefabs/levels/017_v01.prefab", "a", "Assets/MyGame/Sound/win.mp3",
        "Assets/MyGame/Prefabs/balls/球.prefab", "..a/b..", "a/.hidden", "a/...", "a b/c d.txt"})
    EXPECT_EQ(AssetKeyProblem(key), std::nullopt) << key;
}

TEST(AssetKeyTest, KeysThatCouldLeaveTheRootAreRefused) {
  struct Case {
    std::string key;
    std::string problem;
  };
  // Some keys break two rules and so pin which one is reported: "//server/share" is absolute
  // rather than holding an empty segment. The NUL key passes its length, 8 + 1 + 8 = 17, because a
  // plain literal would end at the NUL; it is reported for that byte although ".." segments
  // follow.
  const Case cases[] = {
      {"", "is empty"},
      {"/etc/passwd", "is absolute"},
      {"//server/share", "is absolute"},
      {"..", "has a \"..\" segment"},
      {"../outside.prefab", "has a \"..\" segment"},
      {"Assets/../../etc/passwd", "has a \"..\" segment"},
      {"Assets/MyGame/..", "has a \"..\" segment"},
      {".", "has a \".\" segment"},
      {"./Assets/a.prefab", "has a \".\" segment"},
      {"Assets/./a.prefab", "has a \".\" segment"},
      {"Assets\\..\\secret", "holds a backslash"},
      {"Assets//a.prefab", "has an empty segment"},
      {"Assets/", "has an empty segment"},
      {std::string("Assets/a\0/../../b", 17), "holds a NUL byte"},
      {"Assets/a\nb", "holds a control character"},
      {std::string(kMaxAssetKeyLength + 1, 'a'), "is longer than 1024 bytes"},
  };
  for (auto& c : cases) EXPECT_EQ(AssetKeyProblem(c.key), c.problem) << QuoteKey(c.key);
}

TEST(AssetKeyTest, RefusalNamesTheKeyReadably) {
  try {
    // The length 13 keeps the NUL and the "y" behind it. The message has to spell the byte as
    // \x00, because what() is a C string and a raw NUL would end it there.
    CheckAssetKey(std::string("Assets/../x\0y", 13));
    FAIL() << "accepted";
  } catch (const AssetError& e) {
    EXPECT_STREQ(e.what(), "asset key \"Assets/../x\\x00y\" refused: holds a NUL byte");
  }
}

class ResolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("root/Assets/inside.txt", "inside");
    dir.Write("outside/secret.txt", "secret");
    dir.Write("root2/secret.txt", "next door");
    fs::create_directories(dir / "root/Assets/folder");
  }
  std::string ErrorOf(const std::string& key) {
    try {
      store().Resolve(key);
    } catch (const AssetError& e) {
      return e.what();
    }
    return "";
  }
  // Built on first use: a plain member would be constructed before SetUp has written root, and a
  // missing root makes the constructor throw.
  AssetStore& store() {
    if (!store_) store_ = std::make_unique<AssetStore>(dir / "root");
    return *store_;
  }
  TempDir dir;
  std::unique_ptr<AssetStore> store_;
};

TEST_F(ResolveTest, SymlinksAreJudgedByWhereTheyLead) {
  fs::create_directory_symlink(dir / "outside", dir / "root/Assets/out_dir");
  fs::create_symlink(dir / "outside/secret.txt", dir / "root/Assets/out_file.txt");
  // A relative target starts at the link's own folder, so root/Assets/../../root2 is the sibling
  // of root. Comparing paths as bare strings would take it for a path inside root.
  fs::create_symlink("../../root2/secret.txt",
                     dir / "root/Assets/neighbour.txt");  // root2 shares root's prefix
  fs::create_symlink("inside.txt", dir / "root/Assets/alias.txt");
  fs::create_directory_symlink("..", dir / "root/Assets/up");  // back to the root: still inside
  fs::create_symlink("loop_b", dir / "root/Assets/loop_a");
  fs::create_symlink("loop_a", dir / "root/Assets/loop_b");

  EXPECT_EQ(ErrorOf("Assets/out_dir/secret.txt"),
            "asset key \"Assets/out_dir/secret.txt\" refused: leaves the asset root");
  EXPECT_EQ(ErrorOf("Assets/out_file.txt"),
            "asset key \"Assets/out_file.txt\" refused: leaves the asset root");
  EXPECT_EQ(ErrorOf("Assets/neighbour.txt"),
            "asset key \"Assets/neighbour.txt\" refused: leaves the asset root");
  // The result is the path of the target, not of the link.
  EXPECT_EQ(store().Resolve("Assets/alias.txt"), store().root() / "Assets/inside.txt");
  EXPECT_EQ(store().Resolve("Assets/up/Assets/inside.txt"), store().root() / "Assets/inside.txt");
  EXPECT_NE(ErrorOf("Assets/loop_a").find("not found"), std::string::npos);
  // The refusal holds for loads too, not only for Resolve.
  EXPECT_THROW(store().Load<TextAsset>("Assets/out_file.txt"), AssetError);
}

TEST_F(ResolveTest, RootReachedThroughASymlinkStillConfines) {
  fs::create_directory_symlink(dir / "root", dir / "root_link");
  fs::create_directory_symlink(dir / "outside", dir / "root/Assets/out_dir");
  // The real path of inside.txt lies under root, not under root_link, so confinement only works if
  // the root is resolved through its link too.
  AssetStore linked(dir / "root_link");
  EXPECT_EQ(linked.Load<TextAsset>("Assets/inside.txt")->text, "inside");
  EXPECT_THROW(linked.Resolve("Assets/out_dir/secret.txt"), AssetError);
}

TEST_F(ResolveTest, OnlyRegularFilesResolve) {
  ASSERT_EQ(::mkfifo((dir / "root/Assets/pipe").c_str(), 0600), 0);  // reading it would block forever
  // The target is inside the root but does not exist, so the answer is "not found" rather than
  // "leaves the asset root".
  fs::create_symlink(dir / "root/Assets/missing.txt", dir / "root/Assets/dangling.txt");
  EXPECT_EQ(ErrorOf("Assets/folder"), "asset \"Assets/folder\" is not a regular file");
  EXPECT_EQ(ErrorOf("Assets/pipe"), "asset \"Assets/pipe\" is not a regular file");
  EXPECT_EQ(ErrorOf("Assets/none.txt"),
            "asset \"Assets/none.txt\" not found: no file " + (store().root() / "Assets/none.txt").string());
  EXPECT_NE(ErrorOf("Assets/dangling.txt").find("not found"), std::string::npos);
  EXPECT_EQ(ErrorOf("../outside/secret.txt"),
            "asset key \"../outside/secret.txt\" refused: has a \"..\" segment");
  EXPECT_EQ(ErrorOf((dir / "outside/secret.txt").string()),
            "asset key \"" + (dir / "outside/secret.txt").string() + "\" refused: is absolute");
}

TEST_F(ResolveTest, MissingRootIsAnError) { EXPECT_THROW(AssetStore(dir / "nowhere"), AssetError); }

}  // namespace
}  // namespace engine
