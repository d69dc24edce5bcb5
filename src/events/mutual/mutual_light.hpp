#pragma once

#include <utility>
#include <vector>

#include "events/mutual/mutual_geometry.hpp"
#include "events/search/event.hpp"

namespace jovian::events {

// The light of a mutual event as a photometer sees it.
//
// Each disc is limb-darkened linearly, I(mu) = 1 - u (1 - mu) with mu the cosine of the angle from the
// centre of the disc: the satellites with u = 0.5 and the Sun with u = 0.6. The Sun's is a standard
// mid-visual value (Allen's Astrophysical Quantities gives about 0.6 near 550 nm); the satellites' a
// round middle one (their disc-resolved photometry near opposition implies linear coefficients from
// about 0.3 to 0.6; across that range a drop moves by less than 0.02 of the light). The satellites'
// brightness before the event is their cross-section times their visual geometric albedo (NASA's
// Jovian satellite fact sheet: Io 0.63, Europa 0.67, Ganymede 0.43, Callisto 0.17). Left out: each
// satellite's own phase law and the surface's markings, Jupiter's scattered light, and the slant of the
// eclipsed disc's lit face to the Earth (the phase angle, 12 degrees at most).
inline constexpr double satelliteLimbDarkening = 0.5, sunLimbDarkening = 0.6;
inline constexpr PerSatellite<double> geometricAlbedo{{0.63, 0.67, 0.43, 0.17}};

// The fraction of a disc's light (radius `radius`, linear limb darkening `u`) that a dark disc of radius
// `cover` whose centre lies `separation` from its centre hides (0 to 1; any consistent unit).
double hiddenLight(double radius, double u, double cover, double separation);

// The light of the pair at an instant, as a fraction of the light before the event (1 outside it): for
// an occultation the two satellites' light together (one unresolved point then), less the part of
// `satellite`'s disc that `by` hides; for an eclipse `satellite`'s own light, each point of its disc lit
// by the part of the Sun's disc that `by` leaves uncovered seen from there.
double mutualLight(const MutualPair& pair, int satellite, int by, EventKind kind);

// The light of one pair's event (the precise theory, its satellites by `satellites`) from `from` to `to`
// every `stepDays`, the last sample at `to`: (Julian Day of UT, light) each.
std::vector<std::pair<double, double>> mutualLightCurve(
    int satellite, int by, EventKind kind, double from, double to, double stepDays,
    ephemeris::SatelliteTheory satellites = ephemeris::SatelliteTheory::fittedToJpl);

}  // namespace jovian::events
