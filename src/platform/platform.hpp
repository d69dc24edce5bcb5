#pragma once

#include "platform/console.hpp"
#include "platform/graphics_screen.hpp"
#include "platform/keyboard.hpp"

namespace jovian::platform {

// What the run needs of its machine, handed to every operation together with the state.
struct Platform {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  GraphicsScreen& graphics;
};

}  // namespace jovian::platform
