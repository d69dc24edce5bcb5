#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/display.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace jovian::platform {

// The framebuffer shown in an SDL2 window: 640x480 logical pixels, scaled by whole numbers with nearest
// neighbour, resizable but never smaller than 640x480, opening at the largest whole scale that fits the
// display. Presents without waiting for the display's refresh, so the animation is paced by its delay.
class SdlWindow final : public Display {
 public:
  SdlWindow() = default;
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool open(std::string& cause) override;
  void show(const Framebuffer& frame) override;
  void pumpEvents(InputQueue& input) override;
  void close() override;

 private:
  void redraw();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::array<std::uint32_t, static_cast<std::size_t>(screenWidth) * screenHeight> argb_{};
};

// The largest whole scale at which a 640x480 picture fits an area of the given size; at least 1.
int largestWholeScale(int availableWidth, int availableHeight);

}  // namespace jovian::platform
