#pragma once

#include <memory>
#include <string_view>

namespace Engine {

class Mesh;
class Texture;

/// Named pictures, such as an atlas, that particles can be drawn from.
class ISpriteSheet {
public:
    struct Picture {
        std::shared_ptr<Mesh> Shape;
        std::shared_ptr<Texture> Page;
    };

    virtual ~ISpriteSheet() = default;

    virtual bool HasPicture(std::string_view name) const = 0;
    /// Only for a name that it has.
    virtual Picture GetPicture(std::string_view name) = 0;
};

}
