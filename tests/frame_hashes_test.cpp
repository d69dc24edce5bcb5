// Many steps of real runs, both views, trails on and off, each frame's pixels reduced to a hash: a change
// that should leave the screen alone (a faster text routine, a reorganised step) must leave every hash.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "run/start_up_dialog.hpp"
#include "run/step_loop.hpp"
#include "simulation/layout.hpp"
#include "support/test_machine.hpp"

namespace jovian::testing {
namespace {

// FNV-1a over the 640x480 colour indices.
std::uint64_t hashOf(const platform::Framebuffer& screen) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const std::uint8_t* pixel = screen.data();
  for (int i = 0; i < platform::screenWidth * platform::screenHeight; ++i) {
    hash = (hash ^ pixel[i]) * 0x100000001b3ull;
  }
  return hash;
}

// The hashes of every frame of a run, folded into one, with the frames counted.
struct RunDigest {
  std::uint64_t hash;
  int frames;
};

RunDigest digestOf(const std::string& answers) {
  TestSimulation t(answers);
  run::askRunSettings(t.sim);
  simulation::drawLayout(t.sim);
  RunDigest digest{hashOf(t.machine.screen()), 1};
  while (!run::isPastLastDate(t.sim.state)) {
    run::runOneStep(t.sim);
    digest.hash = (digest.hash ^ hashOf(t.machine.screen())) * 0x100000001b3ull;
    ++digest.frames;
  }
  return digest;
}

TEST(FrameHashes, EveryFrameOfTheseRunsIsTheScreenItWasBefore) {
  struct Case {
    const char* what;
    std::string answers;
    std::uint64_t hash;
    int frames;
  };
  const Case cases[] = {
      {"telescope, no trails, April 2027",
       answersFor("0 0 1 4 2027", "0 0 4 4 2027", "0.01", "0\nn\n5\n5\nt\n10 100\n"), 0xa7bf8e44006f6159ull,
       302},
      {"naked eye, trails, April 2027",
       answersFor("0 0 1 4 2027", "0 0 4 4 2027", "0.01", "0\ny\n5\n5\nn\n-40 250\n"), 0x5bbfd718e3c07546ull,
       302},
      {"telescope, trails, Callisto's season",
       answersFor("0 0 5 4 2027", "0 0 9 4 2027", "0.02", "0\ny\n8\n8\nt\n35 30\n"), 0x19cdba5bbda062fdull,
       202},
      {"naked eye, no trails, 1995",
       answersFor("0 0 7 1 1995", "0 0 12 1 1995", "0.02", "0\nn\n5\n5\nn\n0 0\n"), 0xda9ea88b50775e21ull,
       252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RunDigest digest = digestOf(c.answers);
    EXPECT_EQ(digest.frames, c.frames);
    EXPECT_EQ(digest.hash, c.hash) << "0x" << std::hex << digest.hash;
  }
}

}  // namespace
}  // namespace jovian::testing
