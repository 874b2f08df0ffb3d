/*
 * Runs a camera's picture through a chain of registered passes, hands the result to listeners, and
 * sets material properties for masks and grey art. PostProcessCamera keeps two callback lists and
 * is switched on when something is added to either. An effect adds or removes its callbacks
 * through ToggleEffect; SimpleRendererUpdate listens for the finished picture and shows it on a
 * renderer scaled to the camera's view. The components in the second half stand apart from this
 * chain and write directly to the material of a renderer.
 */
#include "game/presentation/rendering/PostProcessing.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "game/presentation/rendering/MaterialTint.h"
#include "game/recipe/BakingUtils.h"

namespace Kelto::Baking::PostProcessing {

REGISTER_TYPE(PostProcessCamera, Component);
REGISTER_TYPE(PostProcessEffect, Component);
REGISTER_TYPE(SimpleRendererUpdate, PostProcessEffect);

void PostProcessCamera::Describe(Fields<PostProcessCamera>& fields) {
    fields.Optional("camera", &PostProcessCamera::m_Camera);
}

// Starts disabled, since there is nothing to do until a callback is added; adding one enables it.
void PostProcessCamera::WhenCreated() {
    if (!m_Camera) m_Camera = GetComponent<Camera>();
    SetEnabled(false);
}

void PostProcessCamera::WhenDestroyed() {
    m_OnRenderImage.clear();
    m_OnRenderPostProcessCompleted.clear();
}

// An equal callback is taken out first, so registering twice does not run the pass twice. It does
// move the pass to the end, and the order of the list is the order of the passes.
void PostProcessCamera::AddRenderImage(RenderImage callback) {
    std::erase(m_OnRenderImage, callback);
    m_OnRenderImage.push_back(std::move(callback));
    SetEnabled(true);
}

void PostProcessCamera::RemoveRenderImage(const RenderImage& callback) {
    std::erase(m_OnRenderImage, callback);
    CheckIfActive();
}

void PostProcessCamera::AddPostProcessCompleted(PostProcessCompleted callback) {
    std::erase(m_OnRenderPostProcessCompleted, callback);
    m_OnRenderPostProcessCompleted.push_back(std::move(callback));
    SetEnabled(true);
}

// The check runs even if the callback is no longer in the list, as after a render has delivered
// the picture to it. Removing it then still switches the component off when nothing else is
// registered.
void PostProcessCamera::RemovePostProcessCompleted(const PostProcessCompleted& callback) {
    std::erase(m_OnRenderPostProcessCompleted, callback);
    CheckIfActive();
}

// Both lists must be empty before the component is disabled, so removing a pass does not cut off a
// waiting listener.
void PostProcessCamera::CheckIfActive() {
    if (!m_OnRenderPostProcessCompleted.empty()) return;
    if (m_OnRenderImage.empty()) SetEnabled(false);
}

// Feeds the output of each pass to the next and copies the last one to the destination. With no
// passes the source is copied unchanged.
void PostProcessCamera::WhenImageRendered(const std::shared_ptr<RenderTexture>& source, RenderTexture& destination) {
    std::shared_ptr<RenderTexture> current = source;
    const std::string cameraName = m_Camera ? m_Camera->GetName() : GetName();
    for (size_t i = 0; i < m_OnRenderImage.size(); ++i) {
        // Each pass draws into a texture of its own; the one before is let go once the pass has read it.
        auto target = std::make_shared<RenderTexture>(current->GetWidth(), current->GetHeight(),
                                                      current->GetDepthBits(), current->GetFormat());
        target->SetName(fmt::format(fmt::runtime(RENDER_TEXTURE_NAME_FORMAT), target->GetWidth(), target->GetHeight(),
                                    cameraName, i));
        // The callback is copied before the call, so it stays valid even if the pass alters the
        // list it came from.
        const RenderImage pass = m_OnRenderImage[i];
        std::shared_ptr<RenderTexture> result = m_Camera ? pass(*m_Camera, current, target) : nullptr;
        // A pass may return a texture of its own choice; returning null means that it drew into
        // the target it was given.
        current = result ? result : target;
    }
    Blit(current, destination);
    if (m_OnRenderPostProcessCompleted.empty()) return;
    // The destination belongs to the camera and is drawn over next frame: listeners get the final picture itself.
    const std::vector<PostProcessCompleted> listeners = std::exchange(m_OnRenderPostProcessCompleted, {});
    // The list was emptied before these calls, so a listener hears of one picture per
    // registration. One that registers again from inside its call waits for the next render and
    // does not disturb this loop.
    for (const PostProcessCompleted& listener : listeners)
        listener(current);
}

// Effects

void PostProcessEffect::Describe(Fields<PostProcessEffect>& fields) {
    fields.Optional("postProcessCamera", &PostProcessEffect::m_PostProcessCamera);
    fields.Method("ToggleEffect", &PostProcessEffect::ToggleEffect);
}

void PostProcessEffect::ToggleEffect(bool isEnabled) {
    if (!m_PostProcessCamera) return;
    if (isEnabled)
        RegisterCallbacks(*m_PostProcessCamera);
    else
        UnregisterCallbacks(*m_PostProcessCamera);
}

void SimpleRendererUpdate::Describe(Fields<SimpleRendererUpdate>& fields) {
    fields.Required("renderer", &SimpleRendererUpdate::m_Renderer);
}

// Works on its own copy of the material, so that the picture is not put on other objects sharing
// the original. The renderer stays hidden until the effect is switched on.
void SimpleRendererUpdate::WhenCreated() {
    if (!m_Renderer) return;
    const std::shared_ptr<Material>& shared = m_Renderer->GetSharedMaterial();
    m_Material = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    m_Renderer->SetSharedMaterial(m_Material);
    m_Renderer->SetEnabled(false);
}

namespace {
// Names the overload that takes just the texture, as UpdateMaterial alone would be ambiguous.
// Registering and unregistering both use this pointer, and must, because a callback is removed by
// comparing it with the one that was added.
constexpr void (SimpleRendererUpdate::*s_ShowProcessedImage)(const std::shared_ptr<RenderTexture>&) =
    &SimpleRendererUpdate::UpdateMaterial;
}

void SimpleRendererUpdate::RegisterCallbacks(PostProcessCamera& camera) {
    if (!m_Renderer) return;
    m_Renderer->SetEnabled(true);
    if (const Ref<Camera> view = camera.GetCamera()) {
        // Orthographic size is half the height of the view. A size of 5 with an aspect of 1.6
        // gives a scale of 16 by 10, which fills the view with a mesh one unit wide and high.
        const float size = view->GetOrthographicSize();
        m_Renderer->GetObject().SetLocalScale({2 * size * view->GetAspect(), 2 * size, 1});
    }
    camera.AddPostProcessCompleted({this, s_ShowProcessedImage});
}

void SimpleRendererUpdate::UnregisterCallbacks(PostProcessCamera& camera) {
    if (m_Renderer) m_Renderer->SetEnabled(false);
    camera.RemovePostProcessCompleted({this, s_ShowProcessedImage});
}

void SimpleRendererUpdate::UpdateMaterial(const std::shared_ptr<RenderTexture>& texture) {
    UpdateMaterial(m_Material, texture);
}

void SimpleRendererUpdate::UpdateMaterial(const std::shared_ptr<Material>& material,
                                          const std::shared_ptr<RenderTexture>& texture) {
    if (material) material->SetTexture(SOURCE_TEXTURE, texture);
}

}

