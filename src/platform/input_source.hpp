#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace jovian::platform {

// Where typed bytes come from: the process's standard input, or a script in a test.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Waits at most timeoutMs milliseconds (a negative value waits until something arrives) and appends
  // what arrived to `into`. Returns false once the input has ended and nothing more will ever arrive.
  virtual bool fetch(std::string& into, int timeoutMs) = 0;
};

// Standard input read through its file descriptor, so that it can be polled without blocking.
class DescriptorInput final : public InputSource {
 public:
  explicit DescriptorInput(int fd = 0) : fd_(fd) {}
  bool fetch(std::string& into, int timeoutMs) override;

 private:
  int fd_;
};

// A scripted input: each fetch hands over the next chunk; after the last, the input has ended.
class ScriptedInput final : public InputSource {
 public:
  explicit ScriptedInput(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}
  explicit ScriptedInput(std::string text) : chunks_{std::move(text)} {}
  bool fetch(std::string& into, int timeoutMs) override;

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
};

}  // namespace jovian::platform
