// Rollchain's desktop build: the command line, then the game's frame loop, windowed or headless.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/asset_root.h"
#include "app/check_assets.h"
#include "app/game_host.h"
#include "app/options.h"
#include "app/run_playback.h"
#include "app/signals.h"
#include "app/web_run.h"
#include "engine/platform/log.h"
#include "engine/render/window.h"

namespace {
// --replay and --verify: the recording's session set up again, then run frame for frame.
int PlayBack(AppOptions options) {
  bool verify = !options.verifyFile.empty();
  std::unique_ptr<RunPlayback> playback;
  try {
    playback = std::make_unique<RunPlayback>(verify ? options.verifyFile : options.replayFile);
  } catch (const RunFileError& e) {
    std::fprintf(stderr, "rollchain: %s\n", e.what());
    return 1;
  }
  playback->Adjust(options, verify);
  int code = 0;
  {
    GameHost host(options, playback.get());
    code = host.Run();
  }
  if (!verify) return code;
  std::string parted = playback->Verdict();
  if (code != 0 && parted.empty()) parted = "the replay failed (exit code " + std::to_string(code) + ")";
  if (!parted.empty()) {
    std::fprintf(stdout, "not verified: %s\n", parted.c_str());
    return 1;
  }
  const RunOutcome& o = playback->run().outcome;
  std::fprintf(stdout, "verified: %s of level %d on frame %lld, level time %.2f s\n", RunEndName(o.end),
               o.level, o.endFrame, o.levelTime);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  InstallQuitSignals();
  AppOptions options;
  if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
  try {
    if (options.checkAssets) return CheckAssets(GameAssets(options.assetsDir));
    if (!options.replayFile.empty() || !options.verifyFile.empty()) return PlayBack(options);
#ifdef __EMSCRIPTEN__
    return RunInBrowser(options);
#endif
    GameHost host(options);
    return host.Run();
  } catch (const engine::NoDisplayError&) {
    std::fputs("no display: set DISPLAY, use xvfb-run, or pass --headless\n", stderr);
    return 1;
  } catch (const std::exception& e) {
    engine::Log(std::string("fatal: ") + e.what());
    // A window's log is in its file; the one who started the game should see why it stopped.
    if (!options.headless) std::fprintf(stderr, "rollchain: %s\n", e.what());
    return 1;
  }
}
