// The real binary in either language: the same run writes the same log and the same save record,
// and a language it does not have is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunGame;

// Binary mode keeps the comparison byte for byte. A file that cannot be opened gives an empty
// string rather than an error.
std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LanguageRunTest, AnUnknownLanguageIsRefusedWithExitCode2) {
  auto r = RunGame({"--headless", "--frames", "1", "--lang", "fr"});
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("--lang"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("fr"), std::string::npos) << r.output;
}

TEST(LanguageRunTest, TheSameRunInEitherLanguageLogsAndSavesTheSame) {
  std::map<std::string, std::pair<std::string, std::string>> runs;  // language: log, record
  for (const char* lang : {"zh", "en"}) {
    // A fresh directory per language keeps the second run from starting on the record the first
    // one saved.
    std::filesystem::path dir = testing_support::MakeTempDir("rollchain-lang-");
    auto r = RunGame({"--headless", "--autoplay", "--seed", "1", "--until-level", "3", "--frames", "80000",
                      "--data-dir", dir.string(), "--log", (dir / "log.txt").string(), "--lang", lang});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Both files are read into memory here because the directory holding them is removed on the
    // next line.
    runs[lang] = {Slurp(dir / "log.txt"), Slurp(dir / "MMData/data/PlayerData.json")};
    std::filesystem::remove_all(dir);
  }
  // These two searches show that the log has real content; without them two empty logs would pass
  // the equality check below.
  EXPECT_NE(runs["en"].first.find("当前区间值"), std::string::npos) << "the Chinese log lines stay";
  EXPECT_NE(runs["en"].first.find("Open Page: PasslvPanel"), std::string::npos) << "the run passed a level";
  EXPECT_EQ(runs["zh"].first, runs["en"].first);
  // Two missing records would also compare equal, so one is first shown to be non-empty.
  EXPECT_FALSE(runs["zh"].second.empty());
  EXPECT_EQ(runs["zh"].second, runs["en"].second);
}

}  // namespace
