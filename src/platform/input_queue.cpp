#include "platform/input_queue.hpp"

namespace jovian::platform {

namespace {
// How long a read waits for bytes before it lets the window pump its events again.
constexpr int waitSliceMs = 15;
}  // namespace

std::optional<char> InputQueue::peek() {
  while (!buffered() && !ended_ && !closeRequested_) {
    compact();
    if (!source_.fetch(pending_, display_ != nullptr ? waitSliceMs : -1)) ended_ = true;
    dropPairedLineFeed();
    pumpEvents();
  }
  if (!buffered()) return std::nullopt;
  return pending_[head_];
}

std::optional<char> InputQueue::take() {
  const auto next = peek();
  if (!next) return next;
  ++head_;
  // A carriage return and the line feed after it are one line end, however far apart they arrive (a
  // serial line or a remote terminal may hand them over in two reads).
  lineFeedPairsWithTaken_ = *next == '\r';
  dropPairedLineFeed();
  return next;
}

bool InputQueue::hasWaiting() {
  if (!buffered() && !ended_) {
    compact();
    if (!source_.fetch(pending_, 0)) ended_ = true;
    dropPairedLineFeed();
  }
  return buffered();
}

void InputQueue::dropPairedLineFeed() {
  if (!lineFeedPairsWithTaken_ || !buffered()) return;
  if (pending_[head_] == '\n') ++head_;
  lineFeedPairsWithTaken_ = false;
}

void InputQueue::compact() {
  if (head_ == pending_.size()) {
    pending_.clear();
    head_ = 0;
  }
}

}  // namespace jovian::platform
