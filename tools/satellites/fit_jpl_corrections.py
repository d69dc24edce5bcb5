#!/usr/bin/python3
"""Fits the correction that carries L1.2's Galilean satellites to JPL's ephemeris over 1900-2100, and writes it
as C++ data (src/ephemeris/data/jpl_corrections.inc); see README.md for the whole run.

    fit_jpl_corrections.py SAMPLES > src/ephemeris/data/jpl_corrections.inc

SAMPLES is a folder with jpl_K.bin (sample_jpl_satellites) and l12_K.bin (l12_states) for K = 1 to 4, on the
same instants. Needs Debian's python3-numpy. How well the fit does, per satellite and twenty years, goes to
standard error.

The difference JPL minus L1.2 is taken along L1.2's own orbit: its radius, its direction of motion and its
normal. Each of the three is the sum of
  - a slow part, a cubic B-spline in time (knots 25 days apart): L1.2's drifting mean longitude, its
    long-period terms;
  - the satellite's own orbital motion and its second and third harmonics (its mean longitude once, twice and
    three times), each with amplitudes that are cubic B-splines in time (knots 100 days apart): what the
    eccentricity and the tilt of the orbit, turned by the Sun and the other satellites, make of it;
  - periodic terms at whole combinations of the satellites' mean longitudes, the Sun's seen from Jupiter and,
    at most once, an orbit's slow turn (apse or node), their amplitudes Chebyshev polynomials of the time
    over the two centuries: the short-period terms that the satellites raise in each other.
The periodic terms are found one batch at a time from the spectrum of what the fit so far leaves, in each
direction on its own: each peak is named as the simplest combination of that frequency, or kept at its own
frequency where none matches; all coefficients are then fitted again by linear least squares, until no
peak of 50 metres is left; a peak that no combination names keeps its own frequency.
"""
import concurrent.futures
import itertools
import os
import sys

import numpy as np
from numpy.polynomial import chebyshev

EPOCH = 2433282.5            # 1950-01-01 TT, L1.2's epoch
FIRST, LAST = 2414930.5, 2488160.5  # the span fitted: 1899-10-03 to 2100-04-02 TT (a margin past 1900-2100)
KNOT_DAYS = 25.0             # the slow part's knots
HARMONIC_KNOT_DAYS = 100.0   # the knots of the amplitudes of the satellite's own orbital harmonics
HARMONICS = 3                # the harmonics of the orbital motion so modulated
HARMONIC_BAND = 0.006        # radians a day either side of a harmonic that its amplitude takes
AMPLITUDE_TERMS = 6          # Chebyshev polynomials of the time in each amplitude
FIT_EVERY = {1: 3, 2: 2, 3: 1, 4: 1}  # which samples the fit takes (the check takes them all)
LOWEST, HIGHEST = 0.04, 20.0  # the frequencies searched for terms, radians a day (slower: the spline's)
SMALLEST_KM = 0.05           # the least amplitude kept
BATCH, ROUNDS = 6, 12

# Jupiter's mean longitude (Simon et al. 1994, J2000 ecliptic and equinox) gives the Sun's seen from it.
JUPITER_RATE = np.radians(3034.90566060) / 36525.0
SUN_FROM_JUPITER = (np.radians(34.35151874) + np.pi - JUPITER_RATE * (2451545.0 - EPOCH)) % (2 * np.pi)
# The angles, each its phase at EPOCH and rate (radians a day): L1.2's mean longitudes of Io, Europa,
# Ganymede and Callisto, the Sun's, and the proper turns of the apsides and nodes as L1.2's own series give
# them (the phases and frequencies of its z and zeta terms).
ANGLES = [
    ("Io's mean longitude", 1.446213296021224, 3.5515522861824),
    ("Europa's mean longitude", -0.3735263437471362, 1.76932271112347),
    ("Ganymede's mean longitude", 0.2874089391143348, 0.878207923589328),
    ("Callisto's mean longitude", -0.3620341291375704, 0.376486233433828),
    ("the Sun's mean longitude seen from Jupiter", SUN_FROM_JUPITER, JUPITER_RATE),
    ("Io's apse", 5.5390350845569, 0.00286834082283),
    ("Europa's apse", 2.743516829265, 0.00067797343009),
    ("Ganymede's apse", 2.1256287034578, 0.00012727416567),
    ("Callisto's apse", 5.5836071576084, 0.00003206509914),
    ("Io's node", 2.7964219722923, -0.002315096098),
    ("Europa's node", 1.0477061879627, -0.00056920638196),
    ("Ganymede's node", 3.3368857864364, -0.00012491307307),
    ("Callisto's node", 5.9721736773277, -0.00003056125525),
]
PHASES = np.array([a[1] for a in ANGLES])
RATES = np.array([a[2] for a in ANGLES])
FAST, SLOW = 5, len(ANGLES) - 5


