#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/display.hpp"
#include "platform/input_source.hpp"

namespace jovian::platform {

// The one reader of standard input. Its look-ahead is shared by the dialog's reads, the key test of the
// animation and the final line read, so that the key which stops the animation is never lost: it stays
// here and becomes the first character of the final line. Keys typed into the window join the same queue.
class InputQueue {
 public:
  explicit InputQueue(InputSource& source) : source_(source) {}

  // The display whose events are answered by pumpEvents; without one, pumpEvents does nothing.
  void attachDisplay(Display& display) { display_ = &display; }
  // Lets the display answer its events now: keys typed into the window join this queue. Called once a
  // step at the key test, at every slice of a pause and while a read waits for typing.
  void pumpEvents() {
    if (display_ != nullptr) display_->pumpEvents(*this);
  }

  // The next character without taking it; waits for input. Empty at the end of input, or once the
  // window was closed.
  std::optional<char> peek();
  std::optional<char> take();

  // True when a character is waiting right now; never waits, never takes it and answers no window
  // event. The end of input is not a key.
  bool hasWaiting();

  // A key typed into the window.
  void pushKey(char key) {
    lineFeedPairsWithTaken_ = false;
    pending_.push_back(key);
  }
  // The window was closed: every wait ends at once and the animation stops, as for a key and Enter.
  void requestClose() { closeRequested_ = true; }
  bool closeRequested() const { return closeRequested_; }

 private:
  bool buffered() const { return head_ < pending_.size(); }
  void compact();
  // Drops a line feed that completes the carriage return taken last.
  void dropPairedLineFeed();

  InputSource& source_;
  Display* display_ = nullptr;
  std::string pending_;
  std::size_t head_ = 0;
  bool ended_ = false;
  bool closeRequested_ = false;
  bool lineFeedPairsWithTaken_ = false;
};

}  // namespace jovian::platform
