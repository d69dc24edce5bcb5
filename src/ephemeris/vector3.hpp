#pragma once

#include <cmath>

namespace jovian::ephemeris {

// A vector of three components; the frame and the unit are named where it is used (J2000 equator, AU,
// unless a name says otherwise).
struct Vector3 {
  double x = 0.0, y = 0.0, z = 0.0;
  bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(Vector3 a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
constexpr double dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vector3 a) {
  return std::sqrt(dot(a, a));
}
inline Vector3 unit(Vector3 a) {
  return a * (1.0 / length(a));
}

// A position and a velocity (per day).
struct State {
  Vector3 position, velocity;
  bool operator==(const State&) const = default;
};

}  // namespace jovian::ephemeris