def combinations():
    """Every argument a term may have, sorted by its (positive) frequency, with a cost that prefers the
    simplest name for a frequency (several name it, as Io, Europa and Ganymede are in resonance): up to four
    times each angle, eight in all, and the synodic angles of two satellites up to ten times."""
    rows = []
    for fast in itertools.product(range(-4, 5), repeat=FAST):
        if not 0 < sum(map(abs, fast)) <= 8:
            continue
        rows.append(list(fast) + [0] * SLOW)
        for k in range(SLOW):
            for n in (-2, -1, 1, 2):
                row = list(fast) + [0] * SLOW
                row[FAST + k] = n
                rows.append(row)
    # The higher harmonics of two satellites' synodic angle, which the mutual pull raises too.
    for i, j in itertools.combinations(range(4), 2):
        for m in range(5, 11):
            row = [0] * len(ANGLES)
            row[i], row[j] = m, -m
            rows.append(row)
    multiples = np.array(rows, dtype=np.int8)
    frequency = multiples @ RATES
    keep = frequency > 0
    multiples, frequency = multiples[keep], frequency[keep]
    cost = np.abs(multiples[:, :FAST]).sum(1) + 2 * np.abs(multiples[:, FAST:]).sum(1)
    order = np.argsort(frequency)
    return multiples[order], frequency[order], cost[order]


def frequency_of(term):
    kind, x, _ = term
    return abs(float(np.asarray(x, float) @ RATES)) if kind == "combination" else x


def load(folder, k):
    jpl = np.fromfile(os.path.join(folder, f"jpl_{k}.bin")).reshape(-1, 7)
    l12 = np.fromfile(os.path.join(folder, f"l12_{k}.bin")).reshape(-1, 7)
    if len(jpl) != len(l12) or np.any(jpl[:, 0] != l12[:, 0]):
        sys.exit(f"fit_jpl_corrections: the samples of satellite {k} are not on the same instants")
    t, p, v = l12[:, 0], l12[:, 1:4], l12[:, 4:7]
    radial = p / np.linalg.norm(p, axis=1)[:, None]
    normal = np.cross(p, v)
    normal /= np.linalg.norm(normal, axis=1)[:, None]
    along = np.cross(normal, radial)
    d = jpl[:, 1:4] - p
    return t, np.stack([(d * radial).sum(1), (d * along).sum(1), (d * normal).sum(1)], axis=1)


def spline_weights(u):
    u2, u3 = u * u, u * u * u
    return np.stack([(1 - u) ** 3 / 6, (3 * u3 - 6 * u2 + 4) / 6, (-3 * u3 + 3 * u2 + 3 * u + 1) / 6, u3 / 6], axis=1)


