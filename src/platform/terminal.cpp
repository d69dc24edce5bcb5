#include "platform/terminal.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace jovian::platform {

namespace {

// Shared with the signal handlers, which may only touch plain data and call async-signal-safe functions.
termios savedMode{};
termios singleKeyMode{};
volatile std::sig_atomic_t haveSavedMode = 0;
volatile std::sig_atomic_t singleKeyActive = 0;

constexpr int terminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                      SIGBUS, SIGFPE,  SIGILL, SIGABRT};

void restoreFromHandler() {
  if (haveSavedMode) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

void onTerminatingSignal(int signalNumber) {
  restoreFromHandler();
  // The handler was installed with SA_RESETHAND: raising again takes the default action, so the
  // caller sees the process end by this signal.
  ::raise(signalNumber);
}

void onStop(int) {
  const int savedErrno = errno;
  restoreFromHandler();
  // Stop for real with the default action, unblocked inside this handler...
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // ...and on `fg`, continue where the animation was.
  struct sigaction again {};
  again.sa_handler = onStop;
  sigemptyset(&again.sa_mask);
  sigaction(SIGTSTP, &again, nullptr);
  if (singleKeyActive) ::tcsetattr(STDIN_FILENO, TCSANOW, &singleKeyMode);
  errno = savedErrno;
}

void installHandlers() {
  for (const int signalNumber : terminatingSignals) {
    struct sigaction action {};
    action.sa_handler = onTerminatingSignal;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
  }
  struct sigaction stop {};
  stop.sa_handler = onStop;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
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
  singleKeyActive = 1;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &singleKeyMode);  // TCSANOW: what was typed ahead is kept
}

void Terminal::restore() {
  if (!inputIsTerminal_) return;
  singleKeyActive = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

}  // namespace jovian::platform