namespace Kelto::Baking {

REGISTER_TYPE(WorldSpaceMask, Component);
REGISTER_TYPE(GrayScaleColorSetter, Component);
REGISTER_TYPE(PrincessMidShader, Component);
REGISTER_TYPE(EditorShader, Component);

void WorldSpaceMask::Describe(Fields<WorldSpaceMask>& fields) {
    fields.Optional("maskAnchor", &WorldSpaceMask::m_MaskAnchor);
    fields.Optional("maskTexture", &WorldSpaceMask::m_MaskTexture);
    fields.Optional("keepShader", &WorldSpaceMask::m_KeepShader);
}

// The shader is set before the mask, so the mask texture goes to the material in its final form.
// With keepShader on, the material's existing shader has to read the mask properties itself.
void WorldSpaceMask::WhenCreated() {
    m_Renderer = GetComponent<Renderer>();
    if (!m_KeepShader && m_Renderer && m_Renderer->GetMaterial())
        m_Renderer->GetMaterial()->SetShader(Shader::Find(MASK_SHADER));
    SetMask(m_MaskAnchor, m_MaskTexture);
}

// Needs WhenCreated to have found the renderer, because the texture is kept only when there is a
// material to put it on.
void WorldSpaceMask::SetMask(Ref<SceneObject> anchor, std::shared_ptr<Texture2D> maskTexture) {
    m_MaskAnchor = std::move(anchor);
    const std::shared_ptr<Material> material = m_Renderer ? m_Renderer->GetMaterial() : nullptr;
    if (!material) return;
    m_MaskTexture = std::move(maskTexture);
    material->SetTexture("_MaskTex", m_MaskTexture);
}

// Sends the mask's placement again after each frame, so the mask follows an anchor or object that
// moves, turns or is rescaled.
void WorldSpaceMask::AfterFrame() {
    const std::shared_ptr<Material> material = m_Renderer ? m_Renderer->GetMaterial() : nullptr;
    if (!material || !m_MaskAnchor || !m_MaskTexture) return;
    const Vector3 ws = BakingUtils::GetWorldScale(&GetObject());
    const Vector3 centre = m_MaskAnchor->GetPosition();
    material->SetVector("_MaskCenter", {centre, 0});
    // Mirroring on both axes amounts to a half turn and keeps the direction of rotation, so just a
    // single negative scale matters. For a rotation about z alone, negating z gives the opposite
    // turn.
    Quaternion rotation = m_MaskAnchor->GetRotation();
    // Mirrored on one axis, the mask turns the other way.
    if ((ws.x < 0) != (ws.y < 0)) rotation.z = -rotation.z;
    material->SetMatrix("_MaskRotationMatrix", glm::mat4_cast(rotation));
    // The size comes from this object's scale and not the anchor's: a scale of 2 with a texture
    // 256 wide gives 512. A negative scale keeps its sign here.
    material->SetVector("_MaskSize", {ws.x * static_cast<float>(m_MaskTexture->GetWidth()),
                                      ws.y * static_cast<float>(m_MaskTexture->GetHeight()), 0, 0});
}

void WorldSpaceMask::WhenDestroyed() {
    m_MaskAnchor = nullptr;
    m_MaskTexture = nullptr;
}

void GrayScaleColorSetter::Describe(Fields<GrayScaleColorSetter>& fields) {
    fields.Optional("intensity", &GrayScaleColorSetter::m_Intensity);
    fields.Optional("mainColor", &GrayScaleColorSetter::m_MainColor);
    fields.Optional("renderer", &GrayScaleColorSetter::m_Renderer);
}

void GrayScaleColorSetter::SetMainColor(Color color) {
    m_MainColor = color;
    UpdateRendererColors();
}

// The renderer is looked up on first use, so a colour can be set before one has been assigned.
void GrayScaleColorSetter::UpdateRendererColors() {
    if (!m_Renderer) m_Renderer = GetComponent<Renderer>();
    SetColor(m_Renderer, m_MainColor);
}

// One intensity serves for both the lighter and the darker shade. The renderer may be any other
// one, and the stored main colour is not changed.
void GrayScaleColorSetter::SetColor(const Ref<Renderer>& renderer, Color color) {
    const std::shared_ptr<Material> material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    TintMaterial(*material, color, m_Intensity, m_Intensity);
}

void PrincessMidShader::Describe(Fields<PrincessMidShader>& fields) {
    fields.Optional("renderer", &PrincessMidShader::m_Renderer);
}

// The ratio goes to the shader as it is, without being limited to a range; without a renderer or
// material the call does nothing.
void PrincessMidShader::UpdateVolumeRatio(float ratio) {
    if (!m_Renderer) m_Renderer = GetComponent<Renderer>();
    if (m_Renderer && m_Renderer->GetMaterial()) m_Renderer->GetMaterial()->SetFloat("_PositionMin", ratio);
}

}
