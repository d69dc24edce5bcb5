// The platform layer: the console's read rules, the graphics primitives and the screen's failure path.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/console.hpp"
#include "platform/font8x8.hpp"
#include "platform/framebuffer.hpp"
#include "platform/graphics_screen.hpp"
#include "platform/program_exit.hpp"
#include "support/test_machine.hpp"

namespace jovian::platform {
namespace {

using testing::TestMachine;

// --- Console reads ---------------------------------------------------------------------------------

TEST(ConsoleReads, NumbersSkipBlanksAndLineEndsAndStopAtTheNextBlank) {
  struct Case {
    const char* typed;
    std::vector<std::int16_t> expected;
  };
  const Case cases[] = {
      {"12 30 5 4 2027\n", {12, 30, 5, 4, 2027}},
      {"12\n30\n\n\n5 4\n   2027\n", {12, 30, 5, 4, 2027}},  // spread over lines, empty lines skipped
      {"\t-7\t+8 \r\n0\n", {-7, 8, 0}},
      {"32767 -32768\n", {32767, -32768}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TestMachine machine(c.typed);
    for (const auto expected : c.expected) EXPECT_EQ(machine.console.readInteger(), expected);
  }
}

TEST(ConsoleReads, RealsTakeFractionsAndExponents) {
  struct Case {
    const char* typed;
    double expected;
  };
  const std::string underflowWrittenOut = "0." + std::string(330, '0') + "1\n";
  const Case cases[] = {{"0.1\n", 0.1},    {"-2.5e-1\n", -0.25}, {"+3\n", 3.0},
                        {"7.\n", 7.0},     {".5\n", 0.5},        {"1E3\n", 1000.0},
                        {"1e-400\n", 0.0}, {"-1e-400\n", 0.0},   {underflowWrittenOut.c_str(), 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed).substr(0, 20));
    TestMachine machine(c.typed);
    EXPECT_DOUBLE_EQ(machine.console.readReal(), c.expected);
  }
}

TEST(ConsoleReads, MalformedNumbersEndTheRunWithCode106AndSayWhatWasTyped) {
  struct Case {
    const char* typed;
    bool integer;
    const char* reportMentions;
  };
  // Too large for any number, however it is written (1 and 310 zeros, then e-1, is 1e309).
  const std::string overflowWrittenOut = "1" + std::string(310, '0') + "e-1\n";
  // A token that never ends is refused once it is longer than any number, not gathered without end.
  const std::string endless(100'000, '7');
  const Case cases[] = {
      {overflowWrittenOut.c_str(), false, "\"1000"},
      {endless.c_str(), true, "4096 characters"},
      {"2.5\n", true, "\"2.5\""},        // a fraction where an integer is read
      {"4,2027\n", true, "\"4,2027\""},  // the comma of the prompt's "month,year"
      {"40000\n", true, "\"40000\""},    // outside the 16-bit range: never wrapped
      {"-32769\n", true, "\"-32769\""},
      {"abc\n", false, "\"abc\""},
      {"1e\n", false, "\"1e\""},
      {"1e999\n", false, "\"1e999\""},
      {"-\n", false, "\"-\""},
      {"1\x7f\xff\n", false, "1\\x7F\\xFF"},  // such bytes are shown escaped, never sent to the terminal
      {"", true, "the input ended"},          // end of input where a number is awaited
      {"  \n\n", false, "the input ended"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed).substr(0, 20));
    TestMachine machine(c.typed);
    try {
      if (c.integer) {
        machine.console.readInteger();
      } else {
        machine.console.readReal();
      }
      ADD_FAILURE() << "no exit";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.exitCode, 106);
      EXPECT_NE(exit.report.find("invalid numeric format"), std::string::npos) << exit.report;
      EXPECT_NE(exit.report.find(c.reportMentions), std::string::npos) << exit.report;
    }
  }
}

TEST(ConsoleReads, ACharacterOnAnEmptyLineIsTheCarriageReturnAndTheLineStillAnswers) {
  TestMachine machine("\nyes\n");
  EXPECT_EQ(machine.console.readChar(), '\r');
  machine.console.readLn();  // discards the empty line only
  EXPECT_EQ(machine.console.readChar(), 'y');
  machine.console.readLn();
  EXPECT_EQ(machine.console.readChar(), '\r');  // end of input reads as a carriage return too
}

TEST(ConsoleReads, DiscardingEndsTheLineAfterANumber) {
  TestMachine machine("1 2 3 4 5 and more\n6\n");
  for (int i = 0; i < 5; ++i) machine.console.readInteger();
  machine.console.readLn();
  EXPECT_EQ(machine.console.readInteger(), 6);
}

// CR LF is one line end, also when the two arrive in different reads, as a serial line or a remote
// terminal may hand them over; a lone CR is a line end of its own.
TEST(ConsoleReads, ACarriageReturnLineEndIsOneLineEndHoweverItArrives) {
  const std::vector<std::vector<std::string>> deliveries = {
      {"a\r\nb\r\n"}, {"a\r", "\nb\r\n"}, {"a", "\r", "\n", "b\r", "\n"}, {"a\rb\r"}};
  for (const auto& pieces : deliveries) {
    SCOPED_TRACE(::testing::Message() << pieces.size() << " pieces");
    TestMachine machine(pieces);
    EXPECT_EQ(machine.console.readChar(), 'a');
    machine.console.readLn();
    EXPECT_EQ(machine.console.readChar(), 'b');
    machine.console.readLn();
    EXPECT_EQ(machine.console.readChar(), '\r');  // and the input has ended
  }
}

TEST(ConsoleWrites, ClearingTheScreenWritesNothingWhenTheOutputIsNoTerminal) {
  TestMachine machine;
  machine.console.clrScr();
  machine.console.writeLine("text");
  EXPECT_EQ(machine.transcript(), "text\n");

  std::ostringstream terminal;
  Console onTerminal(machine.input, terminal, true);
  onTerminal.clrScr();
  EXPECT_EQ(terminal.str().rfind("\x1b[", 0), 0u);
}

// --- Keyboard -----------------------------------------------------------------------------------

TEST(Keyboard, AWaitingKeyIsSeenButLeftForTheFinalLineAndEachTestAnswersTheWindowOnce) {
  ScriptedInput source(std::vector<std::string>{"x\n"});
  InputQueue input(source);
  MemoryDisplay display;
  input.attachDisplay(display);
  Keyboard keyboard(input);
  EXPECT_TRUE(keyboard.keyPressed());
  EXPECT_TRUE(keyboard.keyPressed());  // still there: never consumed
  EXPECT_EQ(display.pumps, 2);
  EXPECT_EQ(display.framesShown, 0);  // the key test shows no frame: the step loop does
  EXPECT_EQ(input.take(), 'x');
}

TEST(Keyboard, TheEndOfInputIsNoKeyButAClosedWindowIs) {
  ScriptedInput source(std::vector<std::string>{});
  InputQueue input(source);
  Keyboard keyboard(input);
  EXPECT_FALSE(keyboard.keyPressed());
  EXPECT_FALSE(keyboard.keyPressed());
  input.requestClose();
  EXPECT_TRUE(keyboard.keyPressed());
  std::ostringstream out;
  Console console(input, out, false);
  console.readLn();  // returns at once
}

// --- Graphics primitives -------------------------------------------------------------------------

int countPainted(const Framebuffer& screen) {
  int painted = 0;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) painted += screen.pixel(x, y) != 0;
  return painted;
}

