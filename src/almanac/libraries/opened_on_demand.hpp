#pragma once

#include <string>

namespace jovian::almanac {

// A shared library the almanac opens the first time one of its functions is called (cairo for
// pictures, libical for calendars), so that a run that needs none of them starts without loading them
// and what they load in turn. Its functions are those of the same name in the library (the stubs in
// cairo_on_demand.cpp and ical_on_demand.cpp): each found once, from any thread.
class OpenedOnDemand {
 public:
  // `soname` as the build found it (libcairo.so.2); `neededFor` says what asked ("pictures").
  OpenedOnDemand(const char* soname, const char* neededFor) : soname_(soname), neededFor_(neededFor) {}
  // The function of that name, the library opened first if it is not yet. A library or a function that
  // cannot be found fails (std::runtime_error) saying which and what needs it.
  void* function(const char* name);

 private:
  void* library();
  const char* soname_;
  const char* neededFor_;
  void* handle_ = nullptr;
};

// A function of a library opened on demand as a pointer of its own type.
template <typename Function>
Function* functionOf(OpenedOnDemand& library, const char* name) {
  return reinterpret_cast<Function*>(library.function(name));
}

}  // namespace jovian::almanac
