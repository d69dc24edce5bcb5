#include "almanac/cli/options.hpp"

namespace jovian::almanac {

// The options every command shares: the range and the theory (and, for tables and events, the format).
void describeRange(CLI::App& command, TypedOptions& typed, bool withFormat) {
  const auto formats = CLI::IsMember({"text", "csv", "json", "ics"});
  command.add_option("--from", typed.from, "first instant")->required();
  typed.toOption = command.add_option("--to", typed.to, "last instant");
  typed.forOption = command.add_option("--for", typed.duration, "how long after --from, instead of --to");
  typed.toOption->excludes(typed.forOption);
  if (withFormat) {
    command
        .add_option(
            "--format", typed.format,
            "text, csv, json (one object per line) or, for events, plan, highlights and radio, ics (a "
            "calendar)")
        ->check(formats)
        ->capture_default_str();
  }
  command
      .add_option(
          "--theory", typed.theory,
          "precise (the satellites of L1.2 fitted to JPL's ephemeris, VSOP87 Jupiter, the oblate planet; "
          "1900 to 2100), l1.2 (the same with L1.2's satellites as they stand, as lists before the fit "
          "had them) or low (the window program's method, the years 0 to 9999)")
      ->check(CLI::IsMember({"precise", "l1.2", "low"}))
      ->capture_default_str();
}

void describeNight(CLI::App& command, TypedOptions& typed, const std::string& use) {
  command.add_option("--min-altitude", typed.minAltitude, use + ": Jupiter at least this high, degrees")
      ->type_name("NUMBER")
      ->capture_default_str();
  command
      .add_option("--max-sun-altitude", typed.maxSunAltitude, use + ": the Sun at most this high, degrees")
      ->type_name("NUMBER")
      ->capture_default_str();
}

void describeObserver(CLI::App& command, TypedOptions& typed, const std::string& seen,
                      const std::string& nightUse) {
  typed.siteOption = command.add_option(
      "--site", typed.site, "LAT,LON[,HEIGHT]: the observer's place (degrees north, degrees east, metres)");
  command.add_flag("--visible", typed.visible, "only what can be seen from --site: " + seen);
  describeNight(command, typed, nightUse);
  typed.timeZoneOption = command.add_option(
      "--time-zone", typed.timeZone, "an IANA zone such as Europe/Paris: local times, grouped by night");
}

void describeRedSpot(CLI::App& command, TypedOptions& typed) {
  typed.redSpotOption =
      command.add_option("--red-spot", typed.redSpot,
                         "LON[,I|II]: the Red Spot's longitude (System II unless I is given); without it, "
                         "the measured spot on the precise theory (the almanac's measurements and yours: see "
                         "the list's header and red-spot --help), the window's mark (System I 0) on the low");
  typed.driftOption = command
                          .add_option("--red-spot-drift", typed.redSpotDrift,
                                      "degrees a month (30.44 days) that --red-spot's longitude grows")
                          ->type_name("NUMBER");
  typed.epochOption = command.add_option("--red-spot-epoch", typed.redSpotEpoch,
                                         "the instant at which --red-spot holds (without it, --from)");
  typed.redSpotFileOption = describeRedSpotFile(command, typed.redSpotFile);
}

CLI::Option* describeRedSpotFile(CLI::App& command, std::string& file) {
  return command.add_option("--red-spot-file", file,
                            "FILE: your Red Spot measurements from this file instead of "
                            "$XDG_DATA_HOME/jovian/red-spot.csv (see red-spot --help)");
}

}  // namespace jovian::almanac
