#pragma once

#include "almanac/events.hpp"

namespace jovian::almanac {

// How each kind of event is written: its JSON and CSV name, the observers' notation and the words of a
// calendar's title. Tr and Sh begin with ingress (I) and end with egress (E); Oc and Ec begin with the
// satellite's disappearance (D) and end with its reappearance (R); a meridian passage is CM and has no
// edge; a mutual event is O (occults) or E (eclipses) between the two satellites' numbers.
struct EventNotation {
  const char* name;
  const char* abbreviation;
  const char* startLetter;
  const char* endLetter;
  const char* words;
};

inline const EventNotation& notationOf(EventKind kind) {
  static constexpr EventNotation notations[] = {
      {"transit", "Tr", "I", "E", "transit"},
      {"shadow", "Sh", "I", "E", "shadow transit"},
      {"occultation", "Oc", "D", "R", "occultation"},
      {"eclipse", "Ec", "D", "R", "eclipse"},
      {"redSpotMeridian", "CM", "", "", "Great Red Spot on the central meridian"},
      {"areaMeridian", "CM", "", "", "Your area on the central meridian"},
      {"mutualOccultation", "O", "", "", "occults"},
      {"mutualEclipse", "E", "", "", "eclipses"},
  };
  return notations[static_cast<std::size_t>(kind)];
}

}  // namespace jovian::almanac
