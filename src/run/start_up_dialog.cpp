#include "run/start_up_dialog.hpp"

#include <cmath>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "phenomena/decisions.hpp"

namespace jovian::run {

namespace {

// The day of the month with the time of day as its fraction; the two quotients are added first.
double dayWithFraction(std::int16_t hour, std::int16_t minute, std::int16_t day) {
  return hour / 24.0 + minute / 1440.0 + day;
}

// The five numbers of a date, in the order the question asks for them.
void readDate(platform::Console& console, std::int16_t& hour, std::int16_t& minute, std::int16_t& day,
              std::int16_t& month, std::int16_t& year) {
  hour = console.readInteger();
  minute = console.readInteger();
  day = console.readInteger();
  month = console.readInteger();
  year = console.readInteger();
}

// The introduction and the first and the last date of the run, as Julian Days.
void askDates(Simulation& sim) {
  auto& console = sim.platform.console;
  auto& settings = sim.state.settings;
  auto& dates = sim.state.dates;
  console.writeLine("This program will display an animated graphic of the Jovian system");
  console.writeLine("and the 4 gaillean satellites. It was also calculate the central");
  console.writeLine("meridian values and display the position of the red spot along with the");
  console.writeLine("the various transit and eclipse phenomenia of the gaillean satellites");
  console.writeLine("");

  console.writeLine("What is the first date of the simulation");
  console.writeLine("in hour minute day month,year form");
  readDate(console, dates.firstHour, dates.firstMinute, dates.firstDay, dates.firstMonth, dates.firstYear);
  console.readLn();
  dates.firstDayWithFraction = dayWithFraction(dates.firstHour, dates.firstMinute, dates.firstDay);
  settings.firstJd = astro::julianDay(dates.firstDayWithFraction, dates.firstMonth, dates.firstYear);
  sim.state.currentJd = settings.firstJd;

  console.writeLine("What is the last date of the simulation");
  console.writeLine("in hour minute day month,year form");
  readDate(console, dates.lastHour, dates.lastMinute, dates.lastDay, dates.lastMonth, dates.lastYear);
  console.readLn();
  dates.lastDayWithFraction = dayWithFraction(dates.lastHour, dates.lastMinute, dates.lastDay);
  settings.lastJd = astro::julianDay(dates.lastDayWithFraction, dates.lastMonth, dates.lastYear);
}

// The step, the delay, the trails and the two error bands.
void askSteppingAndBands(platform::Console& console, simulation::RunSettings& settings) {
  console.writeLine("stepping period in days");
  settings.stepDays = console.readReal();
  console.readLn();

  console.writeLine("what do you want the delay to be between screens (mS) (int\"s only)");
  settings.delayMs = console.readInteger();
  console.readLn();

  console.writeLine("Do you want to leave trails on, if yes type in a small y else anything");
  settings.trailsAnswer = console.readChar();
  console.readLn();

  console.writeLine("What do you want to be the error band to be when info about the red");
  console.writeLine("spot and user area are displayed, if unsure 5 - 10 will do");
  settings.redSpotBand = console.readReal();
  console.readLn();

  console.writeLine("What do you want to be the error band to be when info about the");
  console.writeLine("satellites is displayed, if unsure 5 - 10 will do");
  settings.satelliteBand = console.readReal();
  console.readLn();
}

// The view and the area of interest on the disk.
void askViewAndArea(platform::Console& console, simulation::RunSettings& settings) {
  console.writeLine("Do you want the naked eye view or the normal inverted telescope view");
  console.writeLine("type a small n for normal and a small t for telescope");
  settings.viewAnswer = console.readChar();
  console.readLn();

  console.writeLine("What is the latitude and longitude of the area on jupiter of interest");
  settings.areaLatitude = console.readReal();
  settings.areaLongitude = console.readReal();
  console.readLn();

  settings.viewSign = 1;
  if (settings.viewAnswer == 'n') settings.viewSign = -1;
}

}  // namespace

void askRunSettings(Simulation& sim) {
  sim.platform.console.clrScr();
  sim.state.settings.redSpotLatitudeSine = std::sin(astro::degToRad(phenomena::redSpotLatitude));
  askDates(sim);
  askSteppingAndBands(sim.platform.console, sim.state.settings);
  askViewAndArea(sim.platform.console, sim.state.settings);
}

}  // namespace jovian::run
