#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/input_queue.hpp"

namespace jovian::platform {

namespace {

constexpr const char* windowTitle = "Jovian - Jupiter and the Galilean satellites";
// Room left for the window's title bar and frame when the opening size is chosen.
constexpr int decorationAllowance = 48;

// SDL falls back to a driver that shows nothing when there is no display. That counts as no screen,
// unless the user (or a test) asked for exactly that driver.
bool isHeadlessFallback(const char* driver) {
  if (driver == nullptr) return true;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return requested == nullptr || std::strstr(requested, driver) == nullptr;
}

// Why no real display opened, naming the one that was asked for.
std::string unopenedDisplayCause(const char* fallbackDriver) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string cause;
  if (x11 != nullptr && *x11 != '\0') {
    cause = std::string("the X display \"") + x11 +
            "\" (DISPLAY) could not be opened: no X server answers there, or it does not let this user in "
            "(see xhost and XAUTHORITY)";
  }
  if (wayland != nullptr && *wayland != '\0') {
    cause += cause.empty() ? "" : "; ";
    cause += std::string("the Wayland display \"") + wayland + "\" (WAYLAND_DISPLAY) could not be opened";
  }
  if (cause.empty()) cause = std::string("only SDL's '") + (fallbackDriver ? fallbackDriver : "?") +
                             "' video driver is available";
  return "no display: " + cause +
         " (run it from a desktop session, or set SDL_VIDEODRIVER=offscreen to animate without a window)";
}

char keyToCharacter(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return '\n';
    case SDLK_BACKSPACE:
      return '\b';
    case SDLK_TAB:
      return '\t';
    case SDLK_ESCAPE:
      return 27;
    default:
      break;
  }
  if (key.sym >= 32 && key.sym < 127) return static_cast<char>(key.sym);
  return 0;  // a modifier or a function key on its own is no character
}

}  // namespace

int largestWholeScale(int availableWidth, int availableHeight) {
  return std::max(1, std::min(availableWidth / screenWidth, availableHeight / screenHeight));
}

SdlWindow::~SdlWindow() {
  close();
}

bool SdlWindow::open(std::string& cause) {
  // Signals stay with the program, which restores the terminal on them; SDL would turn them into quits.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    cause =
        "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (run it from a desktop session, or set "
        "SDL_VIDEODRIVER=offscreen to animate without a window)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    cause = std::string("no display could be opened: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (isHeadlessFallback(driver)) {
    cause = unopenedDisplayCause(driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }

  SDL_Rect usable{0, 0, screenWidth, screenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, screenWidth, screenHeight};
  const int scale = largestWholeScale(usable.w, usable.h - decorationAllowance);
  window_ = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth * scale,
                             screenHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) {
    SDL_SetWindowMinimumSize(window_, screenWidth, screenHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ != nullptr) {
    SDL_RenderSetLogicalSize(renderer_, screenWidth, screenHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 screenWidth, screenHeight);
  }
  if (texture_ == nullptr) {
    cause = std::string("the window could not be created: ") + SDL_GetError();
    close();
    return false;
  }
  argb_.fill(0xFF000000u);
  redraw();
  return true;
}

void SdlWindow::show(const Framebuffer& frame) {
  if (texture_ == nullptr) return;
  const std::uint8_t* indices = frame.data();
  for (std::size_t i = 0; i < argb_.size(); ++i) argb_[i] = 0xFF000000u | egaPalette[indices[i] & 15u];
  SDL_UpdateTexture(texture_, nullptr, argb_.data(), screenWidth * static_cast<int>(sizeof(std::uint32_t)));
  redraw();
}

void SdlWindow::redraw() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::pumpEvents(InputQueue& input) {
  if (window_ == nullptr) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        input.requestClose();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) input.requestClose();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED) {
          redraw();
        }
        break;
      case SDL_KEYDOWN:
        if (const char key = keyToCharacter(event.key.keysym)) input.pushKey(key);
        break;
      default:
        break;
    }
  }
}

void SdlWindow::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace jovian::platform
