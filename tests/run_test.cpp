// The run: the start-up dialog and the step loop.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "astro/calendar.hpp"
#include "phenomena/decisions.hpp"
#include "platform/program_exit.hpp"
#include "run/start_up_dialog.hpp"
#include "run/step_loop.hpp"
#include "simulation/layout.hpp"
#include "support/test_machine.hpp"

namespace jovian::run {
namespace {

using simulation::PanelTexts;
using testing::answersFor;
using testing::TestSimulation;

std::string readFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// --- The dialog ----------------------------------------------------------------------------------

TEST(Dialog, AsksTheNineQuestionsInTheirWordsAndStoresTheAnswers) {
  TestSimulation t("22 30 1 4 2027\n6 0 2 4 2027\n0.01\n40\ny\n7.5\n6\nn\n-20.5 120\n");
  askRunSettings(t.sim);
  EXPECT_EQ(t.machine.transcript(), readFile(JOVIAN_TEST_DATA_DIR "/dialog_transcript.txt"));

  const auto& s = t.sim.state;
  EXPECT_EQ(s.dates.firstHour, 22);
  EXPECT_EQ(s.dates.firstMinute, 30);
  EXPECT_EQ(s.dates.firstYear, 2027);
  EXPECT_DOUBLE_EQ(s.dates.firstDayWithFraction, 22 / 24.0 + 30 / 1440.0 + 1);
  EXPECT_EQ(s.settings.firstJd, astro::julianDay(s.dates.firstDayWithFraction, 4, 2027));
  EXPECT_EQ(s.currentJd, s.settings.firstJd);
  EXPECT_EQ(s.settings.lastJd, astro::julianDay(6 / 24.0 + 2, 4, 2027));
  EXPECT_EQ(s.settings.stepDays, 0.01);
  EXPECT_EQ(s.settings.delayMs, 40);
  EXPECT_EQ(s.settings.trailsAnswer, 'y');
  EXPECT_EQ(s.settings.redSpotBand, 7.5);
  EXPECT_EQ(s.settings.satelliteBand, 6.0);
  EXPECT_EQ(s.settings.viewAnswer, 'n');
  EXPECT_EQ(s.settings.viewSign, -1);
  EXPECT_EQ(s.settings.areaLatitude, -20.5);
  EXPECT_EQ(s.settings.areaLongitude, 120.0);
  EXPECT_NEAR(s.settings.redSpotLatitudeSine, -0.3420201433, 1e-10);
}

TEST(Dialog, TheAnswersMayBeSpreadOverLinesOrFollowedByText) {
  TestSimulation oneLine(answersFor("12 0 5 4 2027", "12 0 6 4 2027", "1"));
  TestSimulation spread(
      answersFor("12\n\n0\n5\n4\n2027 whatever follows", "12 0 6 4 2027 and more", "1 day"));
  askRunSettings(oneLine.sim);
  askRunSettings(spread.sim);
  EXPECT_EQ(oneLine.sim.state.settings.firstJd, spread.sim.state.settings.firstJd);
  EXPECT_EQ(oneLine.sim.state.settings.lastJd, spread.sim.state.settings.lastJd);
  EXPECT_EQ(spread.sim.state.settings.stepDays, 1.0);
  EXPECT_DOUBLE_EQ(spread.sim.state.dates.firstDayWithFraction, 5.5);
}

// Windows line ends, the CR of one in a read and its LF in the next: the answers are the same as when
// the bytes come at once.
TEST(Dialog, AnswersWithLineEndsSplitAcrossReadsAreTheSameAsAtOnce) {
  const std::vector<std::string> pieces = {"0 0 1 4 2027\r\n0 0 2 4 2027\r\n0.01\r\n0\r",
                                           "\ny\r\n5\r\n5\r\nn\r\n0 0\r", "\n"};
  TestSimulation split(pieces);
  TestSimulation whole(pieces[0] + pieces[1] + pieces[2]);
  askRunSettings(split.sim);
  askRunSettings(whole.sim);
  EXPECT_EQ(split.sim.state.settings.trailsAnswer, 'y');
  EXPECT_EQ(split.sim.state.settings.viewSign, -1);
  EXPECT_EQ(split.sim.state.settings.stepDays, whole.sim.state.settings.stepDays);
  EXPECT_EQ(split.sim.state.settings.lastJd, whole.sim.state.settings.lastJd);
  EXPECT_FALSE(split.machine.input.hasWaiting()) << "no line end is left over to stop the animation";
}

TEST(Dialog, OnlyALowerCaseYTurnsTrailsOnAndOnlyALowerCaseNChoosesTheNakedEyeView) {
  struct Case {
    const char* trails;
    const char* view;
    char trailsAnswer;
    int viewSign;
  };
  const Case cases[] = {{"y", "n", 'y', -1}, {"Y", "N", 'Y', 1},     {" yes", "t", ' ', 1},
                        {"", "", '\r', 1},   {"yes", "no", 'y', -1}, {"x", "", 'x', 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "trails '" << c.trails << "', view '" << c.view << "'");
    TestSimulation t(answersFor("0 0 1 4 2027", "0 0 2 4 2027", "1",
                                std::string("0\n") + c.trails + "\n5\n5\n" + c.view + "\n10 100\n"));
    askRunSettings(t.sim);
    EXPECT_EQ(t.sim.state.settings.trailsAnswer, c.trailsAnswer);
    EXPECT_EQ(t.sim.state.settings.viewSign, c.viewSign);
    EXPECT_EQ(t.sim.state.settings.areaLongitude, 100.0);  // the empty lines answered their questions
  }
}

TEST(Dialog, AFractionForTheDelayEndsTheRunWithCode106BeforeGraphics) {
  TestSimulation t(answersFor("0 0 1 4 2027", "0 0 2 4 2027", "1", "2.5\nn\n5\n5\nt\n10 100\n"));
  try {
    askRunSettings(t.sim);
    FAIL() << "no exit";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.exitCode, 106);
    EXPECT_NE(exit.report.find("\"2.5\""), std::string::npos);
  }
  EXPECT_FALSE(t.machine.display.isOpen);
}

// --- The step loop -------------------------------------------------------------------------------

int stepsOf(const std::string& typed) {
  TestSimulation t(typed);
  EXPECT_EQ(runSimulation(t.sim), 0);
  return static_cast<int>(t.machine.clock.pauses);
}

TEST(StepLoop, RunsFromTheFirstToTheLastDateInclusive) {
  struct Case {
    const char* first;
    const char* last;
    const char* step;
    int steps;
  };
  const Case cases[] = {
      {"0 0 2 1 2027", "0 0 1 1 2027", "0.1", 0},   // last before first: no step
      {"0 0 1 1 2027", "0 0 1 1 2027", "0.1", 1},   // equal: exactly one
      {"0 0 1 1 2027", "0 0 2 1 2027", "0.1", 11},  // a step landing on the last date up to rounding is drawn
      {"0 0 1 1 2027", "0 0 2 1 2027", "0.3", 4},  {"0 0 1 1 2027", "0 0 11 1 2027", "1", 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << " .. " << c.last << " by " << c.step);
    EXPECT_EQ(stepsOf(answersFor(c.first, c.last, c.step)), c.steps);
  }
}

TEST(StepLoop, TheKeyThatStopsTheAnimationBeginsTheFinalLine) {
  // Typed ahead after the answers: a key waits at the first test, so no step runs, and the final line
  // takes "zz" and its Enter, leaving the next line unread.
  TestSimulation t(answersFor("0 0 1 1 2027", "0 0 9 1 2027", "0.1") + "zz\nnext\n");
  EXPECT_EQ(runSimulation(t.sim), 0);
  EXPECT_TRUE(t.machine.clock.pauses == 0);
  EXPECT_EQ(t.machine.input.take(), 'n');
}

TEST(StepLoop, AStepOfZeroRunsUntilAKeyIsPressed) {
  TestSimulation t(answersFor("0 0 1 1 2027", "0 0 1 1 2027", "0", "-1\nn\n5\n5\nt\n10 100\n"));
  auto& clock = t.machine.clock;
  clock.onPause = [&] {
    if (clock.pauses == 2000) t.machine.input.pushKey('\n');
  };
  EXPECT_EQ(runSimulation(t.sim), 0);
  EXPECT_EQ(clock.pauses, 2000);
  EXPECT_EQ(clock.lastPause, 65535);  // a delay of -1 waits 65535 ms
  EXPECT_EQ(t.sim.state.currentJd, t.sim.state.settings.firstJd);
  EXPECT_FALSE(t.machine.display.isOpen);  // graphics closed at the end
}

TEST(StepLoop, ThePauseFallsBetweenTheErasedFrameAndTheNewOneWithTheFlagsCleared) {
  TestSimulation t(answersFor("0 0 1 4 2027", "0 0 3 4 2027", "0.02"));
  platform::Framebuffer erased;
  bool firstStep = true;
  int checked = 0;
  t.machine.clock.onPause = [&] {
    const auto& s = t.sim.state;
    for (const int k : satelliteNumbers) {
      ASSERT_FALSE(s.inTransit[k] || s.inShadow[k] || s.occulted[k] || s.inEclipse[k]);
    }
    // At every pause the screen holds the layout and Jupiter's outline only.
    if (firstStep) {
      erased = t.machine.screen();
      firstStep = false;
    } else {
      ASSERT_TRUE(testing::sameScreen(testing::withOutlineRedrawn(t.machine.screen(), s),
                                      testing::withOutlineRedrawn(erased, s)));
      ++checked;
    }
  };
  runSimulation(t.sim);
  EXPECT_EQ(checked, 100);
}

}  // namespace
}  // namespace jovian::run

