// The libical functions the almanac writes calendars with, each the library's own of the same name, the
// library opened the first time a calendar entry is written (see OpenedOnDemand): a run that writes none
// loads neither libical nor ICU, which it needs.

#include <libical/ical.h>

#include "almanac/libraries/opened_on_demand.hpp"

namespace {

jovian::almanac::OpenedOnDemand& icalLibrary() {
  static jovian::almanac::OpenedOnDemand library(JOVIAN_ICAL_SONAME, "calendars");
  return library;
}

}  // namespace

// The library's function of the stub's own name and type, found at the stub's first call.
#define JOVIAN_ON_DEMAND(name) \
  static const auto real = jovian::almanac::functionOf<decltype(name)>(icalLibrary(), #name)

extern "C" {

icalcomponent* icalcomponent_new_vevent(void) {
  JOVIAN_ON_DEMAND(icalcomponent_new_vevent);
  return real();
}

void icalcomponent_add_property(icalcomponent* component, icalproperty* property) {
  JOVIAN_ON_DEMAND(icalcomponent_add_property);
  real(component, property);
}

char* icalcomponent_as_ical_string_r(icalcomponent* component) {
  JOVIAN_ON_DEMAND(icalcomponent_as_ical_string_r);
  return real(component);
}

void icalcomponent_free(icalcomponent* component) {
  JOVIAN_ON_DEMAND(icalcomponent_free);
  real(component);
}

icalproperty* icalproperty_new_description(const char* v) {
  JOVIAN_ON_DEMAND(icalproperty_new_description);
  return real(v);
}

icalproperty* icalproperty_new_summary(const char* v) {
  JOVIAN_ON_DEMAND(icalproperty_new_summary);
  return real(v);
}

icalproperty* icalproperty_new_uid(const char* v) {
  JOVIAN_ON_DEMAND(icalproperty_new_uid);
  return real(v);
}

icalproperty* icalproperty_new_dtstart(struct icaltimetype v) {
  JOVIAN_ON_DEMAND(icalproperty_new_dtstart);
  return real(v);
}

icalproperty* icalproperty_new_dtend(struct icaltimetype v) {
  JOVIAN_ON_DEMAND(icalproperty_new_dtend);
  return real(v);
}

icalproperty* icalproperty_new_dtstamp(struct icaltimetype v) {
  JOVIAN_ON_DEMAND(icalproperty_new_dtstamp);
  return real(v);
}

struct icaltimetype icaltime_null_time(void) {
  JOVIAN_ON_DEMAND(icaltime_null_time);
  return real();
}

struct icaltimetype icaltime_set_timezone(struct icaltimetype* t, const icaltimezone* zone) {
  JOVIAN_ON_DEMAND(icaltime_set_timezone);
  return real(t, zone);
}

icaltimezone* icaltimezone_get_utc_timezone(void) {
  JOVIAN_ON_DEMAND(icaltimezone_get_utc_timezone);
  return real();
}

}  // extern "C"
