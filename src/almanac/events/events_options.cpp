// The events command's options and their help.

#include "almanac/cli/options.hpp"
#include "almanac/events/events_command.hpp"

namespace jovian::almanac {

namespace {

constexpr const char* eventsFooter =
    "Text lines: time (UT), who, what, under a line with the date.\n"
    "  who: I Io, II Europa, III Ganymede, IV Callisto, RS the Great Red Spot, UA the user's area\n"
    "  Tr transit and Sh shadow transit, with I ingress (start) and E egress (end)\n"
    "  Oc occultation and Ec eclipse, with D disappearance (start) and R reappearance (end)\n"
    "  CM passage over the central meridian\n"
    "The header gives the Red Spot's longitude, what it rests on and how far it may be off (see red-spot\n"
    "--help). With --site a Red Spot passage ends with when it can be seen, visible HH:MM-HH:MM: the part\n"
    "of the 50 minutes either side of the meridian with Jupiter up and the Sun down (--min-altitude,\n"
    "--max-sun-altitude); --visible keeps a passage when it has one.\n"
    "Each time is found to the second, for the satellite's centre, each body where the light seen left it:\n"
    "a transit or occultation when the line of sight from the Earth to the centre meets the outline of the\n"
    "oblate disk, an eclipse at the middle of the fading (the centre at the edge of the planet's shadow\n"
    "cast by the Sun's centre), a shadow transit when the shadow of the centre reaches the disk as seen\n"
    "from the Earth. Tables that time the first or last contact of the satellite's disk differ from these\n"
    "by up to a couple of minutes; some time a transit's egress before opposition (ingress after) at the\n"
    "terminator, up to 1.5 minutes earlier (later).\n"
    "--theory precise (the default, 1900 to 2100): against lines of light computed from other series, over\n"
    "1995, 2027 and 2060, every contact within 0.3 s (median 0.01 s); against IMCCE's tables printed to the\n"
    "minute, a median of 16 s. Delta T (TT - UT) is the observed value to 2023 and then held at 69.18 s:\n"
    "it has moved by up to a second a year lately, so later years' times may be off by about as many\n"
    "seconds as years past 2023.\n"
    "--theory low (the window's method): against the same, Io within 5.8 minutes, Europa 7.7, Ganymede\n"
    "18.4, Callisto 18.3 (medians 1 to 7 minutes, growing away from 2000; some grazing passages missing).\n"
    "--mutual adds the satellites' mutual events, coded as the campaigns write them, 1 Io .. 4 Callisto, "
    "the\n"
    "one that occults or eclipses first: 2O1, Europa occults Io (seen from the Earth, the discs overlap);\n"
    "3E1, Ganymede eclipses Io (its penumbra, from the Sun's whole disc, falls on Io). Each has a start\n"
    "(first contact), a max for each minimum of the light (the least separation of the centres near it,\n"
    "with the part of the disc covered: by the other's disc, or by the umbra or, in a penumbral eclipse,\n"
    "the penumbra) and an end. One is hidden only by what hides the satellite it dims; a caster in\n"
    "Jupiter's shadow casts no eclipse.\n"
    "The max line's time is the least separation, and the line ends with least light HH:MM:SS, the\n"
    "instant the light is least, seconds away (the light curves' files and pictures are named by it and fit\n"
    "measures from it). It gives first the drop of light a photometer sees at that least light, in per\n"
    "cent and in magnitudes (an occultation: the two satellites' light together; an eclipse: the darkened\n"
    "one's own; limb-darkened discs, the Sun's too; albedos 0.63, 0.67, 0.43, 0.17); an eclipse is umbral\n"
    "or penumbral; then, at the least separation, the part covered and the centres' distance apart (km).\n"
    "--min-drop keeps the deeper ones, --light-curves DIR writes each curve (csv every 2 s, and a png).\n"
    "--only and --satellites narrow the list: --only mutual,transit; --satellites I,II (or 1,2).\n"
    "csv and json fields: jd (Julian Day, UT), utc, local (with --time-zone, the zone's clock and offset),\n"
    "satellite (1 Io .. 4 Callisto; empty or null for the Red Spot and the area), event (transit, shadow,\n"
    "occultation, eclipse, redSpotMeridian, areaMeridian, mutualOccultation, mutualEclipse), edge (start,\n"
    "end, max; empty or null for a passage), observable, hiddenBy (occultation: behind the disk; eclipse:\n"
    "in Jupiter's shadow), jupiterAltitude and sunAltitude (with --site, degrees, of the centres, refracted\n"
    "by the standard atmosphere down to a degree below the horizon and geometric below it: the Sun's in\n"
    "twilight is its geometric altitude, by which twilight is reckoned), and for mutual events by (the\n"
    "satellite that occults or eclipses), code (as 2O1) and at the max minSeparationKm, covered (the part\n"
    "of the disc, 0 to 1), coveredBy (disc, umbra or penumbra), drop (0 to 1) and dropMagnitude at the\n"
    "least light, leastLight (its instant) and durationAboveOnePercent (seconds); for a Red Spot passage\n"
    "visibleFrom and visibleTo (UT: the 50 minutes either side of the meridian, with --site the part seen\n"
    "from there; empty or null when none).\n"
    "ics: a calendar, one entry a phenomenon (each overlapping the range whole), a passage as the 50\n"
    "minutes either side (a Red Spot passage with --site as the part seen from there, when there is one).";

}  // namespace

void describeEvents(CLI::App& events, TypedOptions& typed) {
  describeRange(events, typed);
  typed.areaOption =
      events.add_option("--area", typed.area,
                        "LAT,LON: also the passages of this area (System I beyond 30 degrees of latitude)");
  describeRedSpot(events, typed);
  describeObserver(events, typed, "observable contacts with Jupiter up and the Sun down", "with --visible");
  events.add_flag("--mutual", typed.mutual,
                  "the satellites' mutual occultations (1 O 2: Io occults Europa) and eclipses (3 E 1: "
                  "Ganymede's penumbra on Io), each a start, a maximum and an end (precise theory only)");
  typed.minDropOption =
      events
          .add_option("--min-drop", typed.minDrop,
                      "with --mutual, only the mutual events whose light drops by this many per cent")
          ->type_name("NUMBER");
  typed.lightCurvesOption =
      events.add_option("--light-curves", typed.lightCurves,
                        "with --mutual, a folder (made if it is not there) for each mutual event's light "
                        "curve: csv and a png picture; one whose name someone else holds is skipped, said");
  typed.onlyOption = events.add_option(
      "--only", typed.only,
      "KINDS: only these kinds of event, as transit,eclipse: transit, shadow, occultation, eclipse, mutual "
      "(the mutual events; it searches for them as --mutual does), redSpot (or red-spot), area");
  typed.satellitesOption = events.add_option(
      "--satellites", typed.satellites,
      "LIST: only these satellites' events, as I,II or 1,2 (a mutual event when either of its two is "
      "listed; the Red Spot's and the area's passages are left out)");
  events.add_flag("--allow-large", typed.allowLarge, "search more than about 19 years");
  events.footer(eventsFooter);
}

}  // namespace jovian::almanac
