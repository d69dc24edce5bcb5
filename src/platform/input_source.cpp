#include "platform/input_source.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace jovian::platform {

bool DescriptorInput::fetch(std::string& into, int timeoutMs) {
  if (timeoutMs == 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < std::chrono::milliseconds(1)) return true;
    lastLook_ = now;
  }
  pollfd waiting{fd_, POLLIN, 0};
  const int ready = ::poll(&waiting, 1, timeoutMs);
  if (ready < 0) return errno == EINTR;  // a signal (a resize, a resumed job) is no end of input
  if (ready == 0) return true;
  if ((waiting.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return true;
  char bytes[4096];
  const ssize_t count = ::read(fd_, bytes, sizeof bytes);
  if (count < 0) return errno == EINTR || errno == EAGAIN;
  if (count == 0) return false;
  into.append(bytes, static_cast<std::size_t>(count));
  return true;
}

}  // namespace jovian::platform
