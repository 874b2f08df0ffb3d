/*
 * Paints every drawing of a description into a grid of equal cells on one cairo surface and saves
 * it as a PNG. For each source, WriteContactSheet moves the origin to the cell, PaintFramed draws
 * the frame, the art and a cross at the pivot, and PaintCaption adds the name and the size below.
 */
#include "ContactSheet.h"

#include "Description.h"
#include "Drawing.h"
#include "SourceError.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Atlas {

namespace {

constexpr int SheetWidth = 1600;
constexpr int Margin = 10;
// Room for two caption lines, whose baselines lie 17 and 33 pixels below the drawing's square. It
// is added to each row's height, so the baselines and this height have to change together.
constexpr int CaptionHeight = 34;

void PaintFramed(cairo_t* context, const Drawing& drawing, double room) {
    const Drawing::Frame& frame = drawing.GetFrame();
    // Small drawings are enlarged at most twice. With a room of 300, a frame 100 wide and 50 high
    // gets zoom 2 rather than 3, and one 600 wide gets 0.5.
    const double zoom = std::min(2.0, room / std::max(frame.Width, frame.Height));
    cairo_save(context);
    cairo_rectangle(context, -Margin, -Margin, room + 2 * Margin, room + 2 * Margin);
    cairo_clip(context);
    cairo_translate(context, room / 2, room / 2);
    cairo_scale(context, zoom, zoom);
    // Cairo applies the latest transform first: the frame's centre moves to the origin, is scaled
    // there, and then lands in the middle of the room.
    cairo_translate(context, -frame.X - frame.Width / 2, -frame.Y - frame.Height / 2);
    cairo_rectangle(context, frame.X, frame.Y, frame.Width, frame.Height);
    cairo_set_source_rgb(context, 0.80, 0.83, 0.87);
    cairo_fill_preserve(context);
    // The path kept by the fill becomes a clip for the art alone. Restoring it before the cross is
    // drawn lets a pivot outside the frame still show.
    cairo_save(context);
    cairo_clip(context);
    drawing.Paint(context);
    cairo_restore(context);

    // Lengths are divided by the zoom so that the cross keeps the same size and line width on the
    // sheet whatever the drawing's scale.
    const double arm = 5 / zoom;
    cairo_move_to(context, -arm, 0);
    cairo_line_to(context, arm, 0);
    cairo_move_to(context, 0, -arm);
    cairo_line_to(context, 0, arm);
    cairo_set_line_width(context, 1 / zoom);
    cairo_set_source_rgb(context, 0.9, 0, 0.5);
    cairo_stroke(context);
    cairo_restore(context);
}

void PaintCaption(cairo_t* context, const std::string& text, double room, double baseline) {
    cairo_text_extents_t extents;
    // The size is set on each call because a shrunken one would otherwise carry over. A text 400
    // wide in a room of 300 drops to size 9.75 and starts at the left edge.
    cairo_set_font_size(context, 13);
    cairo_text_extents(context, text.c_str(), &extents);
    if (extents.width > room) cairo_set_font_size(context, 13 * room / extents.width);
    cairo_move_to(context, std::max(0.0, room - extents.width) / 2, baseline);
    cairo_set_source_rgb(context, 0.15, 0.15, 0.2);
    cairo_show_text(context, text.c_str());
    cairo_new_path(context);
}

}

void WriteContactSheet(const Description& description, const std::filesystem::path& file) {
    const int count = description.Sources.GetCount();
    // Twelve drawings give the root of 16.8, so 5 columns, 3 rows and cells of 320 pixels. An
    // empty list still gives 3 columns and 1 row, which keeps the surface from having no height.
    const int columns = std::clamp(int(std::ceil(std::sqrt(count * 1.4))), 3, 9);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cell = SheetWidth / columns;
    const int room = cell - 2 * Margin;
    const std::shared_ptr<cairo_surface_t> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, SheetWidth, rows * (cell + CaptionHeight)),
        cairo_surface_destroy);
    const std::shared_ptr<cairo_t> owner(cairo_create(surface.get()), cairo_destroy);
    cairo_t* context = owner.get();
    cairo_set_source_rgb(context, 0.93, 0.94, 0.96);
    cairo_paint(context);

    for (int index = 0; index < count; ++index) {
        const Source& source = description.Sources.TextureInfos[index];
        const Drawing drawing(source.GetTexturePath());
        const int row = index / columns;
        // Each cell starts from the identity, since the previous cell's translation is still in
        // force.
        cairo_identity_matrix(context);
        cairo_translate(context, index % columns * cell + Margin, row * (cell + CaptionHeight) + Margin);
        PaintFramed(context, drawing, room);
        PaintCaption(context, source.GetName(), room, room + 17);
        PaintCaption(context, fmt::format("{} x {}", drawing.GetFrame().Width, drawing.GetFrame().Height), room,
                     room + 33);
    }
    // Cairo returns an error surface rather than null when it cannot create one, so that failure
    // surfaces here as well.
    if (const cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str()))
        throw SourceError(file, cairo_status_to_string(status));
}

}