class Correction:
    """The fitted correction: a term is [kind, x, directions], its kind "combination" (x its multiples of
    ANGLES) or "frequency" (x in radians a day), fitted in the directions (0 radius, 1 motion, 2 normal)
    whose spectrum showed it; each direction is its own least-squares problem."""

    def __init__(self, terms, k):
        self.k = k
        self.intervals = int(np.ceil((LAST - FIRST) / KNOT_DAYS))
        self.knots = self.intervals + 3
        self.harmonic_intervals = int(np.ceil((LAST - FIRST) / HARMONIC_KNOT_DAYS))
        self.harmonic_knots = self.harmonic_intervals + 3
        self.terms = terms
        self.spline = np.zeros((self.knots, 3))
        self.harmonic = np.zeros((HARMONICS, 2, self.harmonic_knots, 3))
        self.periodic_coefficients = np.zeros((2, len(terms), AMPLITUDE_TERMS, 3))

    def periodic(self, t, which):
        """The columns of the terms `which`: cosines then sines, each times the amplitude polynomials."""
        angles = PHASES[None, :] + np.outer(t - EPOCH, RATES)
        arguments = np.zeros((len(t), len(which)))
        for n, i in enumerate(which):
            kind, x, _ = self.terms[i]
            arguments[:, n] = angles @ np.asarray(x, float) if kind == "combination" else x * (t - EPOCH)
        tau = 2 * (t - FIRST) / (LAST - FIRST) - 1
        polynomials = chebyshev.chebvander(tau, AMPLITUDE_TERMS - 1)
        waves = np.concatenate([np.cos(arguments), np.sin(arguments)], axis=1)
        return (waves[:, :, None] * polynomials[:, None, :]).reshape(len(t), -1)

    def local(self, t):
        x = (t - FIRST) / KNOT_DAYS
        first = np.clip(np.floor(x).astype(int), 0, self.intervals - 1)
        return first, spline_weights(x - first)

    def harmonic_local(self, t):
        x = (t - FIRST) / HARMONIC_KNOT_DAYS
        first = np.clip(np.floor(x).astype(int), 0, self.harmonic_intervals - 1)
        return first, spline_weights(x - first)

    def local_design(self, tt):
        """The columns of the parts local in time for these samples (the slow spline, then each harmonic's
        cosine and sine amplitudes), and their column numbers among all unknowns."""
        first, w = self.local(tt)
        lo, hi = first.min(), first.max() + 4
        slow = np.zeros((len(tt), hi - lo))
        for i in range(4):
            slow[np.arange(len(tt)), first - lo + i] = w[:, i]
        blocks, columns = [slow], [np.arange(lo, hi)]
        hfirst, hw = self.harmonic_local(tt)
        hlo, hhi = hfirst.min(), hfirst.max() + 4
        lam = PHASES[self.k - 1] + RATES[self.k - 1] * (tt - EPOCH)
        for h in range(HARMONICS):
            for part, wave in enumerate((np.cos((h + 1) * lam), np.sin((h + 1) * lam))):
                block = np.zeros((len(tt), hhi - hlo))
                for i in range(4):
                    block[np.arange(len(tt)), hfirst - hlo + i] = hw[:, i] * wave
                blocks.append(block)
                columns.append(self.knots + (h * 2 + part) * self.harmonic_knots + np.arange(hlo, hhi))
        return np.concatenate(blocks, axis=1), np.concatenate(columns)

    def local_count(self):
        return self.knots + HARMONICS * 2 * self.harmonic_knots

    def fit(self, t, y, chunk=20000):
        local = self.local_count()
        for axis in range(3):
            which = [i for i, term in enumerate(self.terms) if axis in term[2]]
            unknowns = local + 2 * len(which) * AMPLITUDE_TERMS
            normal = np.zeros((unknowns, unknowns))
            right = np.zeros(unknowns)
            periodic = local + np.arange(unknowns - local)
            for start in range(0, len(t), chunk):
                tt, yy = t[start:start + chunk], y[start:start + chunk, axis]
                near, columns = self.local_design(tt)
                a = np.concatenate([near, self.periodic(tt, which)], axis=1)
                columns = np.concatenate([columns, periodic])
                normal[np.ix_(columns, columns)] += a.T @ a
                right[columns] += a.T @ yy
            normal += 1e-12 * np.trace(normal) / unknowns * np.eye(unknowns)
            solution = np.linalg.solve(normal, right)
            self.spline[:, axis] = solution[:self.knots]
            self.harmonic[:, :, :, axis] = solution[self.knots:local].reshape(HARMONICS, 2, self.harmonic_knots)
            self.periodic_coefficients[:, :, :, axis] = 0
            block = solution[local:].reshape(2, len(which), AMPLITUDE_TERMS)
            for n, i in enumerate(which):
                self.periodic_coefficients[:, i, :, axis] = block[:, n, :]

    def at(self, t, chunk=20000):
        out = []
        everything = list(range(len(self.terms)))
        flat = self.periodic_coefficients.reshape(-1, 3)
        local = np.concatenate([self.spline, self.harmonic.reshape(-1, 3)])
        for start in range(0, len(t), chunk):
            tt = t[start:start + chunk]
            near, columns = self.local_design(tt)
            out.append(near @ local[columns] + self.periodic(tt, everything) @ flat)
        return np.concatenate(out)


