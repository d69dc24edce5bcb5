// The real `jovian` binary, run as a user runs it: answers piped in or typed on a terminal, the window
// under SDL's dummy driver (which saves each presented frame) or a real X server (Xvfb).

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>
#include <utility>

#include "astro/angles.hpp"
#include "platform/framebuffer.hpp"
#include "run/step_loop.hpp"
#include "support/process.hpp"
#include "support/test_machine.hpp"
#include "support/x_clients.hpp"

namespace jovian::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string binary = JOVIAN_BINARY;
// The GL and X11 libraries behind a real window keep allocations to the end of the process, which a
// sanitizer build would report as leaks of the program; leaks of the program's own code are looked for
// by the unit tests and by the runs under the dummy driver, which loads none of them.
const std::pair<const std::string, std::string> noLeakCheckOfWindowLibraries{"ASAN_OPTIONS",
                                                                             "detect_leaks=0"};
// A few steps, each paused long enough (20 ms) that a test sees the animation read single keys.
const std::string shortRun = "0 0 1 4 2027\n0 6 1 4 2027\n0.001\n20\nn\n5\n5\nt\n10 100\n";
const std::string longRun = "0 0 1 4 2027\n0 0 1 5 2027\n0.001\n20\nn\n5\n5\nt\n10 100\n";

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct TemporaryDirectory {
  TemporaryDirectory() {
    char pattern[] = "/tmp/jovian-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TemporaryDirectory() { fs::remove_all(path); }
  fs::path path;
};

// A saved frame (a BMP of 24 or 32 bits a pixel) as colour indices of the 16-colour palette.
std::optional<platform::Framebuffer> loadFrame(const fs::path& path) {
  const std::string bmp = readFile(path);
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return std::nullopt;
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(
        static_cast<unsigned char>(bmp[at]) | static_cast<unsigned char>(bmp[at + 1]) << 8 |
        static_cast<unsigned char>(bmp[at + 2]) << 16 | static_cast<unsigned char>(bmp[at + 3]) << 24);
  };
  const std::uint32_t offset = u32(10);
  const auto width = static_cast<std::int32_t>(u32(18));
  const auto height = static_cast<std::int32_t>(u32(22));
  const int bits = static_cast<unsigned char>(bmp[28]);
  if (width != platform::screenWidth || std::abs(height) != platform::screenHeight ||
      (bits != 24 && bits != 32)) {
    return std::nullopt;
  }
  const std::size_t rowBytes =
      (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits / 8) + 3) / 4 * 4;
  platform::Framebuffer frame;
  for (int y = 0; y < platform::screenHeight; ++y) {
    const int stored = height > 0 ? platform::screenHeight - 1 - y : y;
    for (int x = 0; x < platform::screenWidth; ++x) {
      const std::size_t at =
          offset + static_cast<std::size_t>(stored) * rowBytes + static_cast<std::size_t>(x * bits / 8);
      const std::uint32_t rgb = static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + 2]) << 16 |
                                                           static_cast<unsigned char>(bmp[at + 1]) << 8 |
                                                           static_cast<unsigned char>(bmp[at]));
      const auto colour = std::find(platform::egaPalette.begin(), platform::egaPalette.end(), rgb);
      if (colour == platform::egaPalette.end()) return std::nullopt;
      frame.putPixel(x, y, static_cast<std::uint8_t>(colour - platform::egaPalette.begin()));
    }
  }
  return frame;
}

std::vector<fs::path> savedFrames(const fs::path& directory) {
  std::vector<fs::path> frames;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().extension() == ".bmp") frames.push_back(entry.path());
  }
  std::sort(frames.begin(), frames.end());
  return frames;
}

