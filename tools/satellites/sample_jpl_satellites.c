/* The four Galilean satellites' jovicentric places and velocities from JPL's ephemeris as Swiss Ephemeris'
 * planetary-moon files carry it (Debian's swe-sat-data, read through libswe): the reference the almanac's
 * satellite theory is fitted to and checked against. Never part of the programs: libswe is under the AGPL,
 * and this tool is built and run by hand, in a scratch folder (see README.md).
 *
 *   sample_jpl_satellites FROM_JD TO_JD STEP_DAYS SATELLITE [text]
 *
 * Times are Terrestrial Time (Julian Days), from FROM_JD by STEP_DAYS while before TO_JD; SATELLITE is 1 (Io)
 * to 4 (Callisto). Each instant gives the satellite's place (km) and velocity (km a day) from Jupiter's
 * centre of mass, geometric (no light time, no aberration), on the mean equator and equinox of J2000: seven
 * doubles a record on standard output (t, x, y, z, vx, vy, vz), or a line of text with `text`. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <swephexp.h>

static const double kilometresPerAu = 149597870.7;

/* One body's geocentric place and velocity, geometric and in J2000's frame. The Earth's own place is the
 * same in both bodies asked for at one instant, so that it drops out of their difference whichever planetary
 * theory libswe falls back on. */
static void geocentric(double tt, int body, double out[6]) {
  char error[AS_MAXCH] = "";
  const int flags = SEFLG_MOSEPH | SEFLG_J2000 | SEFLG_EQUATORIAL | SEFLG_XYZ | SEFLG_TRUEPOS |
                    SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_SPEED;
  if (swe_calc(tt, body, flags, out, error) < 0) {
    fprintf(stderr, "sample_jpl_satellites: body %d at %.6f: %s\n", body, tt, error);
    exit(1);
  }
  /* libswe says when it could not read a moon's file and fell back to the planet: that is no reference. */
  if (strstr(error, "sepm") != NULL) {
    fprintf(stderr, "sample_jpl_satellites: %s\n", error);
    exit(1);
  }
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: sample_jpl_satellites FROM_JD TO_JD STEP_DAYS SATELLITE [text]\n");
    return 2;
  }
  const double from = atof(argv[1]), to = atof(argv[2]), step = atof(argv[3]);
  const int satellite = atoi(argv[4]);
  const int text = argc > 5 && strcmp(argv[5], "text") == 0;
  if (satellite < 1 || satellite > 4 || !(step > 0.0) || !(to > from)) {
    fprintf(stderr, "sample_jpl_satellites: a range, a step and a satellite 1 to 4\n");
    return 2;
  }
  const char* path = getenv("SE_EPHE_PATH");
  swe_set_ephe_path(path != NULL ? path : "/usr/share/libswe/ephe/sat");
  const int moon = SE_PLMOON_OFFSET + 500 + satellite, centre = SE_PLMOON_OFFSET + 599;
  for (long i = 0;; ++i) {
    const double tt = from + (double)i * step;
    if (tt >= to) break;
    double m[6], j[6], record[7] = {tt};
    geocentric(tt, moon, m);
    geocentric(tt, centre, j);
    for (int k = 0; k < 6; ++k) record[1 + k] = (m[k] - j[k]) * kilometresPerAu;
    if (text) {
      printf("%.6f %.6f %.6f %.6f %.9f %.9f %.9f\n", record[0], record[1], record[2], record[3], record[4],
             record[5], record[6]);
    } else if (fwrite(record, sizeof record, 1, stdout) != 1) {
      perror("sample_jpl_satellites");
      return 1;
    }
  }
  swe_close();
  return 0;
}
