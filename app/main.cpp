// Rollchain's desktop build: the command line, then the game's frame loop, windowed or headless.
#include <cstdio>
#include <exception>

#include "app/asset_root.h"
#include "app/check_assets.h"
#include "app/game_host.h"
#include "app/options.h"
#include "app/signals.h"
#include "engine/platform/log.h"
#include "engine/render/window.h"

int main(int argc, char** argv) {
  InstallQuitSignals();
  AppOptions options;
  if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
  try {
    if (options.checkAssets) return CheckAssets(GameAssets(options.assetsDir));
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
