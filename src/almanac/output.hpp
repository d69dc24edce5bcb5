#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/events.hpp"
#include "almanac/sky_at.hpp"

namespace jovian::almanac {

enum class Format { text, csv, json };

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
    if (buffer_.size() > (1u << 20) || std::chrono::steady_clock::now() - lastFlush_ > flushInterval) flush();
  }
  void flush();
  // False once writing failed (a closed pipe, a full disk).
  bool ok() const { return ok_; }

 private:
  std::FILE* stream_;
  static constexpr std::chrono::milliseconds flushInterval{50};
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

// The table: a header (text and csv), then one row per instant, each built in one reused line.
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

// csv: the column names; text: which theory found the events.
void writeEventsHeader(Output& out, Format format, Theory theory);
void writeEvent(Output& out, Format format, const Event& event, std::string& lastDate);

}  // namespace jovian::almanac
