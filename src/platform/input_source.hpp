#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace jovian::platform {

// Where typed bytes come from: the process's standard input, or a script in a test.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Waits at most timeoutMs milliseconds (a negative value waits until something arrives) and appends
  // what arrived to `into`. Returns false once the input has ended and nothing more will ever arrive.
  virtual bool fetch(std::string& into, int timeoutMs) = 0;
};

// Standard input read through its file descriptor, so that it can be polled without blocking. A look
// that may not wait is made once a millisecond at most (the animation's key test at a delay of 0 comes
// every few microseconds, and a key is seen within the millisecond all the same).
class DescriptorInput final : public InputSource {
 public:
  explicit DescriptorInput(int fd = 0) : fd_(fd) {}
  bool fetch(std::string& into, int timeoutMs) override;

 private:
  int fd_;
  std::chrono::steady_clock::time_point lastLook_{};
};

}  // namespace jovian::platform
