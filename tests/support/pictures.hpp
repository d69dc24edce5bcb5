#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace jovian::testing {

// A png read back, its pixels as 0xRRGGBB; the image is freed with the Picture.
class Picture {
 public:
  explicit Picture(const std::string& path);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool valid() const { return width > 0; }
  unsigned at(int x, int y) const;

  int width = 0, height = 0;

 private:
  cairo_surface_t* image_;
  int stride_ = 0;
};

inline Picture readPng(const std::string& path) = delete;

bool isDark(unsigned rgb);
// How far two colours are apart: the sum of their channels' differences.
int colourDistance(unsigned a, unsigned b);
// Whether a colour within `reach` pixels of (x, y) is within `tolerance` of `wanted`.
bool colourNear(const Picture& picture, double x, double y, unsigned wanted, int reach = 2,
                int tolerance = 90);

// The dark letters in a band of rows, as runs of columns: [first, last] of each.
std::vector<std::pair<int, int>> lettersIn(const Picture& p, int top, int bottom, int left, int right);

}  // namespace jovian::testing
