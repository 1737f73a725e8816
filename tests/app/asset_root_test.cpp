#include "app/asset_root.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/https_server.h"

namespace {

namespace fs = std::filesystem;

class AssetRootTest : public ::testing::Test {
 protected:
  AssetRootTest() : root(testing_support::MakeTempDir("rollchain-assetroot-")) {}
  ~AssetRootTest() override { fs::remove_all(root); }

  static void MakeAssets(const fs::path& at) {
    fs::create_directories(at / "Assets" / "MyGame");
    fs::create_directories(at / "Resources");
  }

  fs::path root;
};

TEST_F(AssetRootTest, AnInstalledGameFindsItsShareFolderBeforeTheBuildTree) {
  const fs::path installed = root / "usr" / "share" / "rollchain" / "assets";
  const BuildTree build{root / "build", root / "src" / "assets"};
  MakeAssets(installed);
  MakeAssets(build.assets);
  // The package puts the binary in games/, a home install may put it in bin/.
  for (const char* folder : {"games", "bin"})
    EXPECT_EQ(FindAssetRoot("", root / "usr" / folder / "rollchain", build), installed) << folder;
  // A binary still in its build folder: the installed place first, then the source tree.
  EXPECT_EQ(FindAssetRoot("", build.buildDir / "app" / "rollchain", build), build.assets);
}

TEST_F(AssetRootTest, AnInstalledCopyNeverReachesBackIntoItsSourceTree) {
  const BuildTree build{root / "build", root / "src" / "assets"};
  MakeAssets(build.assets);
  // The source assets exist, yet opt/bin lies outside the build folder, so they are not offered.
  EXPECT_EQ(FindAssetRoot("", root / "opt" / "bin" / "rollchain", build), std::nullopt);
  // A folder without the tables is not an asset root.
  fs::create_directories(root / "opt" / "share" / "rollchain" / "assets" / "Assets");
  EXPECT_EQ(FindAssetRoot("", root / "opt" / "bin" / "rollchain", build), std::nullopt);
  // "build2" is not inside "build".
  EXPECT_EQ(FindAssetRoot("", root / "build2" / "app" / "rollchain", build), std::nullopt);
}

TEST_F(AssetRootTest, AssetsGivenOnTheCommandLineWin) {
  const BuildTree build{root / "build", root / "src" / "assets"};
  MakeAssets(build.assets);
  // The source tree would match too; the given path wins and comes back unchanged, although the
  // test never creates it.
  EXPECT_EQ(FindAssetRoot("/mods/assets", build.buildDir / "app" / "rollchain", build),
            fs::path("/mods/assets"));
}

// Tied to the executable's file name, so renaming the test program breaks it.
TEST(RunningBinaryTest, IsThisTestProgram) { EXPECT_EQ(RunningBinary().filename(), "rollchain_tests"); }

}  // namespace
