#include "almanac/picture/picture_file.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "almanac/files/replacing_file.hpp"

namespace jovian::almanac {

void drawIntoFile(const std::string& output, int width, int height, int pages,
                  const std::function<void(cairo_t*, int page)>& draw, const std::string& what) {
  const std::string extension = std::filesystem::path(output).extension().string();
  const auto failed = [&] { return std::runtime_error(what + " could not be written to " + output); };
  std::optional<ReplacingFile> file;
  try {
    file.emplace(output);
  } catch (const std::runtime_error&) {
    throw failed();
  }
  const cairo_write_func_t writeToFile = [](void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<ReplacingFile*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                     : CAIRO_STATUS_WRITE_ERROR;
  };
  cairo_surface_t* surface = nullptr;
  if (extension == ".svg") {
    surface = cairo_svg_surface_create_for_stream(writeToFile, &*file, width, height);
  } else if (extension == ".pdf") {
    surface = cairo_pdf_surface_create_for_stream(writeToFile, &*file, width, height);
  } else {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  }
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw failed();
  }
  cairo_t* cr = cairo_create(surface);
  for (int page = 0; page < pages; ++page) {
    cairo_save(cr);
    draw(cr, page);
    cairo_restore(cr);
    if (page + 1 < pages) cairo_show_page(cr);
  }
  cairo_destroy(cr);
  bool written = true;
  if (extension == ".png")
    written = cairo_surface_write_to_png_stream(surface, writeToFile, &*file) == CAIRO_STATUS_SUCCESS;
  cairo_surface_finish(surface);
  written = written && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written || !file->commit()) throw failed();
}

}  // namespace jovian::almanac
