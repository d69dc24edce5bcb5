#include "platform/terminal.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace jovian::platform {

namespace {

// Shared with the signal handlers, which may only touch plain data and call async-signal-safe functions.
termios savedMode{};
termios singleKeyMode{};
volatile std::sig_atomic_t haveSavedMode = 0;
volatile std::sig_atomic_t singleKeyWanted = 0;  // the animation runs: single keys when in the foreground
volatile std::sig_atomic_t modeChanged = 0;      // the terminal is in single-key mode now

// Every signal whose default action ends the process (those that cannot be caught aside), with the
// real-time signals from SIGRTMIN to SIGRTMAX, known only when the program runs.
constexpr int terminatingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,   SIGUSR2,
    SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS, SIGIO,   SIGSTKFLT, SIGPWR};

// Is this process the terminal's foreground job? Changing the mode from the background would stop it.
bool inForeground() {
  return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

void restoreMode() {
  if (haveSavedMode && modeChanged) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
    modeChanged = 0;
  }
}

void enterSingleKeyModeIfForeground() {
  if (singleKeyWanted && inForeground()) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &singleKeyMode);  // TCSANOW: what was typed ahead is kept
    modeChanged = 1;
  }
}

void onTerminatingSignal(int signalNumber) {
  restoreMode();
  // The handler was installed with SA_RESETHAND: raising again takes the default action, so the
  // caller sees the process end by this signal.
  ::raise(signalNumber);
}

void onStop(int) {
  const int savedErrno = errno;
  restoreMode();
  // Stop for real with the default action, unblocked inside this handler...
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // ...and on `fg`, continue where the animation was (after `bg`, the terminal is left alone).
  struct sigaction again {};
  again.sa_handler = onStop;
  sigemptyset(&again.sa_mask);
  sigaction(SIGTSTP, &again, nullptr);
  enterSingleKeyModeIfForeground();
  errno = savedErrno;
}

// A job started in the background and brought to the foreground with `fg` gets its single keys then.
void onContinue(int) {
  const int savedErrno = errno;
  enterSingleKeyModeIfForeground();
  errno = savedErrno;
}

// Installs a handler unless the parent asked for the signal to be ignored (`trap '' HUP`, nohup).
void handleUnlessIgnored(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction current {};
  if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

void installHandlers() {
  for (const int signalNumber : terminatingSignals) {
    handleUnlessIgnored(signalNumber, onTerminatingSignal, static_cast<int>(SA_RESETHAND));
  }
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber)
    handleUnlessIgnored(signalNumber, onTerminatingSignal, static_cast<int>(SA_RESETHAND));
  handleUnlessIgnored(SIGTSTP, onStop, 0);
  handleUnlessIgnored(SIGCONT, onContinue, SA_RESTART);
  // A library that ends the process itself (the X library when its connection breaks calls exit())
  // runs no destructor: the mode comes back from here too.
  std::atexit(restoreMode);
}

}  // namespace

void guardStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1) {
      const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
      if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
      }
    }
  }
}

Terminal::Terminal() {
  inputIsTerminal_ = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &savedMode) == 0;
  if (!inputIsTerminal_) return;
  singleKeyMode = savedMode;
  singleKeyMode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  singleKeyMode.c_cc[VMIN] = 1;
  singleKeyMode.c_cc[VTIME] = 0;
  haveSavedMode = 1;
  installHandlers();
}

Terminal::~Terminal() {
  restore();
}

bool Terminal::outputIsTerminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

void Terminal::enterSingleKeyMode() {
  if (!inputIsTerminal_) return;
  singleKeyWanted = 1;
  enterSingleKeyModeIfForeground();
}

void Terminal::followForeground() {
  if (inputIsTerminal_ && singleKeyWanted && !modeChanged) enterSingleKeyModeIfForeground();
}

void Terminal::restore() {
  if (!inputIsTerminal_) return;
  singleKeyWanted = 0;
  restoreMode();
}

}  // namespace jovian::platform
