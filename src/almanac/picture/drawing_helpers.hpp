#pragma once

#include <cairo.h>

#include <string>

namespace jovian::almanac {

// Drawing helpers the pictures share (the chart, the view).
inline void setColour(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                        alpha);
}

// Text with its baseline at y, starting at x, centred on it, or ending at it.
enum class Anchor { start, centre, end };
inline void drawText(cairo_t* cr, double x, double y, const std::string& text, double size,
                     Anchor anchor = Anchor::start) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  const double shift = anchor == Anchor::start    ? 0.0
                       : anchor == Anchor::centre ? extents.width / 2.0 + extents.x_bearing
                                                  : extents.width + extents.x_bearing;
  cairo_move_to(cr, x - shift, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace jovian::almanac