TEST(EndToEnd, APipedRunShowsTheDialogAndLeavesItsLastFrameAsComputed) {
  TemporaryDirectory frames;
  const auto env = environmentWith({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}});
  const Finished run = runProgram({binary}, shortRun, env, frames.path.string());
  ASSERT_EQ(run.ending.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, readFile(JOVIAN_TEST_DATA_DIR "/dialog_transcript.txt"));
  EXPECT_EQ(run.err, "");

  // The same run in memory gives the frame the program should have left on the screen.
  TestSimulation expected(shortRun);
  ASSERT_EQ(run::runSimulation(expected.sim), 0);
  const auto& s = expected.sim.state;
  EXPECT_EQ(expected.machine.clock.pauses, 5);  // 0:00 to 0:06 in steps of 1.44 minutes

  const auto saved = savedFrames(frames.path);
  ASSERT_FALSE(saved.empty());
  const auto last = loadFrame(saved.back());
  ASSERT_TRUE(last) << saved.back();
  EXPECT_TRUE(sameScreen(*last, expected.machine.display.lastShown));
  // Each satellite's dot, where the mapping puts it (the telescope view: west to the left, north down).
  const int colours[] = {1, 2, 3, 15};
  for (const int k : satelliteNumbers) {
    const int x = 319 - astro::truncToInt32(s.satellites.x[k] * s.pixelsPerRadius + 0.5);
    const int y = 239 + astro::truncToInt32(s.satellites.y[k] * s.pixelsPerRadius + 0.5);
    EXPECT_EQ(last->pixel(x, y), colours[k - 1]) << k;
    EXPECT_EQ(last->pixel(x, y + 1), colours[k - 1]) << k;
  }
  EXPECT_EQ(last->pixel(319, 239 - 11), 15);  // Jupiter's outline
}

TEST(EndToEnd, AMalformedAnswerEndsTheProgramWithCode106BeforeAnyWindow) {
  TemporaryDirectory frames;
  const auto env = environmentWith({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}});
  const Finished run = runProgram({binary}, "0 0 1 4,2027\n", env, frames.path.string());
  EXPECT_EQ(run.ending.exitCode, 106);
  EXPECT_NE(run.err.find("Runtime error 106: invalid numeric format: \"4,2027\""), std::string::npos)
      << run.err;
  EXPECT_TRUE(savedFrames(frames.path).empty());
}