def search(k, t, y):
    multiples, frequency, cost = combinations()
    terms = []
    step = FIT_EVERY[k]
    bins = np.fft.rfftfreq(len(t), t[1] - t[0]) * 2 * np.pi
    width = bins[1]
    window = np.hanning(len(t))
    for round_ in range(ROUNDS + 1):
        correction = Correction(terms, k)
        correction.fit(t[::step], y[::step])
        left = y - correction.at(t)
        miss = np.linalg.norm(left, axis=1)
        print(f"satellite {k}, round {round_}: {len(terms)} terms, median {np.median(miss):.3f} km,"
              f" worst {miss.max():.3f} km", file=sys.stderr, flush=True)
        if round_ == ROUNDS:
            break
        added = 0
        for axis in range(3):
            power = np.abs(np.fft.rfft(left[:, axis] * window)) ** 2
            power[(bins < LOWEST) | (bins > HIGHEST)] = 0
            for h in range(1, HARMONICS + 1):
                power[np.abs(bins - h * RATES[k - 1]) < HARMONIC_BAND] = 0
            amplitude = np.sqrt(power) * 4 / len(t)
            peaks = np.where((power[1:-1] > power[:-2]) & (power[1:-1] >= power[2:]))[0] + 1
            peaks = peaks[np.argsort(power[peaks])[::-1]]
            taken = []
            for i in peaks:
                if amplitude[i] < SMALLEST_KM or len(taken) >= BATCH:
                    break
                if any(abs(i - j) < 3 for j in taken):
                    continue
                a, b, c = np.log(power[i - 1:i + 2])
                peak = bins[i] + 0.5 * (a - c) / (a - 2 * b + c) * width
                # Named within a bin where a combination is that near, else within a bin and a half: the
                # amplitudes' slow change takes what is left.
                lo, hi = np.searchsorted(frequency, [peak - 0.6 * width, peak + 0.6 * width])
                if hi == lo:
                    lo, hi = np.searchsorted(frequency, [peak - 1.5 * width, peak + 1.5 * width])
                if hi > lo:
                    name = tuple(int(n) for n in multiples[lo + np.argmin(cost[lo:hi])])
                    known = [term for term in terms if term[0] == "combination" and term[1] == name]
                    if known:
                        known[0][2].add(axis)
                    else:
                        terms.append(["combination", name, {axis}])
                else:
                    if any(term[0] == "frequency" and abs(term[1] - peak) < 3 * width for term in terms):
                        continue
                    terms.append(["frequency", peak, {axis}])
                taken.append(i)
            added += len(taken)
        if not added:
            break
    return terms


def report(k, t, miss):
    year = 2000 + (t - 2451545.0) / 365.25
    for first in range(1900, 2100, 20):
        inside = (year >= first) & (year < first + 20)
        print(f"  satellite {k} {first}-{first + 20}: median {np.median(miss[inside]):.3f} km,"
              f" 99 % within {np.percentile(miss[inside], 99):.3f} km, worst {miss[inside].max():.3f} km",
              file=sys.stderr)


def cxx(x):
    return repr(float(x))


