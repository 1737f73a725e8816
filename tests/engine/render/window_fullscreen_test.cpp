// Fullscreen on an X display with no window manager: SDL takes the request as done and reports
// the screen's size, while the window stays as it was. The game once laid its interface out for
// the screen and saved the screen's size as the window's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/window.h"

namespace engine {
namespace {

// A private X server of a landscape screen, with nothing else on it.
class BareXServer {
 public:
  BareXServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      // The server is not the code under test: a sanitizer preloaded into the tests stays out of it.
      ::unsetenv("LD_PRELOAD");
      ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", nullptr);
      ::_exit(127);
    }
    ::close(fds[1]);
    char buffer[16] = {};
    ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
    ::close(fds[0]);
    if (n > 0) display_ = ":" + std::string(buffer, static_cast<std::size_t>(n - 1));
    if (!display_.empty() && !AcceptsConnections()) display_.clear();
  }
  ~BareXServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  // On a loaded machine the server can name its display a moment before its socket takes a
  // client; SDL then finds "x11 not available".
  bool AcceptsConnections() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s", display_.c_str() + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
      int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);
      if (connected) return true;
      ::usleep(20000);
    }
    return false;
  }

  pid_t pid_ = -1;
  std::string display_;
};

// The variables as they were, back after the test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

void PumpEvents(Window& window) {
  for (int i = 0; i < 30; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) window.HandleEvent(e);
    SDL_Delay(10);
  }
}

TEST(WindowFullscreenTest, WithoutAWindowManagerTheRealSizeIsLaidOutAndTheWindowedOneKept) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL video is already up with another driver";
  BareXServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  ScopedEnv display("DISPLAY", server.display());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  auto window = Window::Open();
  PumpEvents(*window);
  ASSERT_EQ(window->drawableSize(), glm::ivec2(540, 960));

  window->SetFullscreen(true);
  PumpEvents(*window);
  int sdlWidth = 0, sdlHeight = 0;
  SDL_GetWindowSize(window->sdlWindow(), &sdlWidth, &sdlHeight);
  // What SDL believes, and what the window really is.
  EXPECT_EQ(glm::ivec2(sdlWidth, sdlHeight), glm::ivec2(1280, 1024));
  EXPECT_EQ(window->drawableSize(), glm::ivec2(540, 960));
  EXPECT_EQ(window->size(), glm::ivec2(540, 960));
  EXPECT_EQ(window->windowedSize(), glm::ivec2(540, 960));

  window->SetFullscreen(false);
  PumpEvents(*window);
  EXPECT_EQ(window->drawableSize(), glm::ivec2(540, 960));
  EXPECT_EQ(window->windowedSize(), glm::ivec2(540, 960)) << "never the screen's size";
}

}  // namespace
}  // namespace engine
