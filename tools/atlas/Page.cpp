/*
 * Places pictures on as few texture pages as they need. `Pack` first gives a page of its own to
 * each picture that is too big to share or is a large opaque one, then lays out the rest in
 * rounds. Each round asks `BestLayout` for one page, which compares the results of `TryLayout` at
 * several widths, and carries what did not fit into the next round.
 */
#include "Page.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>

namespace Atlas {

namespace {

// Compared with the area, not the sides: an opaque picture of 512 by 128 reaches it as well.
constexpr int BackgroundPixels = 256 * 256;

/// Pictures start on a grid of this many pixels, so that they stay apart in half-size copies of the page too.
int Padded(int size) { return (size + 2 * Page::Border + 3) / 4 * 4; }

// Width and Height are the extent that the placed rectangles reach, which may be less than the
// target they were packed into.
struct Layout {
    std::vector<stbrp_rect> Rectangles;
    int Width = 0;
    int Height = 0;
    bool IsComplete = false;
};

// Works on a copy of the rectangles, so each trial starts afresh. One node per pixel of width lets
// stb_rect_pack place at exact columns instead of rounding widths up.
Layout TryLayout(const std::vector<stbrp_rect>& rectangles, int width, int height) {
    Layout layout{rectangles};
    std::vector<stbrp_node> nodes(width);
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), width);
    layout.IsComplete = stbrp_pack_rects(&context, layout.Rectangles.data(), int(rectangles.size()));
    for (const stbrp_rect& rectangle : layout.Rectangles) {
        if (!rectangle.was_packed) continue;
        layout.Width = std::max(layout.Width, rectangle.x + rectangle.w);
        layout.Height = std::max(layout.Height, rectangle.y + rectangle.h);
    }
    return layout;
}

/// The smallest layout that holds everything, or else a full page.
Layout BestLayout(const std::vector<stbrp_rect>& rectangles, int largestSide) {
    Layout best = TryLayout(rectangles, largestSide, largestSide);
    // Only the width varies, as the height shrinks to what is used. Any complete layout beats an
    // incomplete full page; between complete ones the smaller area wins, and a tie keeps the
    // earlier.
    for (int width = 64; width < largestSide; width += 64) {
        Layout layout = TryLayout(rectangles, width, largestSide);
        if (layout.IsComplete && (!best.IsComplete || layout.Width * layout.Height < best.Width * best.Height))
            best = std::move(layout);
    }
    return best;
}

}

std::vector<Page> Page::Pack(const std::vector<Picture>& pictures, int largestSide) {
    std::vector<Page> pages;
    std::vector<stbrp_rect> waiting;
    for (size_t index = 0; index < pictures.size(); ++index) {
        const Picture& picture = pictures[index];
        const int width = picture.GetWidth();
        const int height = picture.GetHeight();
        // With a `largestSide` of 2048, a side of 2044 pads to 2048 and may share; 2045 pads to
        // 2052 and may not. Whatever waits therefore fits an empty page, so every round below
        // places something and the loop ends.
        const bool fillsPage = Padded(std::max(width, height)) > largestSide;
        if (fillsPage || (width * height >= BackgroundPixels && picture.IsOpaque()))
            pages.push_back({picture, {{index, {0, 0, width, height}}}});
        else
            waiting.push_back({int(index), Padded(width), Padded(height), 0, 0, 0});
    }

    while (!waiting.empty()) {
        const Layout layout = BestLayout(waiting, largestSide);
        Page& page = pages.emplace_back(Page{Picture(layout.Width, layout.Height), {}});
        waiting.clear();
        for (const stbrp_rect& rectangle : layout.Rectangles) {
            if (!rectangle.was_packed) {
                waiting.push_back(rectangle);
                continue;
            }
            const Picture& picture = pictures[rectangle.id];
            // The rectangle includes the border, so the picture itself starts `Border` pixels
            // further in.
            const Area area{rectangle.x + Border, rectangle.y + Border, picture.GetWidth(), picture.GetHeight()};
            page.Image.Paste(picture, area.X, area.Y, Border);
            page.Places.push_back({size_t(rectangle.id), area});
        }
    }
    return pages;
}

// Borders and padding count as unused: a picture of 100 by 100 alone on a page of 104 by 104 gives
// about 7.5.
float Page::GetWastage() const {
    float used = 0;
    for (const Place& place : Places)
        used += float(place.Pixels.Width * place.Pixels.Height);
    return 100 * (1 - used / float(Image.GetWidth() * Image.GetHeight()));
}

}