// Without a display the program ends with code 1 and the graphics layer's message before it asks its
// first question: no one answers nine questions for a window that cannot open.
TEST(EndToEnd, WithoutADisplayTheProgramEndsWithCode1BeforeItsFirstQuestion) {
  const auto env = environmentWith({{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  const Finished run = runProgram({binary}, shortRun, env);
  EXPECT_EQ(run.ending.exitCode, 1);
  EXPECT_EQ(run.err.rfind("BGI Error: Graphics not initialized (use InitGraph)\n", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("DISPLAY"), std::string::npos) << "the second line says why";
  EXPECT_EQ(run.out.find("What is the first date"), std::string::npos) << run.out;
}

TEST(EndToEnd, OnATerminalAKeyStopsTheAnimationAndEnterEndsTheRun) {
  TerminalSession session({binary},
                          environmentWith({{"SDL_VIDEODRIVER", "offscreen"}, noLeakCheckOfWindowLibraries}));
  const std::string before = session.modeSnapshot();
  session.type(longRun);
  ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter)) << "the animation reads single keys";
  std::this_thread::sleep_for(200ms);
  session.type("q");
  ASSERT_TRUE(session.waitForLineMode(true, giveUpAfter)) << "the final wait reads a line again";
  EXPECT_FALSE(session.waitForEnd(300ms)) << "a key other than Enter must still be followed by Enter";
  session.type("\r");
  const auto ending = session.waitForEnd(giveUpAfter);
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->exitCode, 0);
  EXPECT_EQ(session.modeSnapshot(), before);
  EXPECT_NE(session.screen().find("What is the latitude and longitude"), std::string::npos);
}

// --- Every exit gives the terminal back as it found it ------------------------------------------

std::vector<std::string> offscreen() {
  return environmentWith({{"SDL_VIDEODRIVER", "offscreen"}, noLeakCheckOfWindowLibraries});
}

TEST(ExitPaths, EachEndOfARunLeavesTheTerminalAsItWas) {
  struct Case {
    const char* what;
    std::string typed;
    std::vector<std::string> environment;
    int exitCode;
  };
  const Case cases[] = {
      {"a normal end", shortRun + "\r", offscreen(), 0},
      {"a malformed answer", "0 0 1 4 2027\r0 0 1 4,2027\r", offscreen(), 106},
      {"no screen", shortRun,
       environmentWith({{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalSession session({binary}, c.environment);
    const std::string before = session.modeSnapshot();
    for (const char key : c.typed) session.type(std::string(1, key));
    const auto ending = session.waitForEnd(giveUpAfter);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->exitCode, c.exitCode);
    EXPECT_EQ(session.modeSnapshot(), before);
  }
}

// Every signal whose default action ends a process ends the program by that signal with the terminal given
// back, sent while the animation reads single keys and (the usual three) during the final wait.
TEST(ExitPaths, ASignalEndsTheProgramByThatSignalWithTheTerminalGivenBack) {
  struct Case {
    int signalNumber;
    bool alsoAtTheEnd;
  };
  const Case cases[] = {{SIGINT, true},        {SIGTERM, true},  {SIGHUP, true},     {SIGQUIT, false},
                        {SIGPIPE, false},      {SIGXCPU, false}, {SIGXFSZ, false},   {SIGUSR1, false},
                        {SIGUSR2, false},      {SIGALRM, false}, {SIGVTALRM, false}, {SIGPROF, false},
                        {SIGSYS, false},       {SIGTRAP, false}, {SIGSTKFLT, false}, {SIGRTMIN, false},
                        {SIGRTMIN + 5, false}, {SIGRTMAX, false}};
  // Under valgrind the session's leader (a fork of this test) cannot pass on SIGSYS, SIGSTKFLT and
  // SIGRTMAX: valgrind takes them for itself.
  const char* preloaded = std::getenv("LD_PRELOAD");
  const bool underValgrind = preloaded != nullptr && std::strstr(preloaded, "vgpreload") != nullptr;
  for (const auto& c : cases) {
    if (underValgrind &&
        (c.signalNumber == SIGSYS || c.signalNumber == SIGSTKFLT || c.signalNumber == SIGRTMAX))
      continue;
    for (const bool duringTheAnimation : {true, false}) {
      if (!duringTheAnimation && !c.alsoAtTheEnd) continue;
      SCOPED_TRACE(::testing::Message() << strsignal(c.signalNumber)
                                        << (duringTheAnimation ? " in the animation" : " at the end"));
      TerminalSession session({binary}, offscreen());
      const std::string before = session.modeSnapshot();
      session.type(duringTheAnimation ? longRun : shortRun);
      ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter));
      ASSERT_TRUE(duringTheAnimation || session.waitForLineMode(true, giveUpAfter));
      std::this_thread::sleep_for(100ms);
      session.sendSignal(c.signalNumber);
      const auto ending = session.waitForEnd(giveUpAfter);
      ASSERT_TRUE(ending);
      EXPECT_EQ(ending->signal, c.signalNumber);
      EXPECT_EQ(session.modeSnapshot(), before);
    }
  }
}

// Waits until `holds` does, at most a minute: whether it does.
template <typename Condition>
bool eventually(const Condition& holds, std::chrono::milliseconds every = 20ms) {
  const auto deadline = std::chrono::steady_clock::now() + giveUpAfter;
  for (;;) {
    if (holds()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(every);
  }
}

// Types Ctrl+Z and waits for the job to stop, as a shell would see it.
bool stopWithCtrlZ(TerminalSession& session) {
  session.type("\x1a");
  return eventually([&] { return session.jobStopped(); }, 10ms);
}

// Stops the animation with a key and ends the run with Enter, as a user would, and checks that it ended well.
void stopAndEndTheRun(TerminalSession& session) {
  session.type("q");
  ASSERT_TRUE(session.waitForLineMode(true, giveUpAfter)) << "the final wait reads a line";
  session.type("\r");
  const auto ending = session.waitForEnd(giveUpAfter);
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->exitCode, 0);
}

// A signal the parent ignores (`trap '' HUP`, nohup) stays ignored: the run goes on to its normal end.
TEST(ExitPaths, ASignalTheParentIgnoresStaysIgnored) {
  TerminalSession session({"/bin/sh", "-c", "trap '' HUP INT TERM; exec \"$0\"", binary}, offscreen());
  session.type(longRun);
  ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter));
  for (const int signalNumber : {SIGHUP, SIGINT, SIGTERM}) session.sendSignal(signalNumber);
  EXPECT_FALSE(session.waitForEnd(500ms)) << "none of them ended it";
  stopAndEndTheRun(session);
}

