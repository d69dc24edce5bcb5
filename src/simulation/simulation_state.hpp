#pragma once

#include <cstdint>
#include <string>

#include "astro/jupiter_ephemeris.hpp"
#include "astro/satellites.hpp"
#include "core/satellite_number.hpp"
#include "platform/platform.hpp"

namespace jovian::simulation {

// The values the start-up dialog sets once; nothing changes them afterwards.
struct RunSettings {
  double firstJd = 0.0;
  double lastJd = 0.0;
  double stepDays = 0.0;
  std::int16_t delayMs = 0;
  char trailsAnswer = 0;       // a lower-case 'y' leaves the satellites' dots on the screen
  double redSpotBand = 0.0;    // degrees: on-meridian tolerance of the Red Spot and the user area
  double satelliteBand = 0.0;  // degrees: tolerance of the configuration labels
  char viewAnswer = 0;         // a lower-case 'n' chooses the naked-eye view
  std::int16_t viewSign = 0;   // -1 naked-eye view, +1 inverted telescope view
  double areaLatitude = 0.0;   // degrees, the user's area of interest on Jupiter
  double areaLongitude = 0.0;  // degrees
  double redSpotLatitudeSine = 0.0;
};

// The numbers typed for the two dates, used only to compute firstJd and lastJd.
struct DateAnswers {
  std::int16_t firstHour = 0, firstMinute = 0, firstDay = 0, firstMonth = 0, firstYear = 0;
  double firstDayWithFraction = 0.0;
  std::int16_t lastHour = 0, lastMinute = 0, lastDay = 0, lastMonth = 0, lastYear = 0;
  double lastDayWithFraction = 0.0;
};

// The texts the numeric panel printed in the current step, each cut to its capacity, kept so that the
// next erasure can print them again in black.
struct PanelTexts {
  std::string hourText, minuteText, dayText, monthText, yearText;
  PerSatellite<std::string> xText, radiusText, yText, orbitalAngleText;
  std::string meridianSystemIText, meridianSystemIIText, phaseAngleText, sunDeclinationText,
      earthDeclinationText;
};

// The one record of a run. Every field is zero when the program starts; the dialog fills the settings,
// the layout the geometry, and each step leaves here what it drew so that the next erasure can black it
// out. Between two steps every flag is true exactly when its label is on the screen.
struct SimulationState {
  RunSettings settings;
  DateAnswers dates;

  // Time of the current step.
  double currentJd = 0.0;
  // How many steps have advanced currentJd: the n-th step is at firstJd + n * stepDays, so that no
  // rounding accumulates over a run.
  std::int64_t stepsTaken = 0;
  double currentDayWithFraction = 0.0;
  std::int16_t currentDay = 0, currentMonth = 0, currentYear = 0;
  double hoursOfDay = 0.0;
  std::int16_t currentHour = 0, currentMinute = 0;

  // Ephemerides of the current step.
  astro::SatelliteEphemeris satellites{};
  astro::JupiterEphemeris jupiter{};

  // Screen geometry, set once by the layout.
  std::int16_t maxX = 0, maxY = 0;
  double pixelsPerRadius = 0.0;
  std::int16_t jupiterRadiusPx = 0;
  std::int16_t centerX = 0, centerY = 0;
  std::int16_t rowSpacing = 0;

  // Per-satellite marks and measures.
  PerSatellite<std::int16_t> satellitePixelX, satellitePixelY;
  PerSatellite<double> satelliteDistance;
  PerSatellite<std::int16_t> shadowPixelX, shadowPixelY;  // kept while the shadow is off the disk
  PerSatellite<double> shadowAxisX;

  // Phenomenon flags: true when the label was drawn in this step.
  PerSatellite<bool> inTransit, inShadow, occulted, inEclipse;

  // Red Spot and user area.
  double redSpotOffset = 0.0, redSpotX = 0.0;
  std::int16_t redSpotPixelX = 0, redSpotPixelY = 0;
  double areaOffset = 0.0, areaX = 0.0, areaY = 0.0;
  std::int16_t areaPixelX = 0, areaPixelY = 0;

  PanelTexts panel;
};

// The state of the run and the platform it draws on, handed together to every operation.
struct Simulation {
  SimulationState state;
  platform::Platform& platform;
};

// y of satellite k's line in the satellite table.
inline int rowY(const SimulationState& state, int k) {
  return state.centerY + 50 + (k - 1) * state.rowSpacing;
}

}  // namespace jovian::simulation
