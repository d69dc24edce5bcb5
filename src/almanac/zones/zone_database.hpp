#pragma once

// The system's tz database as date-tz reads it, in a library of the almanac's own (libjovian_zones) that
// it opens the first time a time zone is asked for (zones_on_demand.cpp): a run on UT's clocks loads
// neither it nor date-tz, and the almanac can carry its C++ runtime within itself. The library speaks C,
// so that nothing of one C++ runtime (a string, an exception) crosses to the other.

extern "C" {

// A stretch of a zone's clocks at one offset: from `begin` up to `end`, seconds since 1970-01-01 UT, the
// clocks `offset` seconds ahead of UT.
struct JovianZoneStretch {
  long long begin, end, offset;
};

// How a zone's clocks show one of their readings: once (in `first`), never (the clocks skip it, from the
// offset of `first` to that of `second`) or twice (first in `first`, then in `second`).
enum JovianReadingShown { jovianShownOnce, jovianShownNever, jovianShownTwice };
struct JovianClockReading {
  JovianReadingShown shown;
  JovianZoneStretch first, second;
};

// Each function gives 0 (or a null zone) where it fails, its reason then at jovian_zone_failure(): this
// thread's last, until its next call.
const char* jovian_zone_failure(void);
// The database's zone names, each followed by a newline, as one text that stays while the library is
// open; null when the database cannot be read.
const char* jovian_zone_names(void);
// The zone of that name, or null when the database holds none. Its rules are read at its first use.
const void* jovian_zone_named(const char* name);
int jovian_zone_stretch_at(const void* zone, long long utSeconds, struct JovianZoneStretch* stretch);
int jovian_zone_reading_of(const void* zone, long long clockSeconds, struct JovianClockReading* reading);
}
