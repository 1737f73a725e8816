// Windows in tests draw into memory and sound goes nowhere, whatever display the shell has; a
// driver named by the caller is kept. Set before main, so every test and every game binary the
// tests start sees it.
#include <cstdlib>

namespace {

const bool kDriversSet = [] {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return true;
}();

}  // namespace
