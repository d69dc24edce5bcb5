#pragma once

namespace jovian {

// The circle's constant, to the double nearest it.
inline constexpr double pi = 3.14159265358979323846;

}  // namespace jovian
