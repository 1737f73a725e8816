#include "engine/render/window.h"

#include <epoxy/gl.h>

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/render/software_raster.h"

// Last: Xlib's macros (None, Bool, Status) must not reach the headers above.
#include <SDL_syswm.h>

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

struct ContextKind {
  int profile;
  int major;
  int minor;
};
constexpr ContextKind kCore{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};
constexpr ContextKind kGles{SDL_GL_CONTEXT_PROFILE_ES, 3, 0};

void SetAttributes(const ContextKind& kind) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

#ifndef __EMSCRIPTEN__
// Nothing to ask when no display is named (probing would only print the probes' complaints); a
// console player names a driver (SDL_VIDEODRIVER=kmsdrm) and passes.
bool NoDisplayNamed() {
  auto named = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
  };
  return !named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER");
}
#endif

// SDL quietly falls back to a window in memory when no display answers; a player would see
// nothing and the game would spin unseen, so only an explicit SDL_VIDEODRIVER gets that.
bool FellBackToNoScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string_view current = driver ? driver : "";
  if (current != "offscreen" && current != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // The driver must match the request exactly: SDL_VIDEODRIVER=dummy running "dummy" is accepted,
  // while a request for "x11" that ends up on "offscreen" counts as a fallback.
  return !asked || current != std::string_view(asked);
}

}  // namespace

// Splits at the first x or X, and both halves must be whole numbers from 1 to 16384. "540x" fails
// on its empty second half, and "0x960" on the range.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  glm::ivec2 size;
  auto parse = [](std::string_view s, int& out) {
    // from_chars stops at the first character that doesn't fit, so comparing `end` with the end of
    // the text rejects leftovers: "540x960x2" stops at the second x.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0 && out <= 16384;
  };
  if (!parse(text.substr(0, x), size.x) || !parse(text.substr(x + 1), size.y)) return std::nullopt;
  return size;
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
  std::unique_ptr<Window> w(new Window());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
#ifndef __EMSCRIPTEN__  // a page always has its canvas
    if (NoDisplayNamed()) throw NoDisplayError();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    w->ownsVideo_ = true;
  }
  if (FellBackToNoScreen()) throw NoDisplayError();
  TuneSoftwareRasterizer();
  // A page sizes its canvas's drawing buffer itself (bounded, whatever the pixel ratio).
  Uint32 flags = SDL_WINDOW_OPENGL | (kInBrowser ? 0 : SDL_WINDOW_ALLOW_HIGHDPI);
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;

  std::string reasons;
  for (const ContextKind& kind : {kCore, kGles}) {
    // A browser offers WebGL 2, that is OpenGL ES 3.0.
    bool esOnly = config.glesOnly || kInBrowser;
    if (esOnly && kind.profile != SDL_GL_CONTEXT_PROFILE_ES) continue;
    SetAttributes(kind);
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
    if (!w->window_) {
      reasons += std::string(reasons.empty() ? "" : "; ") + "window: " + SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->gles_ = kind.profile == SDL_GL_CONTEXT_PROFILE_ES;
      break;
    }
    reasons += std::string(reasons.empty() ? "" : "; ") +
               (kind.profile == SDL_GL_CONTEXT_PROFILE_ES ? "GLES 3.0: " : "GL 3.3 core: ") + SDL_GetError();
    // The pixel format is fixed at creation on some backends, so the fallback gets a new window.
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) throw std::runtime_error("cannot open a GL window (" + reasons + ")");

  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->SetVsync(config.vsync);
  w->ReadNativeSize();
  w->windowedSize_ = w->size();
  if (config.fullscreen) w->SetFullscreen(true);
  return w;
}

Window::~Window() {
  // Released in reverse order of creation: the context needs its window, and both need the video
  // subsystem.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::glRenderer() const {
  const GLubyte* s = glGetString(GL_RENDERER);
  return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

std::string Window::glDescription() const {
  auto str = [](GLenum name) {
    // glGetString returns null when no context is current, and the description then shows "?".
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VERSION) + ", " + str(GL_RENDERER) + ", SDL video driver " +
         (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
}

// X has no scaling between window units and pixels, so its one size serves as both.
void Window::ReadNativeSize() {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes attributes;
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11 &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
      attributes.width > 0) {
    nativeSize_ = glm::ivec2(attributes.width, attributes.height);
    return;
  }
#endif
  nativeSize_.reset();
}

glm::ivec2 Window::size() const {
  if (nativeSize_) return *nativeSize_;
  glm::ivec2 s;
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::drawableSize() const {
  if (nativeSize_) return *nativeSize_;
  glm::ivec2 s;
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

bool Window::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
    ReadNativeSize();
    if (!fullscreen_) windowedSize_ = size();
    return false;
  }
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  SDL_Keycode key = event.key.keysym.sym;
  bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
    ToggleFullscreen();
    return true;
  }
  return false;
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen && !fullscreen_) windowedSize_ = size();
  // Desktop fullscreen keeps the display mode; the drawable simply grows to the screen.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = fullscreen;
  ReadNativeSize();
}

bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  // A failed display lookup gives the same 0 as a display that reports no rate.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

bool Window::isAway() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::WaitForEvent(int timeoutMs) {
  SDL_PumpEvents();
  SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
