#pragma once
// The browser build's entry: runs the game on the page's animation frames (game_host_web.cpp).
#include "app/options.h"

#ifdef __EMSCRIPTEN__
/// Starts the run and hands the thread to the browser; it never returns.
int RunInBrowser(const AppOptions& options);
#endif
