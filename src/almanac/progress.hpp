#pragma once

#include <chrono>

namespace jovian::almanac {

// Says how far a long run has come, on standard error when it is a terminal, once it has run a while:
// a second, or JOVIAN_PROGRESS_AFTER_MS milliseconds (the tests set 0, so that they need not know how
// fast the machine is). The line is cleared at the end.
class Progress {
 public:
  Progress();
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void operator()(double fraction);

 private:
  bool shown_;
  std::chrono::milliseconds delay_;
  bool written_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace jovian::almanac
