// The ghost through the real binary: a run with a best run's ghost on writes the same log, save
// record, run recording and events as the same run with the ghost off.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/replay/run_file.h"
#include "support/https_server.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunGame;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The event log's replies come back while frames go on, so where their lines fall differs from
// run to run; the events themselves are compared on the server's side.
std::string WithoutReplies(const std::string& log) {
  std::istringstream in(log);
  std::string out, line;
  while (std::getline(in, line))
    if (!line.starts_with("GET:") && !line.starts_with("event log: ")) out += line + "\n";
  return out;
}

// Each request's "event" and "data" values, as the query has them, in a fixed order (two
// requests in flight may be answered either way round).
std::vector<std::string> Events(const std::vector<std::string>& uris) {
  std::vector<std::string> events;
  for (const std::string& uri : uris) {
    size_t event = uri.find("&%65%76%65%6e%74=");  // "&event="
    events.push_back(event == std::string::npos ? uri : uri.substr(event));
  }
  std::sort(events.begin(), events.end());
  return events;
}

TEST(GhostRunTest, ARunWithTheGhostOnWritesWhatTheSameRunWithItOffWrites) {
  std::filesystem::path dir = testing_support::MakeTempDir("rollchain-ghost-run-");
  // The best run of level 1: the bot's pass, recorded.
  auto made = RunGame({"--headless", "--autoplay", "--seed", "5", "--until-level", "2", "--frames", "6000",
                       "--data-dir", (dir / "first").string(), "--record", (dir / "best.rcr").string()});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  RunRecording best = ReadRunFile((dir / "best.rcr").string());
  ASSERT_EQ(best.outcome.end, RunEnd::Pass);
  ASSERT_EQ(best.outcome.level, 1);
  ASSERT_GT(best.ghost.size(), 20u);

  testing_support::HttpsServer server;
  struct Run {
    bool ghost;
    std::string log, record, recording;
    std::vector<std::string> events;
  };
  Run runs[2];
  runs[0].ghost = true;
  runs[1].ghost = false;
  size_t answered = 0;
  for (Run& run : runs) {
    std::filesystem::path data = dir / (run.ghost ? "on" : "off");
    std::filesystem::create_directories(data / "replays");
    std::filesystem::copy_file(dir / "best.rcr", data / "replays" / "best-1.rcr");
    std::filesystem::path config = dir / (run.ghost ? "on.toml" : "off.toml");
    std::ofstream(config) << "[analytics]\nendpoint = \"" << server.baseUrl() << "\"\napp_id = \"tt0011\"\n"
                          << "ca_file = \"" << server.caFile()
                          << "\"\n[game]\nghost = " << (run.ghost ? "true" : "false") << "\n";
    // A slower seed than the best's: the player and the ghost part ways.
    auto played = RunGame({"--headless", "--autoplay", "--bot", "human", "--seed", "7", "--frames", "2400",
                           "--data-dir", data.string(), "--config", config.string(), "--log",
                           (data / "run.log").string(), "--record", (data / "run.rcr").string()});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    run.log = WithoutReplies(Slurp(data / "run.log"));
    run.record = Slurp(data / "MMData" / "data" / "PlayerData.json");
    run.recording = Slurp(data / "run.rcr");
    std::vector<std::string> uris = server.RequestUris(answered + 1);
    run.events = Events(std::vector<std::string>(uris.begin() + static_cast<long>(answered), uris.end()));
    answered = uris.size();
  }
  EXPECT_NE(runs[0].log.find("level:"), std::string::npos) << runs[0].log;
  EXPECT_EQ(runs[0].log, runs[1].log);
  EXPECT_FALSE(runs[0].record.empty());
  EXPECT_EQ(runs[0].record, runs[1].record);
  EXPECT_FALSE(runs[0].recording.empty());
  EXPECT_EQ(runs[0].recording, runs[1].recording);  // every frame's input and state checks
  EXPECT_FALSE(runs[0].events.empty());
  EXPECT_EQ(runs[0].events, runs[1].events);
  std::filesystem::remove_all(dir);
}

}  // namespace
