#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Renderer;
class Shader;
}

namespace Kelto {

/// Swaps one shader for another and tints the materials of its object and all below it, again whenever that is undone.
class ShaderSwitcher : public Component {
public:
    static void Describe(Fields<ShaderSwitcher>& fields);

    /// Both change the renderers' own copies of their materials.
    static void ReplaceShader(Ref<SceneObject> transform, const std::shared_ptr<Shader>& oldShader,
                              const std::shared_ptr<Shader>& newShader);
    static void ChangeShaderMainColor(Ref<SceneObject> transform, Color color);

    std::string OriginalShaderName;
    std::string NewShaderName;
    Color MainColor = Color::White();

protected:
    void WhenStarted() override;
    void AfterFrame() override;

private:
    void Apply();

    Ref<Renderer> _renderer;
    std::shared_ptr<Shader> _oldShader;
    std::shared_ptr<Shader> _newShader;
};

}
