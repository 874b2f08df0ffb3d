/*
 * Puts a new shader and colour on the materials of an object and its descendants, and does so
 * again when something else changes them. The shaders are looked up once at the start, where the
 * first change is made. After each frame the object's own material is compared with the wanted
 * state, and a mismatch repeats the change on the whole tree.
 */
#include "framework/foundation/rendering/ShaderSwitcher.h"

#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Kelto {

namespace {

void ForEachMaterialBelow(Ref<SceneObject> transform, const std::function<void(Material&)>& change) {
    RequireArgument(transform, "transform");
    // Goes depth first, so children change before their parent. An object without a renderer or
    // material is passed over, but its children are not.
    for (const auto& child : transform->GetChildren())
        ForEachMaterialBelow(child, change);
    const auto renderer = transform->GetComponent<Renderer>();
    if (renderer && renderer->GetMaterial()) change(*renderer->GetMaterial());
}

}

REGISTER_TYPE(ShaderSwitcher, Component);

void ShaderSwitcher::Describe(Fields<ShaderSwitcher>& fields) {
    fields.Required("originalShaderName", &ShaderSwitcher::OriginalShaderName);
    fields.Required("newShaderName", &ShaderSwitcher::NewShaderName);
    fields.Optional("mainColor", &ShaderSwitcher::MainColor);
}

void ShaderSwitcher::ReplaceShader(Ref<SceneObject> transform, const std::shared_ptr<Shader>& oldShader,
                                   const std::shared_ptr<Shader>& newShader) {
    ForEachMaterialBelow(transform, [&](Material& material) {
        if (material.GetShader() == oldShader) material.SetShader(newShader);
    });
}

void ShaderSwitcher::ChangeShaderMainColor(Ref<SceneObject> transform, Color color) {
    ForEachMaterialBelow(transform, [&](Material& material) {
        if (material.HasProperty("_Color")) material.SetColor(color);
    });
}

void ShaderSwitcher::WhenStarted() {
    _oldShader = Shader::Find(OriginalShaderName);
    _newShader = Shader::Find(NewShaderName);
    _renderer = GetComponent<Renderer>();
    // Without a renderer on this very object nothing is changed, even if children have one.
    if (_renderer) Apply();
}

void ShaderSwitcher::AfterFrame() {
    const Material* material = _renderer ? _renderer->GetMaterial().get() : nullptr;
    if (!material || !material->GetShader()) return;
    // The small tolerance lets rounding pass as the same colour.
    const bool hasColor = glm::distance(material->GetColor().ToVector(), MainColor.ToVector()) < 0.00001f;
    if (!hasColor || !Strings::EqualsIgnoreCase(material->GetShader()->GetName(), NewShaderName)) Apply();
}

void ShaderSwitcher::Apply() {
    ReplaceShader(GetObject(), _oldShader, _newShader);
    ChangeShaderMainColor(GetObject(), MainColor);
}

}