namespace jovian::run {
namespace {

// --- Odd but valid answers ---------------------------------------------------------------------

// No text of the panel is longer than its field, and none shows anything but a number.
void expectPanelTextsFitAndAreNumbers(const PanelTexts& p) {
  const auto check = [](const std::string& text, std::size_t capacity) {
    EXPECT_LE(text.size(), capacity) << text;
    EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
  };
  check(p.hourText, 2);
  check(p.minuteText, 2);
  check(p.dayText, 2);
  check(p.monthText, 2);
  check(p.yearText, 4);
  for (const int k : satelliteNumbers) {
    check(p.xText[k], 255);
    check(p.radiusText[k], 6);
    check(p.yText[k], 255);
    check(p.orbitalAngleText[k], 5);
  }
  check(p.meridianSystemIText, 5);
  check(p.meridianSystemIIText, 5);
  check(p.phaseAngleText, 5);
  check(p.sunDeclinationText, 5);
  check(p.earthDeclinationText, 4);
}

TEST(OddAnswers, AreCarriedThroughWithoutACrashOrAMalformedText) {
  struct Case {
    const char* what;
    std::string answers;
    int steps;  // steps drawn; a key is pressed after 40 steps
    std::uint16_t delay;
  };
  const std::string rest = "n\n5\n5\nt\n10 100\n";
  const Case cases[] = {
      {"month 13", answersFor("0 0 1 13 2026", "6 0 1 1 2027", "0.05", "0\n" + rest), 6, 0},
      {"minute 75", answersFor("0 75 1 4 2027", "2 15 1 4 2027", "0.02", "0\n" + rest), 3, 0},
      {"last date before the first", answersFor("0 0 2 4 2027", "0 0 1 4 2027", "0.1", "0\n" + rest), 0, 0},
      {"step 0", answersFor("0 0 1 4 2027", "0 0 1 4 2027", "0", "0\n" + rest), 40, 0},
      {"negative step", answersFor("0 0 1 4 2027", "0 0 2 4 2027", "-0.1", "0\n" + rest), 40, 0},
      {"delay -1", answersFor("0 0 1 4 2027", "0 0 1 4 2027", "1", "-1\n" + rest), 1, 65535},
      {"band 0", answersFor("0 0 1 4 2027", "0 0 2 4 2027", "0.1", "0\nn\n0\n0\nt\n10 100\n"), 11, 0},
      {"negative bands", answersFor("0 0 1 4 2027", "0 0 2 4 2027", "0.1", "0\nn\n-5\n-5\nn\n10 100\n"), 11,
       0},
      {"bands above 180", answersFor("0 0 1 4 2027", "0 0 2 4 2027", "0.1", "0\nn\n200\n200\nt\n10 100\n"),
       11, 0},
      {"latitude 100", answersFor("0 0 1 4 2027", "0 0 2 4 2027", "0.1", "0\nn\n5\n5\nt\n100 100\n"), 11, 0},
      {"latitude -100", answersFor("0 0 1 4 2027", "0 0 2 4 2027", "0.1", "0\nn\n5\n5\nn\n-100 -400\n"), 11,
       0},
      {"year -1000", answersFor("0 0 1 1 -1000", "0 0 3 1 -1000", "0.5", "0\n" + rest), 5, 0},
      {"year 9999", answersFor("0 0 30 12 9999", "0 0 31 12 9999", "0.25", "0\n" + rest), 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestSimulation t(c.answers);
    auto& clock = t.machine.clock;
    clock.onPause = [&] {
      if (clock.pauses == 40) t.machine.input.pushKey('\n');
      if (clock.pauses > 1) expectPanelTextsFitAndAreNumbers(t.sim.state.panel);
    };
    ASSERT_EQ(runSimulation(t.sim), 0);
    EXPECT_EQ(clock.pauses, c.steps);
    EXPECT_TRUE(clock.pauses == 0 || clock.lastPause == c.delay);
    expectPanelTextsFitAndAreNumbers(t.sim.state.panel);
  }
}

TEST(OddAnswers, BandsDecideTheLabelsAsTheySay) {
  // Above 180 degrees every satellite is at "inferior conjunction"; at 0 none is anywhere.
  for (const auto& [band, everywhere] : {std::pair{"200", true}, {"0", false}}) {
    TestSimulation t(answersFor("0 0 1 4 2027", "0 0 1 4 2027", "1",
                                std::string("0\nn\n") + band + "\n" + band + "\nt\n10 100\n"));
    askRunSettings(t.sim);
    simulation::drawLayout(t.sim);
    runOneStep(t.sim);
    const auto& s = t.sim.state;
    EXPECT_EQ(phenomena::isOnMeridian(s.redSpotOffset, s.settings.redSpotBand), everywhere);
    for (const int k : satelliteNumbers) {
      platform::Framebuffer label;
      platform::drawText(label, 450, rowY(s, k), "Inf. Conj.", 1);
      bool drawn = true;
      for (int y = rowY(s, k); y < rowY(s, k) + 8; ++y)
        for (int x = 450; x < 530; ++x)
          if (label.pixel(x, y) && t.machine.screen().pixel(x, y) == 0) drawn = false;
      EXPECT_EQ(drawn, everywhere) << k;
    }
  }
}

}  // namespace
}  // namespace jovian::run
