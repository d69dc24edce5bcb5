#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/events.hpp"
#include "almanac/local_time.hpp"
#include "almanac/sky_at.hpp"
#include "astro/precise/observer.hpp"

namespace jovian::almanac {

enum class Format { text, csv, json, ics };

// Collects the printed text and hands it to a stream in large pieces, and at least every 50 ms, so that
// a long run's output reaches a pipe or a terminal as it goes.
class Output {
 public:
  explicit Output(std::FILE* stream) : stream_(stream), lastFlush_(std::chrono::steady_clock::now()) {}
  ~Output() { flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void append(std::string_view text) {
    buffer_.append(text);
    flushWhenDue();
  }
  // Lets `write` append its text to the buffer in place, saving a copy for the long runs of rows.
  template <typename Writer>
  void appendWith(const Writer& write) {
    write(buffer_);
    flushWhenDue();
  }
  void flush();
  // False once writing failed (a closed pipe, a full disk).
  bool ok() const { return ok_; }

 private:
  void flushWhenDue() {
    if (buffer_.size() > flushSize || std::chrono::steady_clock::now() - lastFlush_ > flushInterval) flush();
  }

  std::FILE* stream_;
  static constexpr std::chrono::milliseconds flushInterval{50};
  static constexpr std::size_t flushSize = 64 * 1024;  // a pipe's worth: the memory stays small
  std::string buffer_;
  std::chrono::steady_clock::time_point lastFlush_;
  bool ok_ = true;
};

// A number written so that reading it back gives the same double.
void appendExact(std::string& text, double value);

// Which columns a text table shows: by default the meridians, the phase angle and each satellite's x, y and
// phenomena, in 120 characters; wide, every column. csv and json always carry every field.
struct TableColumns {
  bool wide = false;
  bool precise = false;  // adds System III and each satellite's z (csv, json, wide text)
  astro::PerSatellite<bool> shown{{true, true, true, true}};
};

// The table: a header (text and csv), then one row per instant, each written straight into the output.
class TableWriter {
 public:
  TableWriter(Output& out, Format format, TableColumns columns = {})
      : out_(out), format_(format), columns_(columns) {}
  void header();
  void row(const SkyAt& sky);

 private:
  Output& out_;
  Format format_;
  TableColumns columns_;
  std::string line_;
};

// What the observer's options add to an event: the altitudes at the site, the time on the zone's clocks.
struct EventContext {
  std::optional<astro::precise::Altitudes> altitudes;
  std::optional<LocalTime> local;
};

// The event list: a header (csv: the column names; text: which theory found the events), then one line an
// event. Text groups the events under their UT date, or with a time zone under the local night, and marks
// a contact that cannot be seen and why.
class EventWriter {
 public:
  EventWriter(Output& out, Format format, Theory theory, std::string zoneName = {})
      : out_(out), format_(format), theory_(theory), zoneName_(std::move(zoneName)) {}
  void header();
  void write(const Event& event, const EventContext& context = {});

 private:
  Output& out_;
  Format format_;
  Theory theory_;
  std::string zoneName_;  // the clocks of the times printed; UT when empty
  std::string line_;
  std::string lastGroup_;
};

}  // namespace jovian::almanac
