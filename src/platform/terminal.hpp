#pragma once

namespace jovian::platform {

// Opens /dev/null on any of the descriptors 0, 1 and 2 that is closed, so that nothing the program opens
// later (a window's connection) takes their place and receives the console's text.
void guardStandardDescriptors();

// The mode of the terminal on standard input, saved when the run starts and given back on every exit:
// a normal end, an early exit (the destructor runs while the exit unwinds), an exit() called by a library
// (from an atexit handler), every signal whose default action ends the process, crashes included (the
// handler restores it, then the signal takes its default course; a signal the parent ignores stays
// ignored), and around Ctrl+Z (restored while stopped, single-key mode again after `fg`, and after `bg`
// then `fg` too). A job in the background leaves the terminal's mode alone until it is brought to the
// foreground.
// Without a terminal on standard input every operation does nothing.
class Terminal {
 public:
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  static bool outputIsTerminal();

  // Non-canonical input without echo, so that a single key is seen at once. Typed-ahead input is kept.
  void enterSingleKeyMode();
  // The mode saved at the start.
  void restore();
  // Single-key mode again if the animation wants it and the job has come to the foreground without a
  // signal (`bg` then `fg` sends none to a running job): called on every key test and in every pause.
  void followForeground();

 private:
  bool inputIsTerminal_ = false;
};

}  // namespace jovian::platform