// After Ctrl+Z and `bg` the animation goes on without touching the terminal (changing its mode from the
// background would stop the job again); after `fg`, which hands a running job the terminal without a
// signal, it reads single keys again.
TEST(ExitPaths, InTheBackgroundTheAnimationLeavesTheTerminalAlone) {
  TerminalSession session({binary}, offscreen());
  const std::string before = session.modeSnapshot();
  session.type(longRun);
  ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter));
  ASSERT_TRUE(stopWithCtrlZ(session));
  session.continueInBackground();
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(session.jobStopped()) << "still running in the background";
  EXPECT_EQ(session.modeSnapshot(), before);
  session.continueInForeground();
  ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter)) << "single keys again in the foreground";
  stopAndEndTheRun(session);
  EXPECT_EQ(session.modeSnapshot(), before);
}

TEST(ExitPaths, CtrlZGivesTheTerminalBackAndFgResumesTheAnimation) {
  TerminalSession session({binary}, offscreen());
  const std::string before = session.modeSnapshot();
  session.type(longRun);
  ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter));
  ASSERT_TRUE(stopWithCtrlZ(session));
  EXPECT_EQ(session.modeSnapshot(), before) << "the shell gets the terminal as it was";
  session.sendSignal(SIGCONT);  // what `fg` does
  ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter)) << "the animation reads single keys again";
  stopAndEndTheRun(session);
  EXPECT_EQ(session.modeSnapshot(), before);
}

TEST(EndToEnd, HelpAndVersionAnswerWithoutTheDialog) {
  const Finished help = runProgram({binary, "--help"}, "", environmentWith({}));
  EXPECT_EQ(help.ending.exitCode, 0);
  EXPECT_EQ(help.out.rfind("jovian: Jupiter and its four Galilean satellites", 0), 0u) << help.out;
  EXPECT_EQ(help.out.find("What is the first date"), std::string::npos) << "no dialog";
  const Finished version = runProgram({binary, "--version"}, "", environmentWith({}));
  EXPECT_EQ(version.ending.exitCode, 0);
  EXPECT_EQ(version.out.rfind("jovian ", 0), 0u);
  const Finished other = runProgram({binary, "--colour\x1b[31m"}, "", environmentWith({}));
  EXPECT_EQ(other.ending.exitCode, 2);
  EXPECT_EQ(other.err.find('\x1b'), std::string::npos) << "the argument is not echoed";
}

// --- The real window under an X server ---------------------------------------------------------

// What a session that went wrong shows and how it ended, for a failure's message.
std::string describe(TerminalSession& session) {
  std::ostringstream text;
  text << "screen: [" << session.screen() << "]";
  if (const auto ending = session.waitForEnd(100ms)) {
    text << " ended with "
         << (ending->exitCode ? "exit code " + std::to_string(*ending->exitCode)
                              : "signal " + std::to_string(ending->signal.value_or(0)));
  }
  return text.str();
}

// Starts an X server of its own (Xvfb) and returns its process and display name, when Xvfb is installed.
// Each test program runs its own server on a display number of its own (one chosen by the server would
// race with the servers of the programs running beside it, and a loser may listen on part of its sockets
// only). A number in use makes the server fail at once, and the next one is tried. The server keeps going
// when its last client leaves (-noreset): one that resets then drops a client connecting meanwhile, as
// the program does while the test's xdotool looks for its window.
std::optional<std::pair<pid_t, std::string>> startXServer(long salt) {
  if (system("command -v Xvfb > /dev/null 2>&1") != 0) return std::nullopt;
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int number = 100 + static_cast<int>((getpid() * 31L + salt * 7919L + attempt * 977L) % 30000);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
      const std::string fd = std::to_string(pipeFds[1]);
      const std::string name = ":" + std::to_string(number);
      execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
             "-nolisten", "tcp", "-noreset", nullptr);
      _exit(127);
    }
    close(pipeFds[1]);
    char ready[16] = {};
    const ssize_t n = read(pipeFds[0], ready, sizeof ready - 1);
    close(pipeFds[0]);
    const std::string candidate = ":" + std::to_string(number);
    if (n > 0 &&
        system(("DISPLAY=" + candidate + " xdotool getdisplaygeometry > /dev/null 2>&1").c_str()) == 0) {
      return std::pair{pid, candidate};
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return std::nullopt;
}

class RealWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (auto started = startXServer(97)) std::tie(server, display) = *started;
  }
  static void TearDownTestSuite() {
    if (server > 0) kill(server, SIGTERM), waitpid(server, nullptr, 0);
  }
  void SetUp() override {
    if (display.empty()) GTEST_SKIP() << "Xvfb is not installed";
    // A server that stopped answering (a machine under heavy load has seen one go) is started afresh.
    if (x11("xdotool getdisplaygeometry > /dev/null 2>&1") != 0) {
      TearDownTestSuite();
      server = -1;
      display.clear();
      SetUpTestSuite();
      ASSERT_FALSE(display.empty()) << "no X server could be started";
    }
  }
  std::vector<std::string> environment() const { return environmentOn(display); }
  static std::vector<std::string> environmentOn(const std::string& on) {
    return environmentWith(
        {{"DISPLAY", on}, {"SDL_VIDEODRIVER", ""}, {"WAYLAND_DISPLAY", ""}, noLeakCheckOfWindowLibraries});
  }
  int x11(const std::string& command) const { return system(("DISPLAY=" + display + " " + command).c_str()); }
  // What an X command prints.
  std::string x11Output(const std::string& command) const {
    std::string text;
    if (std::FILE* pipe = popen(("DISPLAY=" + display + " " + command + " 2>/dev/null").c_str(), "r")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
      pclose(pipe);
    }
    return text;
  }
  // Types a key into the window. With no window manager the keyboard follows the pointer, so the
  // pointer is put over the window first; should the window be briefly out of reach (an X error aborts
  // the command before the key is sent), it is tried again.
  // Types a key into the window, trying again until xdotool says it was sent or, where the key ends the
  // run (`closes`), the program has ended: the window then gone, xdotool can only fail.
  bool typeIntoWindow(const std::string& key, TerminalSession* closes = nullptr) const {
    return eventually(
        [&] {
          return x11("xdotool search --name Jovian mousemove --window %1 320 240 key " + key +
                     " 2> /dev/null") == 0 ||
                 (closes && closes->ended());
        },
        100ms);
  }
  // Waits for the window to be mapped (drawing what the program writes meanwhile, so it never waits on
  // a full terminal); false at once should the program end first.
  bool waitForWindow(TerminalSession& session) const {
    return eventually(
               [&] {
                 session.screen();
                 return session.ended() || x11("xdotool search --name Jovian > /dev/null 2>&1") == 0;
               },
               50ms) &&
           !session.ended();
  }

  // Waits for the animation to be over, the last frame waiting for Enter (the window's title says so),
  // and gives that window's id: the window that stays, whatever windows came before it (one may be made
  // anew once its renderer is chosen, and the terminal reads lines in the questions as in the final
  // wait). Empty should the program end first.
  std::string windowWaitingForEnter(TerminalSession& session) const {
    std::string window;
    eventually([&] {
      session.screen();
      window = x11Output("xdotool search --name 'press Enter' | head -1");
      window.erase(std::remove(window.begin(), window.end(), '\n'), window.end());
      return !window.empty() || session.ended();
    });
    return session.ended() ? std::string() : window;
  }

  static inline pid_t server = -1;
  static inline std::string display;
};

TEST_F(RealWindow, AKeyTypedIntoTheWindowStopsItAndEnterTypedThereEndsTheRun) {
  TerminalSession session({binary}, environment());
  session.type(longRun);
  ASSERT_TRUE(waitForWindow(session)) << describe(session);
  ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter));
  ASSERT_TRUE(typeIntoWindow("q"));
  ASSERT_TRUE(session.waitForLineMode(true, giveUpAfter)) << "the animation stopped";
  EXPECT_FALSE(session.waitForEnd(300ms));
  // Enter closes the window at once, which can make xdotool report an error after it sent the key: the
  // program's end is what counts (a minute of tries was spent on a window that was gone).
  typeIntoWindow("Return", &session);
  const auto ending = session.waitForEnd(giveUpAfter);
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->exitCode, 0);
}

TEST_F(RealWindow, ClosingTheWindowEndsTheRunAsAKeyAndEnterWould) {
  for (const bool duringTheAnimation : {true, false}) {
    SCOPED_TRACE(duringTheAnimation ? "during the animation" : "during the final wait");
    TerminalSession session({binary}, environment());
    const std::string before = session.modeSnapshot();
    session.type(duringTheAnimation ? longRun : shortRun);
    ASSERT_TRUE(waitForWindow(session)) << describe(session);
    if (duringTheAnimation)
      ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter));
    else
      ASSERT_FALSE(windowWaitingForEnter(session).empty()) << describe(session);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(x11(JOVIAN_CLOSE_WINDOW " Jovian"), 0);
    const auto ending = session.waitForEnd(giveUpAfter);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->exitCode, 0);
    EXPECT_EQ(session.modeSnapshot(), before);
  }
}

