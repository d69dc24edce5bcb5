// The view command's options and their help.

#include "almanac/cli/options.hpp"
#include "almanac/view/view_command.hpp"

namespace jovian::almanac {

namespace {

constexpr const char* viewFooter =
    "Without --output: the one-line diagram (E and W as the view shows them, Jupiter as O, each satellite's\n"
    "number, 1 Io .. 4 Callisto, a character a Jupiter radius; one in front of or behind the disk is left\n"
    "out of the line and said below it), the instant, the central meridians, the phase angle and the\n"
    "phenomena in progress (Tr transit, Sh shadow on the disk, Oc occulted, Ec eclipsed).\n"
    "With --output: a picture of the same, the satellites' field across the top and the disk close up\n"
    "below: Jupiter at its apparent size, tilted by its pole's position angle, the belts, the Red Spot\n"
    "when it faces the Earth, the limb the Sun does not light, each shadow on the disk, each satellite in\n"
    "front of or behind the disk as it is (not drawn when occulted, grey when eclipsed), each named beside\n"
    "it or, where they crowd, at the end of a line from it, the sky's north and east and a scale of 10\n"
    "arcseconds. --mount altaz turns the field as an alt-azimuth mount shows it, the zenith where the view\n"
    "puts north (up, or down in the inverting telescope): by Jupiter's parallactic angle from --site, the\n"
    "angle at the planet from the celestial pole to the zenith through east (negative while it is east of\n"
    "the meridian), given in the lines; the field's ends then name no side but a compass shows north and\n"
    "east. With --for, a view at each instant a table of the range and --step has: a pdf holds them\n"
    "as pages, png and svg are numbered name-001.png, name-002.png ... (a strip that fails says which are\n"
    "kept).";

}  // namespace

void describeView(CLI::App& view, TypedOptions& typed) {
  view.add_option("--at", typed.from, "the instant shown")->required();
  typed.forOption = view.add_option("--for", typed.duration, "a strip of views, over this long after --at");
  typed.stepOption =
      view.add_option("--step", typed.step, "with --for, the time between views")->capture_default_str();
  typed.outputOption =
      view.add_option("--output", typed.output, "a picture: .svg, .png or .pdf; without it, text");
  view.add_option("--view", typed.view, "naked-eye, telescope (inverting) or mirror (with a star diagonal)")
      ->check(CLI::IsMember({"naked-eye", "telescope", "mirror"}))
      ->capture_default_str();
  view.add_option(
          "--mount", typed.mount,
          "equatorial (the sky's north kept) or altaz (alt-azimuth: the zenith kept, the field turned "
          "by the parallactic angle; needs --site)")
      ->check(CLI::IsMember({"equatorial", "altaz"}))
      ->capture_default_str();
  view.add_option("--theory", typed.theory,
                  "precise (1900 to 2100), l1.2 (its satellites from L1.2 as it stands) or low (the window "
                  "program's method, the years 0 to 9999)")
      ->check(CLI::IsMember({"precise", "l1.2", "low"}))
      ->capture_default_str();
  typed.sizeOption =
      view.add_option("--size", typed.size, "WIDTHxHEIGHT of the picture (900x1100 unless given)");
  typed.siteOption =
      view.add_option("--site", typed.site,
                      "LAT,LON[,HEIGHT]: the altitudes of Jupiter and the Sun (and --mount altaz's turn)");
  typed.timeZoneOption = view.add_option(
      "--time-zone", typed.timeZone, "an IANA zone such as Europe/Paris: --at on its clocks, and its time");
  describeRedSpot(view, typed);
  view.footer(viewFooter);
}

}  // namespace jovian::almanac