TEST(GraphicsPrimitives, LinesIncludeBothEndPointsInEitherDirection) {
  struct Case {
    int x0, y0, x1, y1, length;
  };
  const Case cases[] = {{10, 10, 20, 10, 11}, {20, 10, 10, 10, 11},   {5, 5, 5, 45, 41},    {0, 0, 7, 7, 8},
                        {9, 9, 9, 9, 1},      {609, 70, 569, 70, 41}, {569, 70, 571, 68, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
    Framebuffer screen;
    drawLine(screen, c.x0, c.y0, c.x1, c.y1, 15);
    EXPECT_EQ(screen.pixel(c.x0, c.y0), 15);
    EXPECT_EQ(screen.pixel(c.x1, c.y1), 15);
    EXPECT_EQ(countPainted(screen), c.length);
  }
}

TEST(GraphicsPrimitives, ACircleIsSymmetricAndLiesAtItsRadius) {
  Framebuffer screen;
  const int cx = 319, cy = 239, radius = 11;
  drawCircle(screen, cx, cy, radius, 15);
  for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
    for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
      const bool painted = screen.pixel(cx + dx, cy + dy) != 0;
      EXPECT_EQ(painted, screen.pixel(cx - dx, cy + dy) != 0);
      EXPECT_EQ(painted, screen.pixel(cx + dx, cy - dy) != 0);
      EXPECT_EQ(painted, screen.pixel(cx + dy, cy + dx) != 0);
      if (painted) {
        EXPECT_NEAR(std::hypot(dx, dy), radius, 0.75);
      }
    }
  }
  for (const auto& [dx, dy] : {std::pair{radius, 0}, {-radius, 0}, {0, radius}, {0, -radius}}) {
    EXPECT_EQ(screen.pixel(cx + dx, cy + dy), 15);
  }
}

