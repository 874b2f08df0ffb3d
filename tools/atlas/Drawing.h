#pragma once

#include "Picture.h"

#include <memory>

typedef struct _RsvgHandle RsvgHandle;
typedef struct _cairo cairo_t;

namespace Atlas {

/// One SVG file. Its units are world units, its origin is the pivot and its viewBox is the frame.
class Drawing {
public:
    struct Frame {
        double X = 0, Y = 0, Width = 0, Height = 0;
    };

    /// Throws `SourceError` for a file that is malformed or breaks the rules for drawings.
    explicit Drawing(const std::filesystem::path& file);

    const std::filesystem::path& GetFile() const { return m_File; }
    const Frame& GetFrame() const { return m_Frame; }
    /// The frame, grown to whole units.
    Area GetArea() const;
    /// What the file's own `width` asks for; 1 without one.
    double GetPixelsPerUnit() const { return m_PixelsPerUnit; }

    /// The part of the area that is not blank, with a unit to spare for smooth edges.
    Area FindInk() const;
    Picture Render(const Area& area, double pixelsPerUnit) const;
    /// Paints in the drawing's own coordinates.
    void Paint(cairo_t* context) const;

private:
    std::filesystem::path m_File;
    std::shared_ptr<RsvgHandle> m_Handle;
    Frame m_Frame;
    double m_PixelsPerUnit = 1;
};

}
