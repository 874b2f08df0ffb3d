#pragma once

#include "engine/core/Color32.h"

#include <vector>

namespace Engine {

/// The pixels of a render texture as the device will have drawn them, read into memory of the device's own. Asking
/// for them does not wait for the drawing that comes before them, so the frame goes on; a later frame looks whether
/// they have come, and taking them sooner waits for them.
class PixelRead {
public:
    /// Reads the whole of the target that is bound for reading, of that size.
    PixelRead(int width, int height);
    /// Pixels known without the device, such as those of a texture that holds only the colour it was cleared to.
    PixelRead(int width, int height, std::vector<Color32> pixels);
    ~PixelRead();
    PixelRead(const PixelRead&) = delete;
    PixelRead& operator=(const PixelRead&) = delete;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    /// Whether the device has them, so that taking them does not wait.
    bool IsDone();
    /// The pixels, row by row from the bottom; the first call waits for the device if they have not come yet, and
    /// later calls have nothing left.
    std::vector<Color32> Take();

private:
    void Drop();

    int m_Width;
    int m_Height;
    std::vector<Color32> m_Pixels;
    unsigned m_Buffer = 0;
    /// The device's mark after the read, which it passes once it has written the pixels.
    void* m_Fence = nullptr;
};

}
