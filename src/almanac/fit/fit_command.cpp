// fit: which mutual event an observed curve covers, the fit of its computed light to it, and the report.

#include "almanac/fit/fit_command.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <tuple>

#include "almanac/cli/request_checks.hpp"
#include "almanac/files/curve_times.hpp"
#include "almanac/fit/curve_fit.hpp"
#include "almanac/fit/fit_batch.hpp"
#include "almanac/fit/fit_picture.hpp"
#include "almanac/format/event_notation.hpp"
#include "almanac/format/numbers.hpp"
#include "almanac/messages/refusal.hpp"
#include "almanac/time/iso_time.hpp"
#include "ephemeris/time_scales.hpp"

namespace jovian::almanac {

namespace {

constexpr const char* fitFooter =
    "The curve: a table with a header of column names (after any lines of the program that wrote it), a\n"
    "line a point, fields separated by commas, semicolons or tabs; blank lines and lines beginning with #\n"
    "passed over. Read as written by hand or a spreadsheet (utc or jd, flux or mag), and as Tangra's csv\n"
    "export (Time (UT), SignalMinusBackground (1) or Signal (1) less Background (1)), PyMovie's (timeInfo,\n"
    "the first signal-NAME; its # date at frame 0), AstroImageJ's measurements (JD_UTC or J.D.-2400000,\n"
    "rel_flux_T1 or Source-Sky_T1). Time, UTC as the camera's clock gives it: utc/time (ISO 8601,\n"
    "2027-05-30T21:11:43.5Z, decimal minutes 21:11.7 taken as such; without Z or an offset, UTC; or a time\n"
    "of day, 21:11:43.5 or [21:11:43.5], on --date, into the next day past midnight), jd (Julian Day),\n"
    "mjd, seconds (after 0h of --date), or the column --time-column names. Light: flux (any linear unit,\n"
    "zero and below allowed) or mag (magnitudes), or --flux-column / --magnitude-column. At least 20\n"
    "points; repeated times kept, lines out of order sorted (said on standard error).\n"
    "Scales: the curve's times are UTC; the computed light is on UT1 (the theory's TT less Delta T), the\n"
    "points moved to it by UT1 - UTC (the IERS's EOP 14 C04 series to 2022-11-29, held at its last value\n"
    "after it; ERFA's leap seconds). leastLightObserved and leastLightComputed are UTC; ut1MinusUtcS is the\n"
    "UT1 - UTC taken.\n"
    "The computed light, and so the O-C, is that of the precise theory: the satellites of L1.2 fitted to\n"
    "JPL's ephemeris (within a kilometre, 1900-2100), VSOP87 Jupiter, ERFA's Earth, the oblate planet, each\n"
    "body where the light seen left it.\n"
    "The fit: flux(t) = baseline(t) * (1 - sum of scale * (1 - light(t - offset))) over the events whose\n"
    "least light the curve covers, each its own offset and scale, one baseline (a constant or, with\n"
    "--slope, a straight line: the sky, the airmass), by nonlinear least squares (GSL's Levenberg-\n"
    "Marquardt); each offset first looked for over its event's length either side (at most 15 minutes),\n"
    "its depth held at zero or more. An event with no points where its light is below half its drop is\n"
    "left out, said in a note; one whose scale is within 3 sigma of none is 'no drop'.\n"
    "Fields (text: one a line; json: one object a line; csv and a batch's table: a row a curve and\n"
    "event): event (its code, as 2O1), timeOffsetS and timeOffsetSigmaS (observed minus computed instant\n"
    "of the least light, seconds, and its 1 sigma from the fit's covariance scaled by the residuals over\n"
    "n - p), drop and dropSigma (the observed drop, a fraction of the light before), modelDrop (the\n"
    "computed one), leastLightObserved and leastLightComputed, ut1MinusUtcS, chi2PerDof (the residuals'\n"
    "mean square over the points' own scatter, from their second differences: near 1 when the model fits\n"
    "to the noise), points, residualRms (a fraction of the baseline). A batch (several files or a folder,\n"
    "fitted on every processor) adds file, status and note to each row, and a summary per event: the\n"
    "curves fitted, the median O-C and its scatter (1.4826 times the median absolute deviation).\n"
    "Exit codes: 0 every event fitted; 1 some fit without a result (did not converge, or no drop); 2 some\n"
    "curve refused (it cannot be used: its row, or with one curve the message, says why), or the command\n"
    "line.";

bool isCode(const std::string& code) {
  return code.size() == 3 && code[0] >= '1' && code[0] <= '4' && (code[1] == 'O' || code[1] == 'E') &&
         code[2] >= '1' && code[2] <= '4' && code[0] != code[2];
}

void appendField(std::string& text, const char* name, const std::string& value, bool json) {
  if (json) {
    text += (text.size() > 1 ? "," : "") + std::string("\"") + name + "\":" + value;
    return;
  }
  std::string line = name;
  line.resize(20, ' ');
  text += line + value + '\n';
}

std::string numberText(double value, bool json, int decimals) {
  if (!json) return fixedText(value, decimals);
  std::string text;
  appendJsonNumber(text, value);
  return text;
}

// One event's record: in text the fields one a line under a title line, in json one object a line.
std::string report(const FitRequest& request, const CurveFit& curve, const EventRecord& record) {
  const bool json = request.json;
  const events::Event& event = record.maximum;
  const events::FittedEvent& fit = record.fit;
  std::string text = json ? "{" : "";
  if (!json) {
    text +=
        "# " + std::string(satelliteNames[event.by]) + " " + notationOf(event.kind).words + " " +
        satelliteNames[event.satellite] + ", fitted to " + withControlsEscaped(request.curve) +
        ": time shift, depth scale, " + (request.slope ? "sloping" : "constant") + " baseline" +
        (curve.events.size() > 1 ? " shared with " + std::to_string(curve.events.size() - 1) + " more" : "") +
        "\n";
  }
  const auto quoted = [&](const std::string& value) { return json ? '"' + value + '"' : value; };
  appendField(text, "event", quoted(mutualCode(event)), json);
  appendField(text, "timeOffsetS", numberText(fit.timeOffsetS, json, 1), json);
  appendField(text, "timeOffsetSigmaS", numberText(fit.timeOffsetSigmaS, json, 1), json);
  appendField(text, "drop", numberText(fit.drop, json, 4), json);
  appendField(text, "dropSigma", numberText(fit.dropSigma, json, 4), json);
  appendField(text, "modelDrop", numberText(fit.modelDrop, json, 4), json);
  appendField(text, "leastLightObserved", quoted(isoUtcTenths(fit.leastLightObserved)), json);
  appendField(text, "leastLightComputed", quoted(isoUtcTenths(fit.leastLightComputed)), json);
  appendField(text, "ut1MinusUtcS", numberText(curve.earthRotation.ut1MinusUtcS, json, 3), json);
  appendField(text, "chi2PerDof", numberText(curve.chi2PerDof, json, 2), json);
  appendField(text, "points", std::to_string(curve.points), json);
  appendField(text, "residualRms", numberText(curve.residualRms, json, 4), json);
  return json ? text + "}\n" : text;
}

}  // namespace

void describeFit(CLI::App& fit, FitOptions& typed) {
  fit.add_option("--curve", typed.curves,
                 "FILE...: the observed light curve (see below); several, or a folder, for a batch")
      ->required();
  typed.dateOption = fit.add_option(
      "--date", typed.date, "DATE: the night's date (UTC), 2027-05-30, for curves timed by the time of day");
  typed.eventOption =
      fit.add_option("--event", typed.event,
                     "CODE: the one mutual event reported, as 2O1 (all those the curve covers are fitted)");
  typed.timeColumnOption =
      fit.add_option("--time-column", typed.timeColumn,
                     "NAME: the time column (without it, utc, jd, mjd or a program's own)");
  typed.fluxColumnOption =
      fit.add_option("--flux-column", typed.fluxColumn,
                     "NAME: the light column, linear (without it, flux, mag or a program's own)");
  typed.magnitudeColumnOption =
      fit.add_option("--magnitude-column", typed.magnitudeColumn, "NAME: the light column, in magnitudes");
  typed.fluxColumnOption->excludes(typed.magnitudeColumnOption);
  fit.add_flag("--slope", typed.slope, "a baseline sloping in time (the sky, the airmass), not a constant");
  fit.add_option("--format", typed.format, "text, json (an object a line) or csv")
      ->check(CLI::IsMember({"text", "json", "csv"}))
      ->capture_default_str();
  typed.outputOption =
      fit.add_option("--output", typed.output,
                     "FILE: a picture of the data, the fitted model and the residuals (.png, .svg, .pdf)");
  fit.footer(fitFooter);
}

FitRequest checkFit(const FitOptions& typed) {
  FitRequest request;
  request.curves = curvesOf(typed.curves, request.batch);
  request.curve = request.curves.front();
  if (typed.timeColumnOption->count() > 0) request.reading.columns.time = typed.timeColumn;
  if (typed.fluxColumnOption->count() > 0) request.reading.columns.flux = typed.fluxColumn;
  if (typed.magnitudeColumnOption->count() > 0) request.reading.columns.magnitude = typed.magnitudeColumn;
  if (typed.dateOption->count() > 0) {
    request.reading.date = dateJulianDay(typed.date);
    if (!request.reading.date)
      throw Refusal("--date " + inQuotes(typed.date) + " is not a date such as 2027-05-30");
  }
  if (typed.eventOption->count() > 0) {
    if (!isCode(typed.event))
      throw Refusal("--event " + inQuotes(typed.event) +
                    " is not a mutual event's code: two satellites 1 to 4 about O or E, as 2O1 or 3E1");
    request.event = typed.event;
  }
  request.slope = typed.slope;
  request.json = typed.format == "json";
  request.csv = typed.format == "csv";
  if (request.batch && typed.outputOption->count() > 0)
    throw Refusal("--output draws one curve's fit: give one --curve with it");
  if (typed.outputOption->count() > 0) {
    checkOutputFile(typed.output);
    request.output = typed.output;
  }
  return request;
}

int writeFit(const FitRequest& request, Output& out) {
  if (request.batch || request.csv) return writeFitBatch(request, out);
  const ObservedCurve curve = readObservedCurve(request.curve, request.reading);
  for (const auto& warning : curve.warnings) tell(inQuotes(request.curve) + ": " + warning);
  const CurveFit fit = fitCurve(request.curve, curve, {request.event, request.slope});
  std::string text;
  std::string failures;
  for (const EventRecord& record : fit.events) {
    if (record.status == EventRecord::Status::fitted) {
      text += report(request, fit, record);
    } else {
      if (!request.json)
        text += "# " + mutualCode(record.maximum) +
                (record.status == EventRecord::Status::leftOut ? " left out: " : ": ") +
                withControlsEscaped(record.note) + "\n";
      if (record.status == EventRecord::Status::noDrop)
        failures += (failures.empty() ? "" : "; ") + mutualCode(record.maximum) + ": " + record.note;
    }
  }
  out.append(text);
  if (!request.output.empty() && !fit.baseline.empty()) drawFit(request.output, request.curve, curve, fit);
  if (!failures.empty()) throw std::runtime_error(inQuotes(request.curve) + ": " + failures);
  return fitAllFitted;
}

}  // namespace jovian::almanac
