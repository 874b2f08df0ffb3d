#pragma once

#include "Picture.h"

namespace Atlas {

/// One texture of an atlas, and where its pictures lie on it.
struct Page {
    struct Place {
        size_t Index;
        Area Pixels;
    };

    /// The pixels around each picture that repeat its edge.
    static constexpr int Border = 2;

    /// Lays the pictures out on as few and as small pages as `largestSide` allows. A large opaque picture gets a page
    /// to itself, which lets the renderer draw it without blending.
    static std::vector<Page> Pack(const std::vector<Picture>& pictures, int largestSide);

    Picture Image;
    std::vector<Place> Places;

    /// The unused share, in percent.
    float GetWastage() const;
};

}
