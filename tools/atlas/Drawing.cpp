/*
 * Loads one SVG file through librsvg and renders chosen parts of it to pictures with cairo. The
 * constructor checks the markup, then loads the file and takes its frame from the viewBox;
 * everything after that works in the drawing's own units. GetArea and FindInk give areas in whole
 * units, Render turns such an area into pixels, and Paint is the single place where the SVG is
 * drawn. Failures are thrown as SourceError with the file's path.
 */
#include "Drawing.h"

#include "SourceError.h"

#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace Atlas {

namespace {

constexpr double LargestFrame = 8192;

[[noreturn]] void ThrowLibraryError(const std::filesystem::path& file, GError* error) {
    // The message is copied first because freeing the error frees its text.
    const std::string message = error->message;
    g_error_free(error);
    throw SourceError(file, message);
}

/// Refuses what the rasteriser would silently draw wrong, or differently on another machine.
void CheckMarkup(const std::filesystem::path& file) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_file(file.c_str()); !result)
        throw SourceError(file, result.description() + (" at byte " + std::to_string(result.offset)));
    if (document.select_node("//text")) throw SourceError(file, "<text> depends on the installed fonts: draw paths");

    // All ids are collected before any reference is checked, so an attribute may refer to an
    // element that comes later in the file.
    std::set<std::string> ids;
    for (const pugi::xpath_node& id : document.select_nodes("//@id"))
        ids.insert(id.attribute().value());
    for (const pugi::xpath_node& found : document.select_nodes("//@*")) {
        const std::string value = found.attribute().value();
        std::string id;
        // For url(#sky) the start is 0 and the bracket is at 8, so 3 characters from position 5
        // give sky. Otherwise only attributes ending in href count, which covers xlink:href too,
        // and their value must begin with a hash sign; even an embedded data: image is refused.
        if (const size_t start = value.find("url(#"); start != std::string::npos)
            id = value.substr(start + 5, value.find(')', start) - start - 5);
        else if (!std::string_view(found.attribute().name()).ends_with("href"))
            continue;
        else if (value.starts_with('#'))
            id = value.substr(1);
        else
            throw SourceError(file, "a drawing must be self-contained, but this one refers to " + value);
        if (!ids.contains(id)) throw SourceError(file, "nothing has the id \"" + id + "\"");
    }
}

}

Drawing::Drawing(const std::filesystem::path& file) : m_File(file) {
    CheckMarkup(file);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle) ThrowLibraryError(file, error);
    // Copies of a Drawing share this handle, and the last one to go releases it.
    m_Handle.reset(handle, g_object_unref);

    gboolean hasViewBox = false;
    RsvgLength width{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, &width, nullptr, nullptr, &hasViewBox, &box);
    if (!hasViewBox || box.width <= 0 || box.height <= 0) throw SourceError(file, "the <svg> element needs a viewBox");
    if (std::max(box.width, box.height) > LargestFrame) throw SourceError(file, "the viewBox is too large");
    m_Frame = {box.x, box.y, box.width, box.height};
    // A width of 200 over a viewBox 100 wide means 2 pixels a unit. A missing width, a percentage
    // or any unit other than pixels leaves the default of 1.
    if (width.unit == RSVG_UNIT_PX && width.length > 0) m_PixelsPerUnit = width.length / box.width;
}

Area Drawing::GetArea() const {
    // Both edges are rounded outwards, and the size is the difference: a frame from -10.5 to 10.5
    // becomes x -11 with width 22. Rounding the width alone could cut off the far edge.
    const int x = int(std::floor(m_Frame.X));
    const int y = int(std::floor(m_Frame.Y));
    return {x, y, int(std::ceil(m_Frame.X + m_Frame.Width)) - x, int(std::ceil(m_Frame.Y + m_Frame.Height)) - y};
}

Area Drawing::FindInk() const {
    const Area area = GetArea();
    // At one pixel a unit, pixel positions in the picture are units from the area's corner. With
    // an area starting at -50 and ink from 20 to 60, the result starts at -31 and is 42 wide. The
    // extra unit on each side is clipped to the area, and a blank drawing gives the whole area so
    // that the size is never zero.
    const Area ink = Render(area, 1).GetVisibleArea();
    if (ink.Width == 0) return area;
    const int left = std::max(ink.X - 1, 0);
    const int top = std::max(ink.Y - 1, 0);
    return {area.X + left, area.Y + top, std::min(ink.Right() + 1, area.Width) - left,
            std::min(ink.Bottom() + 1, area.Height) - top};
}

Picture Drawing::Render(const Area& area, double pixelsPerUnit) const {
    // Rounding to whole pixels, at least one, comes first, and the scale is then derived from the
    // result for each axis. An area 33 units wide at 0.5 becomes 17 pixels at a scale of 17/33, so
    // its edges fall exactly on the picture's edges.
    const int width = std::max(1, int(std::lround(area.Width * pixelsPerUnit)));
    const int height = std::max(1, int(std::lround(area.Height * pixelsPerUnit)));
    const std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                                                   cairo_surface_destroy);
    const std::shared_ptr<cairo_t> context(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(context.get(), double(width) / area.Width, double(height) / area.Height);
    cairo_translate(context.get(), -area.X, -area.Y);
    Paint(context.get());
    // Cairo requires a flush before the pixels are read directly, since drawing may still be
    // pending.
    cairo_surface_flush(surface.get());
    return Picture::FromPremultiplied(cairo_image_surface_get_data(surface.get()),
                                      cairo_image_surface_get_stride(surface.get()), width, height);
}

void Drawing::Paint(cairo_t* context) const {
    // A viewport equal to the viewBox makes librsvg draw one unit of the SVG as one unit of the
    // context, so callers control size and position through the context's transform alone.
    const RsvgRectangle viewport{m_Frame.X, m_Frame.Y, m_Frame.Width, m_Frame.Height};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(m_Handle.get(), context, &viewport, &error)) ThrowLibraryError(m_File, error);
}

}
