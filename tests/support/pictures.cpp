#include "support/pictures.hpp"

#include <cstdint>
#include <cstdlib>

namespace jovian::testing {

Picture::Picture(const std::string& path) : image_(cairo_image_surface_create_from_png(path.c_str())) {
  if (cairo_surface_status(image_) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_flush(image_);
  width = cairo_image_surface_get_width(image_);
  height = cairo_image_surface_get_height(image_);
  stride_ = cairo_image_surface_get_stride(image_);
}

Picture::~Picture() {
  cairo_surface_destroy(image_);
}

unsigned Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFu;
  const auto* row =
      reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image_) + y * stride_);
  return row[x] & 0xFFFFFFu;
}

bool isDark(unsigned rgb) {
  return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 200;
}

int colourDistance(unsigned a, unsigned b) {
  int distance = 0;
  for (const int shift : {16, 8, 0})
    distance += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  return distance;
}

bool colourNear(const Picture& picture, double x, double y, unsigned wanted, int reach, int tolerance) {
  const int cx = static_cast<int>(x + 0.5), cy = static_cast<int>(y + 0.5);
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (colourDistance(picture.at(cx + dx, cy + dy), wanted) < tolerance) return true;
    }
  }
  return false;
}

std::vector<std::pair<int, int>> lettersIn(const Picture& p, int top, int bottom, int left, int right) {
  std::vector<std::pair<int, int>> runs;
  for (int x = left; x < right; ++x) {
    bool dark = false;
    for (int y = top; y < bottom && !dark; ++y) dark = isDark(p.at(x, y));
    if (dark && (runs.empty() || runs.back().second < x - 1)) runs.emplace_back(x, x);
    if (dark) runs.back().second = x;
  }
  return runs;
}

}  // namespace jovian::testing
