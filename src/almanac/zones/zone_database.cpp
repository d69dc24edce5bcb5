// libjovian_zones: the tz database through date-tz, for the almanac to open when a time zone is asked for
// (see zone_database.hpp). Every exception of date-tz is caught here and told as a failure.

#include "almanac/zones/zone_database.hpp"

#include <date/tz.h>

#include <chrono>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

thread_local std::string failure;

template <typename Work>
int failing(Work&& work) {
  try {
    work();
    return 1;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "an unknown failure of the time zone database";
  }
  return 0;
}

JovianZoneStretch stretchOf(const date::sys_info& info) {
  return {info.begin.time_since_epoch().count(), info.end.time_since_epoch().count(), info.offset.count()};
}

const date::time_zone& zoneOf(const void* zone) {
  return *static_cast<const date::time_zone*>(zone);
}

}  // namespace

extern "C" {

const char* jovian_zone_failure(void) {
  return failure.c_str();
}

const char* jovian_zone_names(void) {
  // Read once, from whichever thread asks first; a database that cannot be read is told to every asker.
  struct Names {
    std::string all, why;
    bool read = false;
  };
  static const Names names = [] {
    Names n;
    n.read = failing([&] {
               for (const auto& zone : date::get_tzdb().zones) n.all.append(zone.name()).append(1, '\n');
               if (n.all.empty()) throw std::runtime_error("it holds no zone");
             }) != 0;
    if (!n.read) n.why = failure;
    return n;
  }();
  if (!names.read) {
    failure = names.why;
    return nullptr;
  }
  return names.all.c_str();
}

const void* jovian_zone_named(const char* name) {
  const date::time_zone* zone = nullptr;
  return failing([&] { zone = date::locate_zone(name); }) != 0 ? zone : nullptr;
}

int jovian_zone_stretch_at(const void* zone, long long utSeconds, JovianZoneStretch* stretch) {
  return failing([&] {
    *stretch = stretchOf(zoneOf(zone).get_info(date::sys_seconds{std::chrono::seconds(utSeconds)}));
  });
}

int jovian_zone_reading_of(const void* zone, long long clockSeconds, JovianClockReading* reading) {
  return failing([&] {
    const date::local_info info =
        zoneOf(zone).get_info(date::local_seconds{std::chrono::seconds(clockSeconds)});
    reading->shown = info.result == date::local_info::ambiguous     ? jovianShownTwice
                     : info.result == date::local_info::nonexistent ? jovianShownNever
                                                                    : jovianShownOnce;
    reading->first = stretchOf(info.first);
    reading->second = stretchOf(info.second);
  });
}
}
