// The almanac's own time zone library (libjovian_zones, see zone_database.hpp), opened the first time a
// time zone is asked for (see OpenedOnDemand): each function here is the library's own of the same name.

#include <filesystem>
#include <string>
#include <system_error>

#include "almanac/libraries/opened_on_demand.hpp"
#include "almanac/zones/zone_database.hpp"

namespace {

// The library lies in lib/ beside the running program's folder (bin/ once installed; the build's src/,
// tests/ and bench/ beside its lib/): found from the program itself, not from the loader's search, which
// a sanitizer's dlopen would make its own.
std::string zonesLibraryPath() {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return JOVIAN_ZONES_NAME;  // wherever the loader finds it
  return (program.parent_path().parent_path() / "lib" / JOVIAN_ZONES_NAME).string();
}

jovian::almanac::OpenedOnDemand& zonesLibrary() {
  static const std::string path = zonesLibraryPath();
  static jovian::almanac::OpenedOnDemand library(path.c_str(), "time zones");
  return library;
}

}  // namespace

// The library's function of the stub's own name and type, found at the stub's first call.
#define JOVIAN_ON_DEMAND(name) \
  static const auto real = jovian::almanac::functionOf<decltype(name)>(zonesLibrary(), #name)

extern "C" {

const char* jovian_zone_failure(void) {
  JOVIAN_ON_DEMAND(jovian_zone_failure);
  return real();
}

const char* jovian_zone_names(void) {
  JOVIAN_ON_DEMAND(jovian_zone_names);
  return real();
}

const void* jovian_zone_named(const char* name) {
  JOVIAN_ON_DEMAND(jovian_zone_named);
  return real(name);
}

int jovian_zone_stretch_at(const void* zone, long long utSeconds, JovianZoneStretch* stretch) {
  JOVIAN_ON_DEMAND(jovian_zone_stretch_at);
  return real(zone, utSeconds, stretch);
}

int jovian_zone_reading_of(const void* zone, long long clockSeconds, JovianClockReading* reading) {
  JOVIAN_ON_DEMAND(jovian_zone_reading_of);
  return real(zone, clockSeconds, reading);
}
}
