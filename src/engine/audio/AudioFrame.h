#pragma once

namespace Engine {

/// One moment of sound: a sample for each ear, from -1 to 1.
struct AudioFrame {
    float Left = 0;
    float Right = 0;
};

}
