// Recording, replaying and verifying runs through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunGame;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReplayRunTest, ARecordedRunVerifiesReplaysAndAChangedInputFails) {
  std::string dir = testing_support::MakeTempDir("rollchain-replay-");
  std::string file = dir + "/run.rcr";
  // The bot and the fixed seed play the run without any outside input; the recording it leaves is
  // the material for each step below.
  auto recorded = RunGame({"--headless", "--autoplay", "--seed", "3", "--frames", "2400", "--data-dir",
                           dir + "/data", "--record", file});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  ASSERT_TRUE(std::filesystem::exists(file));
  // Apart from the file named by --record, the run leaves a recording in its own data folder.
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/replays/last-1.rcr"));

  auto verified = RunGame({"--verify", file});
  EXPECT_EQ(verified.exitCode, 0) << verified.output;
  EXPECT_NE(verified.output.find("verified: "), std::string::npos) << verified.output;

  // A replay writes the log lines the recorded run wrote, up to the end of its last run.
  auto replayed = RunGame({"--replay", file, "--headless"});
  EXPECT_EQ(replayed.exitCode, 0);
  EXPECT_GT(replayed.output.find("level:2"), 0u);
  // The replay may stop earlier, so only as much of the recorded output as it printed is compared.
  // If it printed more, substr gives the whole recorded text and the comparison fails.
  EXPECT_EQ(recorded.output.substr(0, replayed.output.size()), replayed.output);

  // One byte of the input track changed, far into the run.
  std::string bytes = Slurp(file);
  std::string changed = bytes;
  size_t at = bytes.size() * 2 / 3;
  // XOR with a non-zero mask changes the byte whatever it held: 0x20 becomes 0x31, for example.
  changed[at] = static_cast<char>(changed[at] ^ 0x11);
  std::string forged = dir + "/forged.rcr";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // game opens the file.
  std::ofstream(forged, std::ios::binary) << changed;
  auto refused = RunGame({"--verify", forged});
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  // Either word will do, because the byte is picked by its position alone: two thirds in, so
  // offset 2000 of 3000.
  bool parted = refused.output.find("parted") != std::string::npos ||
                refused.output.find("damaged") != std::string::npos;
  EXPECT_TRUE(parted) << refused.output;

  // Files cut short at nothing, at four characters and at half their length. `bytes` still holds
  // the good recording, since only its copy was altered.
  for (std::string junk : {std::string(), std::string("RCRN"), bytes.substr(0, bytes.size() / 2)}) {
    std::ofstream(forged, std::ios::binary | std::ios::trunc) << junk;
    auto bad = RunGame({"--verify", forged});
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("rollchain: "), std::string::npos) << bad.output;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
