/*
 * Stores the path of a picture and derives the sprite's name from it by dropping the folder and
 * the extension.
 */
#include "framework/presentation/sprites/builder/KeltoSpriteAtlasBuilderTextureInfo.h"

#include <filesystem>

namespace Kelto::Sprites::AtlasBuilder {

void KeltoSpriteAtlasBuilderTextureInfo::SetTexturePath(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string extension = file.extension();
    _texturePath = path;
    _name = file.filename();
    // An empty string is found at every position, so without this return the loop below would
    // never end.
    if (extension.empty()) return;
    // Removes each occurrence of the extension, not just the last: "Kitchen/Puff.png" gives
    // "Puff", and "a.png.b.png" gives "a.b".
    for (size_t at = _name.find(extension); at != std::string::npos; at = _name.find(extension, at))
        _name.erase(at, extension.size());
}

}
