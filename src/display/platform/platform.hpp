#pragma once

#include "display/platform/console.hpp"
#include "display/platform/graphics_screen.hpp"
#include "display/platform/keyboard.hpp"

namespace jovian::platform {

// What the run needs of its machine, handed to every operation together with the state.
struct Platform {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  GraphicsScreen& graphics;
};

}  // namespace jovian::platform