TEST(GraphicsPrimitives, PointsOffTheScreenAreIgnored) {
  Framebuffer screen;
  screen.putPixel(-1, 0, 15);
  screen.putPixel(640, 0, 15);
  screen.putPixel(0, 480, 15);
  drawText(screen, 632, 0, "Other info.", 15);  // runs off the right edge
  drawCircle(screen, 0, 0, 30, 15);
  EXPECT_EQ(screen.pixel(639, 479), 0);
  EXPECT_GT(countPainted(screen), 0);
}

TEST(GraphicsPrimitives, TextDrawnAgainInBlackLeavesTheScreenAsItWas) {
  Framebuffer background;
  drawCircle(background, 100, 20, 15, 3);
  drawLine(background, 0, 12, 639, 12, 7);
  Framebuffer screen = background;
  drawText(screen, 90, 10, "In Transit -12.34 Sup. Conj.", 14);
  EXPECT_NE(screen, background);
  drawText(screen, 90, 10, "In Transit -12.34 Sup. Conj.", 0);
  // Erasing also blacks out the background under the strokes; everything else is untouched.
  Framebuffer expected = background;
  Framebuffer strokes;
  drawText(strokes, 90, 10, "In Transit -12.34 Sup. Conj.", 1);
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x)
      if (strokes.pixel(x, y)) expected.putPixel(x, y, 0);
  EXPECT_EQ(screen, expected);

  Framebuffer blank;
  drawText(blank, 0, 0, "Black text over nothing", 0);
  EXPECT_EQ(countPainted(blank), 0);
}

TEST(Font, EveryPrintableCharacterHasItsOwnGlyphWithinSevenColumns) {
  for (int a = 33; a < 127; ++a) {
    const Glyph& glyph = glyphFor(static_cast<char>(a));
    int painted = 0;
    for (const auto row : glyph) {
      EXPECT_EQ(row & 1u, 0u) << "the eighth column keeps characters apart: '" << static_cast<char>(a) << "'";
      painted += row != 0;
    }
    EXPECT_GT(painted, 0) << static_cast<char>(a);
    for (int b = a + 1; b < 127; ++b) {
      EXPECT_NE(glyph, glyphFor(static_cast<char>(b)))
          << static_cast<char>(a) << " and " << static_cast<char>(b);
    }
  }
  EXPECT_EQ(glyphFor(' '), Glyph{});
}

// --- Graphics screen ---------------------------------------------------------------------------

TEST(GraphicsScreen, WithoutAScreenTheFirstDrawingCallEndsTheRunWithCode1) {
  UnavailableDisplay display("no display: DISPLAY is not set");
  GraphicsScreen graphics(display);
  graphics.initGraph();  // never fails by itself
  try {
    graphics.getMaxX();
    FAIL() << "no exit";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.exitCode, 1);
    EXPECT_EQ(exit.report,
              "BGI Error: Graphics not initialized (use InitGraph)\nno display: DISPLAY is not set");
  }
}

TEST(GraphicsScreen, OpensWhiteOn640By480AndPresentsOnlyWhatChanged) {
  MemoryDisplay display;
  GraphicsScreen graphics(display);
  graphics.initGraph();
  EXPECT_EQ(graphics.getMaxX(), 639);
  EXPECT_EQ(graphics.getMaxY(), 479);
  EXPECT_EQ(graphics.getColor(), 15);
  graphics.outTextXY(0, 0, "A");
  graphics.present();
  graphics.present();
  EXPECT_EQ(display.framesShown, 1);
  EXPECT_EQ(display.lastShown, graphics.framebuffer());
  graphics.closeGraph();
  EXPECT_FALSE(display.isOpen);
}

}  // namespace
}  // namespace jovian::platform
