#pragma once
// The desktop window and its GL context (SDL2). Platform only: the renderer draws into whatever
// context is current, and the input layer polls SDL itself and hands each event on here.
#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct WindowConfig {
  std::string title = "Rollchain";
  int width = 540;  // portrait, like the phone it stands in for
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  bool glesOnly = false;  // skip the desktop context: check the phone's GL path on a desktop
};

/// SDL found no screen to show a window on and fell back to drawing into memory, which nobody
/// asked for (SDL_VIDEODRIVER=offscreen asks for it).
class NoDisplayError : public std::runtime_error {
 public:
  NoDisplayError() : std::runtime_error("no display") {}
};

/// "540x960" -> {540, 960}; nothing for anything else.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

class Window {
 public:
  /// Opens the window with an OpenGL 3.3 core context, or OpenGL ES 3.0 when core is refused.
  /// Throws NoDisplayError when there is no screen, std::runtime_error with SDL's reason when
  /// neither context can start.
  static std::unique_ptr<Window> Open(const WindowConfig& config = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  SDL_GLContext glContext() const { return context_; }
  /// True on an OpenGL ES context (shaders are built for "300 es" then).
  bool isGles() const { return gles_; }
  /// "4.5 (Core Profile) Mesa ..." and the like, for the log.
  std::string glDescription() const;
  /// The driver's renderer string alone ("llvmpipe (LLVM 15.0.6, 256 bits)" and the like).
  std::string glRenderer() const;

  /// Window size in the units SDL reports mouse positions in.
  glm::ivec2 size() const;
  /// Framebuffer size in pixels: what the window really has. Under X with no window manager a
  /// fullscreen request changes nothing on screen, though SDL then reports the screen's size.
  glm::ivec2 drawableSize() const;
  /// The size the window has, or had when it last was, as a window: never the fullscreen size.
  glm::ivec2 windowedSize() const { return windowedSize_; }

  /// F11 and Alt+Enter toggle fullscreen; true when the event was consumed here. Size changes
  /// are taken from the window events.
  bool HandleEvent(const SDL_Event& event);
  bool isFullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  /// False when the driver refuses (GLX may refuse an interval of 0); never fatal.
  bool SetVsync(bool on);
  /// Whether presenting waits for the display, as far as the driver says.
  bool vsync() const { return SDL_GL_GetSwapInterval() != 0; }
  /// The display's refresh rate in Hz; 0 when it does not say.
  int refreshRate() const;
  /// Minimised or hidden: nothing drawn would be seen.
  bool isAway() const;
  /// Sleeps until an event arrives or `timeoutMs` passes; the event stays queued.
  static void WaitForEvent(int timeoutMs);

  void MakeCurrent();
  void Present();

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool gles_ = false;
  /// The X server's own size of the window, asked again on each window event; none elsewhere.
  void ReadNativeSize();

  bool fullscreen_ = false;
  bool ownsVideo_ = false;
  std::optional<glm::ivec2> nativeSize_;
  glm::ivec2 windowedSize_{0};
};

}  // namespace engine
