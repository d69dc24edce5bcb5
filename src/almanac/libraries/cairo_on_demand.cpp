// The cairo functions the almanac draws with, each the library's own of the same name, the library
// opened the first time a picture is drawn (see OpenedOnDemand): a run that draws none loads neither
// cairo nor the libraries it needs (fonts, images, X).

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "almanac/libraries/opened_on_demand.hpp"

namespace {

jovian::almanac::OpenedOnDemand& cairoLibrary() {
  static jovian::almanac::OpenedOnDemand library(JOVIAN_CAIRO_SONAME, "pictures");
  return library;
}

}  // namespace

// The library's function of the stub's own name and type, found at the stub's first call.
#define JOVIAN_ON_DEMAND(name) \
  static const auto real = jovian::almanac::functionOf<decltype(name)>(cairoLibrary(), #name)

extern "C" {

void cairo_arc(cairo_t* cr, double xc, double yc, double radius, double angle1, double angle2) {
  JOVIAN_ON_DEMAND(cairo_arc);
  real(cr, xc, yc, radius, angle1, angle2);
}

void cairo_clip(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_clip);
  real(cr);
}

void cairo_clip_preserve(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_clip_preserve);
  real(cr);
}

void cairo_close_path(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_close_path);
  real(cr);
}

cairo_t* cairo_create(cairo_surface_t* target) {
  JOVIAN_ON_DEMAND(cairo_create);
  return real(target);
}

void cairo_destroy(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_destroy);
  real(cr);
}

void cairo_fill(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_fill);
  real(cr);
}

void cairo_fill_preserve(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_fill_preserve);
  real(cr);
}

cairo_surface_t* cairo_image_surface_create(cairo_format_t format, int width, int height) {
  JOVIAN_ON_DEMAND(cairo_image_surface_create);
  return real(format, width, height);
}

void cairo_line_to(cairo_t* cr, double x, double y) {
  JOVIAN_ON_DEMAND(cairo_line_to);
  real(cr, x, y);
}

void cairo_matrix_init(cairo_matrix_t* matrix, double xx, double yx, double xy, double yy, double x0,
                       double y0) {
  JOVIAN_ON_DEMAND(cairo_matrix_init);
  real(matrix, xx, yx, xy, yy, x0, y0);
}

void cairo_move_to(cairo_t* cr, double x, double y) {
  JOVIAN_ON_DEMAND(cairo_move_to);
  real(cr, x, y);
}

void cairo_new_path(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_new_path);
  real(cr);
}

void cairo_paint(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_paint);
  real(cr);
}

cairo_surface_t* cairo_pdf_surface_create_for_stream(cairo_write_func_t writeFunc, void* closure,
                                                     double widthInPoints, double heightInPoints) {
  JOVIAN_ON_DEMAND(cairo_pdf_surface_create_for_stream);
  return real(writeFunc, closure, widthInPoints, heightInPoints);
}

void cairo_rectangle(cairo_t* cr, double x, double y, double width, double height) {
  JOVIAN_ON_DEMAND(cairo_rectangle);
  real(cr, x, y, width, height);
}

void cairo_restore(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_restore);
  real(cr);
}

void cairo_rotate(cairo_t* cr, double angle) {
  JOVIAN_ON_DEMAND(cairo_rotate);
  real(cr, angle);
}

void cairo_save(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_save);
  real(cr);
}

void cairo_scale(cairo_t* cr, double sx, double sy) {
  JOVIAN_ON_DEMAND(cairo_scale);
  real(cr, sx, sy);
}

void cairo_select_font_face(cairo_t* cr, const char* family, cairo_font_slant_t slant,
                            cairo_font_weight_t weight) {
  JOVIAN_ON_DEMAND(cairo_select_font_face);
  real(cr, family, slant, weight);
}

void cairo_set_dash(cairo_t* cr, const double* dashes, int numDashes, double offset) {
  JOVIAN_ON_DEMAND(cairo_set_dash);
  real(cr, dashes, numDashes, offset);
}

void cairo_set_font_size(cairo_t* cr, double size) {
  JOVIAN_ON_DEMAND(cairo_set_font_size);
  real(cr, size);
}

void cairo_set_line_cap(cairo_t* cr, cairo_line_cap_t lineCap) {
  JOVIAN_ON_DEMAND(cairo_set_line_cap);
  real(cr, lineCap);
}

void cairo_set_line_width(cairo_t* cr, double width) {
  JOVIAN_ON_DEMAND(cairo_set_line_width);
  real(cr, width);
}

void cairo_set_source_rgb(cairo_t* cr, double red, double green, double blue) {
  JOVIAN_ON_DEMAND(cairo_set_source_rgb);
  real(cr, red, green, blue);
}

void cairo_set_source_rgba(cairo_t* cr, double red, double green, double blue, double alpha) {
  JOVIAN_ON_DEMAND(cairo_set_source_rgba);
  real(cr, red, green, blue, alpha);
}

void cairo_show_page(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_show_page);
  real(cr);
}

void cairo_show_text(cairo_t* cr, const char* utf8) {
  JOVIAN_ON_DEMAND(cairo_show_text);
  real(cr, utf8);
}

void cairo_stroke(cairo_t* cr) {
  JOVIAN_ON_DEMAND(cairo_stroke);
  real(cr);
}

void cairo_surface_destroy(cairo_surface_t* surface) {
  JOVIAN_ON_DEMAND(cairo_surface_destroy);
  real(surface);
}

void cairo_surface_finish(cairo_surface_t* surface) {
  JOVIAN_ON_DEMAND(cairo_surface_finish);
  real(surface);
}

cairo_status_t cairo_surface_status(cairo_surface_t* surface) {
  JOVIAN_ON_DEMAND(cairo_surface_status);
  return real(surface);
}

cairo_status_t cairo_surface_write_to_png_stream(cairo_surface_t* surface, cairo_write_func_t writeFunc,
                                                 void* closure) {
  JOVIAN_ON_DEMAND(cairo_surface_write_to_png_stream);
  return real(surface, writeFunc, closure);
}

cairo_surface_t* cairo_svg_surface_create_for_stream(cairo_write_func_t writeFunc, void* closure,
                                                     double widthInPoints, double heightInPoints) {
  JOVIAN_ON_DEMAND(cairo_svg_surface_create_for_stream);
  return real(writeFunc, closure, widthInPoints, heightInPoints);
}

void cairo_text_extents(cairo_t* cr, const char* utf8, cairo_text_extents_t* extents) {
  JOVIAN_ON_DEMAND(cairo_text_extents);
  real(cr, utf8, extents);
}

void cairo_text_path(cairo_t* cr, const char* utf8) {
  JOVIAN_ON_DEMAND(cairo_text_path);
  real(cr, utf8);
}

void cairo_transform(cairo_t* cr, const cairo_matrix_t* matrix) {
  JOVIAN_ON_DEMAND(cairo_transform);
  real(cr, matrix);
}

void cairo_translate(cairo_t* cr, double tx, double ty) {
  JOVIAN_ON_DEMAND(cairo_translate);
  real(cr, tx, ty);
}

}  // extern "C"
