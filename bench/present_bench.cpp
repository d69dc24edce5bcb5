// Showing a finished frame in the window: the palette conversion, the texture upload and the present.
// Runs in the window under $DISPLAY when there is one, else under SDL's offscreen driver.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>

#include "platform/framebuffer.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace {

using namespace jovian::platform;

void presentAFrame(benchmark::State& state) {
  if (getenv("DISPLAY") == nullptr && getenv("SDL_VIDEODRIVER") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlWindow window;
  std::string cause;
  if (!window.open(cause)) {
    state.SkipWithError(cause.c_str());
    return;
  }
  Framebuffer frame;
  drawCircle(frame, 319, 239, 11, 15);
  drawText(frame, 179, 10, "JUPITER AND THE GAILLEAN SATELLITES", 15);
  for (auto _ : state) window.show(frame, 0, screenHeight - 1);
  window.close();
}
BENCHMARK(presentAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
