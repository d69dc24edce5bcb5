#include "almanac/libraries/opened_on_demand.hpp"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace jovian::almanac {

namespace {

// dlerror's text is the thread's own, but two threads opening at once would each see the other's.
std::mutex opening;

std::string lastError() {
  const char* why = dlerror();
  return why != nullptr ? why : "no reason given";
}

}  // namespace

void* OpenedOnDemand::library() {
  if (handle_ == nullptr) {
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr)
      throw std::runtime_error(std::string(neededFor_) + " need the library " + soname_ + ": " + lastError());
  }
  return handle_;
}

void* OpenedOnDemand::function(const char* name) {
  const std::lock_guard<std::mutex> lock(opening);
  dlerror();
  void* found = dlsym(library(), name);
  if (found == nullptr)
    throw std::runtime_error(std::string(neededFor_) + " need " + name + " from " + soname_ + ": " +
                             lastError());
  return found;
}

}  // namespace jovian::almanac
