#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace jovian::almanac {

// Draws pages into a file, its format from the extension: .png or .svg (one page) or .pdf (any number),
// `width` by `height` pixels or points. The file is written whole or not at all (see ReplacingFile); a
// failure is thrown as std::runtime_error naming `what` ("the chart") and the file.
void drawIntoFile(const std::string& output, int width, int height, int pages,
                  const std::function<void(cairo_t*, int page)>& draw, const std::string& what);

}  // namespace jovian::almanac
