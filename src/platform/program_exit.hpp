#pragma once

#include <string>

namespace jovian::platform {

// Thrown by the platform when the run must end at once: a malformed number in the dialog (106) or a
// drawing call without a graphics screen (1). The program's entry catches it, so that every guard on
// the way (terminal mode, window) is undone before the report is printed and the code returned.
struct ProgramExit {
  int exitCode;
  std::string report;
};

inline constexpr int exitInvalidNumericFormat = 106;
inline constexpr int exitNoGraphics = 1;

[[noreturn]] inline void endProgram(int exitCode, std::string report) {
  throw ProgramExit{exitCode, std::move(report)};
}

}  // namespace jovian::platform
