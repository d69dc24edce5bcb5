#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "display/platform/input_source.hpp"

namespace jovian::platform {

// The one reader of standard input. Its look-ahead is shared by the dialog's reads, the key test of the
// animation and the final line read, so that the key which stops the animation is never lost: it stays
// here and becomes the first character of the final line. Keys typed into the window join the same queue.
class InputQueue {
 public:
  explicit InputQueue(InputSource& source) : source_(source) {}

  // Called while a read waits, so that a window keeps answering (events pumped, exposes redrawn).
  void setWhileWaiting(std::function<void()> whileWaiting) { whileWaiting_ = std::move(whileWaiting); }

  // The next character without taking it; waits for input. Empty at the end of input, or once the
  // window was closed.
  std::optional<char> peek();
  std::optional<char> take();

  // True when a character is waiting right now; never waits and never takes it. The end of input is
  // not a key.
  bool hasWaiting();

  // A key typed into the window.
  void pushKey(char key) { pending_.push_back(key); }
  // The window was closed: every wait ends at once and the animation stops, as for a key and Enter.
  void requestClose() { closeRequested_ = true; }
  bool closeRequested() const { return closeRequested_; }
  bool ended() const { return ended_; }

 private:
  bool buffered() const { return head_ < pending_.size(); }
  void compact();

  InputSource& source_;
  std::function<void()> whileWaiting_;
  std::string pending_;
  std::size_t head_ = 0;
  bool ended_ = false;
  bool closeRequested_ = false;
};

}  // namespace jovian::platform