// The tests' X server lets in a client that connects as the last one leaves. One that resets then
// (Xvfb's default) drops it: the program, connecting while the test's xdotool looked for its window, was
// told that no X server answers, now and then on a busy machine. The server is held (SIGSTOP) while its
// one client leaves and another connects, so that it meets both at once.
TEST_F(RealWindow, AClientConnectingAsTheLastOneLeavesIsLetIn) {
  const auto own = startXServer(6151);
  ASSERT_TRUE(own);
  struct Server {
    pid_t pid;
    ~Server() { kill(pid, SIGCONT), kill(pid, SIGTERM), waitpid(pid, nullptr, 0); }
  } const held{own->first};
  XClient last(own->second, XClient::Stays::tillKilled);
  ASSERT_TRUE(last.connected());
  kill(held.pid, SIGSTOP);
  last.kill();
  XClient next(own->second, XClient::Stays::no);
  ASSERT_TRUE(next.waitingForTheServer());
  kill(held.pid, SIGCONT);
  EXPECT_TRUE(next.letIn());
}

// What is on the X server's screen inside the window, read from outside the program, as colour indices.
std::optional<platform::Framebuffer> screenshotOf(const std::string& display, const std::string& window) {
  const std::string command =
      "DISPLAY=" + display + " import -window " + window + " -depth 8 ppm:- 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string ppm;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ppm.append(buffer, n);
  pclose(pipe);
  std::istringstream header(ppm);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  if (magic != "P6" || width != platform::screenWidth || height != platform::screenHeight || maximum != 255) {
    return std::nullopt;
  }
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  if (ppm.size() < start + static_cast<std::size_t>(width * height * 3)) return std::nullopt;
  platform::Framebuffer frame;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = start + static_cast<std::size_t>((y * width + x) * 3);
      const std::uint32_t rgb = static_cast<std::uint32_t>(static_cast<unsigned char>(ppm[at]) << 16 |
                                                           static_cast<unsigned char>(ppm[at + 1]) << 8 |
                                                           static_cast<unsigned char>(ppm[at + 2]));
      const auto colour = std::find(platform::egaPalette.begin(), platform::egaPalette.end(), rgb);
      if (colour == platform::egaPalette.end()) return std::nullopt;
      frame.putPixel(x, y, static_cast<std::uint8_t>(colour - platform::egaPalette.begin()));
    }
  }
  return frame;
}

TEST_F(RealWindow, SurvivesResizeMinimiseAndExposeAndShowsTheFramePixelForPixel) {
  TerminalSession session({binary}, environment());
  session.type(shortRun);
  const std::string window = windowWaitingForEnter(session);
  ASSERT_FALSE(window.empty()) << "the last frame is shown, waiting for Enter; " << describe(session);
  ASSERT_TRUE(session.inLineMode());
  // The window opened at the largest whole scale that fits an 800x600 screen: 1.
  ASSERT_EQ(x11("xdotool getwindowgeometry " + window + " | grep -q 'Geometry: 640x480'"), 0);

  for (const std::string& action :
       {"windowsize " + window + " 1000 700", "windowsize " + window + " 300 200",
        "windowsize " + window + " 640 480", "windowminimize " + window, "windowunmap " + window,
        "windowmap " + window, "windowraise " + window}) {
    ASSERT_EQ(x11("xdotool " + action), 0) << action;
    std::this_thread::sleep_for(150ms);
    ASSERT_FALSE(session.waitForEnd(1ms)) << "still running after " << action;
  }
  ASSERT_TRUE(eventually(
      [&] { return x11("xdotool getwindowgeometry " + window + " | grep -q 'Geometry: 640x480'") == 0; }));

  // The frame as the program shows it once it has answered the last expose.
  TestSimulation expected(shortRun);
  ASSERT_EQ(run::runSimulation(expected.sim), 0);
  std::optional<platform::Framebuffer> shot;
  const bool shown = eventually(
      [&] {
        shot = screenshotOf(display, window);
        return shot && sameScreen(*shot, expected.machine.display.lastShown);
      },
      100ms);
  ASSERT_TRUE(shot) << "no 640x480 screenshot in the 16 colours";
  EXPECT_TRUE(shown) << "the window does not show the frame";

  session.type("\r");
  const auto ending = session.waitForEnd(giveUpAfter);
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->exitCode, 0);
}

