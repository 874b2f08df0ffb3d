#pragma once

#include <memory>

namespace Engine {

class RenderTexture;

/// An enabled component with this interface reworks the picture of the camera on its object, in component order.
class IImageEffect {
public:
    virtual ~IImageEffect() = default;

    /// `source` is the camera's viewport once it has drawn, with what earlier cameras left there. What ends up in
    /// `destination`, which starts blank, replaces it. `source` may be kept: one that is kept is not lent out again.
    virtual void WhenImageRendered(const std::shared_ptr<RenderTexture>& source, RenderTexture& destination) = 0;
};

}