def write(corrections):
    out = sys.stdout
    out.write("// Generated by tools/satellites/fit_jpl_corrections.py from JPL's ephemeris of the Galilean\n"
              "// satellites as Swiss Ephemeris' planetary-moon files carry it (Debian's swe-sat-data, CC0) and\n"
              "// L1.2. Do not edit.\n")
    out.write(f"inline constexpr double correctionEpoch = {EPOCH};\n")
    out.write(f"inline constexpr double correctionFirstDay = {FIRST};\n")
    out.write(f"inline constexpr double correctionLastDay = {LAST};\n")
    out.write(f"inline constexpr double correctionKnotDays = {KNOT_DAYS};\n")
    out.write(f"inline constexpr double correctionHarmonicKnotDays = {HARMONIC_KNOT_DAYS};\n")
    out.write(f"static_assert(correctionHarmonicCount == {HARMONICS});\n")
    out.write(f"static_assert(correctionAmplitudeTerms == {AMPLITUDE_TERMS});\n")
    out.write(f"static_assert(correctionAngleCount == {len(ANGLES)});\n")
    out.write("inline constexpr CorrectionAngle correctionAngles[] = {\n")
    for name, phase, rate in ANGLES:
        out.write(f"    {{{cxx(phase)}, {cxx(rate)}}},  // {name}\n")
    out.write("};\n")
    for k, c in corrections.items():
        out.write(f"inline constexpr std::array<double, 3> correctionSpline{k}[] = {{\n")
        for row in c.spline:
            out.write("    {" + ", ".join(f"{x:.6f}" for x in row) + "},\n")
        out.write("};\n")
        out.write(f"inline constexpr HarmonicKnot correctionHarmonics{k}[] = {{\n")
        for knot in range(c.harmonic_knots):
            parts = []
            for h in range(HARMONICS):
                parts.append("{{{" + "}, {".join(", ".join(f"{v:.6f}" for v in c.harmonic[h, part, knot])
                                                for part in range(2)) + "}}}")
            out.write("    {{{" + ", ".join(parts) + "}}},\n")
        out.write("};\n")
        out.write(f"inline constexpr CorrectionTerm correctionTerms{k}[] = {{\n")
        periodic = c.periodic_coefficients
        for i, (kind, x, _) in enumerate(c.terms):
            def amplitudes(part):
                return "{{{" + "}, {".join(", ".join(f"{v:.6f}" for v in periodic[part, i, p])
                                          for p in range(AMPLITUDE_TERMS)) + "}}}"
            multiples = x if kind == "combination" else (0,) * len(ANGLES)
            frequency = 0.0 if kind == "combination" else x
            out.write("    {{" + ", ".join(str(n) for n in multiples) + "}, " + cxx(frequency) + ", " +
                      amplitudes(0) + ", " + amplitudes(1) + "},\n")
        out.write("};\n")
    most = max(len(c.terms) for c in corrections.values())
    out.write(f"inline constexpr std::size_t correctionMostTerms = {most};\n")
    out.write("inline constexpr SatelliteCorrection jplCorrections[] = {\n")
    for k in corrections:
        out.write(f"    {{correctionSpline{k}, correctionHarmonics{k}, correctionTerms{k}}},\n")
    out.write("};\n")


def fitted(folder, k):
    """Satellite k's correction, fitted and checked on every sample."""
    t, y = load(folder, k)
    terms = search(k, t, y)
    # A peak that no combination names keeps its own frequency.
    frequencies = [x for kind, x, _ in terms if kind == "frequency"]
    if frequencies:
        print(f"  satellite {k}: {len(frequencies)} peaks matched no combination, kept at their frequencies:"
              f" {', '.join(f'{f:.5f}' for f in frequencies)}", file=sys.stderr)
    correction = Correction(terms, k)
    correction.fit(t[::FIT_EVERY[k]], y[::FIT_EVERY[k]])
    miss = np.linalg.norm(y - correction.at(t), axis=1)
    report(k, t, miss)
    counts = [sum(axis in term[2] for term in correction.terms) for axis in range(3)]
    print(f"  satellite {k}: {len(correction.terms)} terms (radius {counts[0]}, motion {counts[1]}, normal"
          f" {counts[2]}); the largest amplitude coefficient {np.abs(correction.periodic_coefficients).max():.1f} km",
          file=sys.stderr)
    return correction


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with concurrent.futures.ProcessPoolExecutor(4) as pool:
        done = {k: pool.submit(fitted, sys.argv[1], k) for k in (1, 2, 3, 4)}
        write({k: done[k].result() for k in done})


if __name__ == "__main__":
    main()
