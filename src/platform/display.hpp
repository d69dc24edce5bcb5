#pragma once

#include <string>

#include "platform/framebuffer.hpp"

namespace jovian::platform {

class InputQueue;

// Where the framebuffer is shown: a window, or memory in a test. The drawing code never sees it. The
// core calls it from its one thread, at these places only:
//   open, close   from GraphicsScreen::initGraph and closeGraph;
//   show          from GraphicsScreen::present, which the step loop calls after each step's drawing and
//                 once more when the animation ends;
//   pumpEvents    from InputQueue::pumpEvents: once a step at the key test, at every slice of a pause
//                 (SystemClock::delay) and of a console read that waits for typing.
// So a backend that answers its events in pumpEvents (an expose redrawn from the last frame shown, keys
// pushed into the queue, a close request passed on) never stops answering, whatever the run is doing.
class Display {
 public:
  virtual ~Display() = default;
  // Opens the screen; on failure returns false and says why in `cause`.
  virtual bool open(std::string& cause) = 0;
  // Shows a finished frame.
  virtual void show(const Framebuffer& frame) = 0;
  // Answers pending events: keys typed into the window go into `input`, a close request ends every wait.
  virtual void pumpEvents(InputQueue& input) = 0;
  virtual void close() = 0;
};

}  // namespace jovian::platform