// The window asks the window manager for no less than 640x480, and once the animation is over its title
// says that the last frame waits for Enter.
TEST_F(RealWindow, AsksForItsMinimumSizeAndSaysWhenItWaitsForEnter) {
  TerminalSession session({binary}, environment());
  session.type(longRun);
  ASSERT_TRUE(waitForWindow(session)) << describe(session);
  // The window may be made anew once its renderer is chosen: the hint is looked for on the one that stays.
  std::string window;
  const bool hinted = eventually([&] {
    window = x11Output("xdotool search --name Jovian | head -1");
    return x11Output("xprop -id " + window + " WM_NORMAL_HINTS").find("minimum size: 640 by 480") !=
           std::string::npos;
  });
  EXPECT_TRUE(hinted);
  EXPECT_EQ(x11Output("xdotool getwindowname " + window).find("press Enter"), std::string::npos);
  ASSERT_TRUE(typeIntoWindow("q"));
  ASSERT_TRUE(session.waitForLineMode(true, giveUpAfter));
  EXPECT_TRUE(eventually([&] {
    return x11Output("xdotool getwindowname " + window).find("press Enter to close") != std::string::npos;
  }));
  session.type("\r");
  ASSERT_TRUE(session.waitForEnd(giveUpAfter));
}

// The X library ends the process itself when its connection breaks (it calls exit()): the terminal's mode
// comes back all the same.
TEST_F(RealWindow, AnXServerThatGoesAwayLeavesTheTerminalAsItWas) {
  const auto own = startXServer(4099);
  ASSERT_TRUE(own);
  TerminalSession session({binary}, environmentOn(own->second));
  const std::string before = session.modeSnapshot();
  session.type(longRun);
  ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter)) << describe(session);
  std::this_thread::sleep_for(300ms);
  kill(own->first, SIGKILL);
  waitpid(own->first, nullptr, 0);
  const auto ending = session.waitForEnd(giveUpAfter);
  ASSERT_TRUE(ending) << describe(session);
  EXPECT_NE(ending->exitCode.value_or(-1), 0);
  EXPECT_EQ(session.modeSnapshot(), before);
}

// The display asked for is named in the report, its control characters escaped (a DISPLAY that holds a
// terminal's escape cannot retitle the terminal or change its colours).
TEST(EndToEnd, ADisplayThatCannotBeOpenedIsNamedInTheReport) {
  struct Case {
    const char* display;
    const char* named;
  };
  for (const Case& c :
       {Case{":29999", "\":29999\" (DISPLAY) could not be opened"},
        Case{"\x1b]0;t\a:1\x1b[31m", "\"\\x1b]0;t\\x07:1\\x1b[31m\" (DISPLAY) could not be opened"}}) {
    SCOPED_TRACE(c.named);
    const auto env =
        environmentWith({{"SDL_VIDEODRIVER", ""}, {"DISPLAY", c.display}, {"WAYLAND_DISPLAY", ""}});
    const Finished run = runProgram({binary}, shortRun, env);
    EXPECT_EQ(run.ending.exitCode, 1);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("What is the first date"), std::string::npos) << "no question asked first";
  }
}

// A key pressed during a long pause ends the pause: the run stops at once, not when the pause is over.
// The pause is the longest there is (65,535 ms, typed as -1): the final wait comes within a minute of the
// key only if the key cut the pause short, since it began before the animation read the key.
TEST(EndToEnd, AKeyEndsALongPauseAtOnce) {
  TerminalSession session({binary}, offscreen());
  session.type("0 0 1 4 2027\n0 0 1 5 2027\n0.001\n-1\nn\n5\n5\nt\n10 100\n");
  ASSERT_TRUE(session.waitForLineMode(false, giveUpAfter));
  std::this_thread::sleep_for(300ms);
  session.type("q");
  EXPECT_TRUE(session.waitForLineMode(true, giveUpAfter)) << "the final wait before the pause was over";
  session.type("\r");
  ASSERT_TRUE(session.waitForEnd(giveUpAfter));
}

}  // namespace
}  // namespace jovian::testing
