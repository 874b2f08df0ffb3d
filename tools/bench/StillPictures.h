#pragma once

#include <string>

namespace Bench {

/// Keeps pictures of the settled menu, the book, a card from it and the menu on the way home from `dessert`, of the
/// changes into the book and out of it, and of the screen's mask over the end of `dessert` played through, from a
/// copy of the data folder `data` (none starts afresh), in the folder `pictures`; the process's exit status.
int KeepStillPictures(const std::string& data, const std::string& pictures, const std::string& dessert);

}
