#include "almanac/format/output.hpp"

namespace jovian::almanac {

void Output::flush() {
  lastFlush_ = std::chrono::steady_clock::now();
  if (buffer_.empty() || stream_ == nullptr) return;
  if (ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size()) ok_ = false;
  if (ok_ && std::fflush(stream_) != 0) ok_ = false;
  buffer_.clear();
}

}  // namespace jovian::almanac
