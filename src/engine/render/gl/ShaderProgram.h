#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {

class Material;
class Shader;
class Texture;

/// One compiled variant of a shader, until its shader lets go of it or the graphics context ends.
class ShaderProgram {
public:
    /// Source that does not compile is logged, and the program then draws nothing.
    ShaderProgram(const Shader& shader, const std::string& vertexSource, const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Readies the device to draw with `material`, or answers false when it cannot. `mainTexture` may stand in for the
    /// material's; `areVerticesWhite` says that every vertex colour is plain white, and `areTexelsOpaque` that only
    /// opaque texels of the main texture will be read, and `readsOneLevel` that every pixel reads its full size, as
    /// it would from its levels. This may change the bound framebuffer.
    static bool Use(const Material& material, Texture* mainTexture, bool areVerticesOpaque, bool areVerticesWhite,
                    const Matrix4& viewProjection, bool areTexelsOpaque = false, bool readsOneLevel = false);

private:
    struct Location {
        int Value;
        int Tiling;
    };

    void SetProperties(const Material& material, Texture* mainTexture) const;

    unsigned m_Handle = 0;
    int m_ViewProjection = -1;
    /// In the order of the shader's properties.
    std::vector<Location> m_Locations;
};

}
