#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/events.hpp"
#include "almanac/sky_at.hpp"

namespace jovian::almanac {

enum class Format { text, csv, json };

// Collects the printed text and hands it to a stream in large pieces.
class Output {
 public:
  explicit Output(std::FILE* stream) : stream_(stream) {}
  ~Output() { flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void append(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() > (1u << 20)) flush();
  }
  void flush();
  // False once writing failed (a closed pipe, a full disk).
  bool ok() const { return ok_; }

 private:
  std::FILE* stream_;
  std::string buffer_;
  bool ok_ = true;
};

// A number written so that reading it back gives the same double.
void appendExact(std::string& text, double value);
// A number with a fixed count of decimals.
void appendFixed(std::string& text, double value, int decimals);

// The table: a header (text and csv), then one row per instant.
void writeTableHeader(Output& out, Format format);
void writeTableRow(Output& out, Format format, const SkyAt& sky);

void writeEventsHeader(Output& out, Format format);
void writeEvent(Output& out, Format format, const Event& event, std::string& lastDate);

}  // namespace jovian::almanac
