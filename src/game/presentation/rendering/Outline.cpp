/*
 * Draws tinted outlines by rendering the target objects through a camera and an optional blur into
 * a texture, then showing that texture on a quad fitted to the targets' padded bounds. Outline
 * keeps the texture and its own copies of the quad's material and mesh; its shadows are child
 * quads that share the material but have their own vertex colours. Initialize must come before
 * Refresh, since it finds the renderers and the blur. SpriteOutline and TextOutline drive lists of
 * Outlines and tune the blur through a callback. The remaining components copy a text into its
 * shadow text or animate an item's drop shadow.
 */
#include "game/presentation/rendering/Outline.h"

#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layers.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/foundation/extensions/TransformExtensions.h"
#include "game/presentation/rendering/CameraUtilities.h"
#include "game/recipe/RecipeItem.h"

#include <bit>

namespace Kelto::Baking {

REGISTER_TYPE(Outline, Component);
REGISTER_TYPE(SpriteOutline, Component);
REGISTER_TYPE(TextOutline, LocalizedText);
REGISTER_TYPE(TextMeshShadow, Component);
REGISTER_TYPE(LocalizedTextShadow, LocalizedText);
REGISTER_TYPE(BoundedTextShadow, Component);
REGISTER_TYPE(ShadowAnimation, Component);

namespace {
/// The nearest power of two, never below 128.
int OutlineTextureSize(float size) {
    // The size is cut to a whole number of at least 1, then compared with the powers of two around
    // it. For 300 these are 512 and 256, at distances 212 and 44, so 256 wins. 384 lies halfway
    // and also goes down to 256, and an exact power stays as it is.
    const unsigned whole = std::max(1u, static_cast<unsigned>(size));
    const unsigned higher = std::bit_ceil(whole);
    const unsigned lower = std::bit_floor(whole);
    return std::max(128, static_cast<int>(higher - whole < whole - lower ? higher : lower));
}

// The tint goes into the vertices and not into the material, so an outline and its shadows can
// share one material and still differ in colour. The mesh has to be the caller's own copy, or
// other users of it would be recoloured too. Without a mesh nothing happens, which lets colours be
// set before the first outline is built.
void PaintVertices(const std::shared_ptr<Mesh>& mesh, Color color) {
    if (!mesh) return;
    mesh->SetColors(std::vector<Color>(static_cast<size_t>(mesh->GetVertexCount()), Outline::ToVertexColor(color)));
}
}

Color Outline::ToVertexColor(Color color) {
    const Color32 bytes = Color32::FromColor(color);
    return Color::FromBytes(bytes.r, bytes.g, bytes.b, bytes.a);
}

// Gives the caller a mesh it can repaint without touching the source. A null source yields an
// empty mesh, not null, so the result can be used unchecked.
std::shared_ptr<Mesh> Outline::CopyMesh(const std::shared_ptr<Mesh>& mesh) {
    auto copy = std::make_shared<Mesh>();
    if (!mesh) return copy;
    copy->SetVertices(mesh->GetVertices());
    copy->SetUvs(mesh->GetUvs());
    copy->SetColors(mesh->GetColors());
    copy->SetTriangles(mesh->GetTriangles());
    return copy;
}

// The shadows

void Outline::Shadow::Describe(Fields<Shadow>& fields) {
    fields.Optional("shadowColor", &Shadow::m_ShadowColor);
    fields.Optional("shadowOffset", &Shadow::m_ShadowOffset);
    fields.Optional("shadowScale", &Shadow::m_ShadowScale);
}

// Builds the shadow quad on the first call and just updates it on later ones. It must run after
// the outline has its own material and mesh, because both are taken from the template here. The
// index serves the object's name alone, counted from 1: index 0 gives OutlineShadow_01.
void Outline::Shadow::CreateShadow(int index, const Ref<MeshRenderer>& rendererTemplate) {
    if (!rendererTemplate) return;
    SceneObject& parent = rendererTemplate->GetObject();
    // The mesh is copied once, so a later change of the template's mesh does not reach a shadow
    // that exists already.
    if (!m_ShadowRenderer) {
        const Ref<SceneObject> quad = SceneObject::Create(fmt::format("OutlineShadow_{:02}", index + 1), &parent);
        quad->SetLayer(parent.GetLayer());
        quad->SetLocalEulerAngles(Vector3(0));
        m_ShadowRenderer = quad->AddComponent<MeshRenderer>();
        m_ShadowMesh = CopyMesh(rendererTemplate->GetMesh());
        m_ShadowRenderer->SetMesh(m_ShadowMesh);
        m_ShadowRenderer->SetSortingOrder(rendererTemplate->GetSortingOrder());
    }
    // Set on each call, unlike the mesh, because the template's material may have been replaced
    // since the quad was made. Sharing it also gives the shadow the outline's texture.
    m_ShadowRenderer->SetSharedMaterial(rendererTemplate->GetSharedMaterial());
    const Vector3 parentScale = parent.GetWorldScale();
    SceneObject& quad = m_ShadowRenderer->GetObject();
    // The quad is a child of the outline's quad, which is stretched to the size of the outline.
    // Dividing by that scale keeps the offset in world units: 0.1 under a parent 4 wide becomes
    // 0.025 locally and shows as 0.1 again. The scale is not divided, so a scale of 1 matches the
    // outline's size.
    quad.SetLocalPosition(m_ShadowOffset / parentScale);
    quad.SetLocalScale(m_ShadowScale);
    UpdateShadowColor();
}

// The new alpha also becomes the base that later ratios are taken of, so a fade in progress starts
// again from this colour.
void Outline::Shadow::UpdateShadowColor(Color color) {
    m_ShadowColor = color;
    m_InitialAlpha = color.a;
    UpdateShadowColor();
}

void Outline::Shadow::UpdateShadowColor() { PaintVertices(m_ShadowMesh, m_ShadowColor); }

void Outline::Shadow::UpdateShadowAlpha(float ratio) {
    // A negative value means that no base alpha has been recorded, as for a shadow read from its
    // fields and not built with the constructor. The first call records it. From then on an alpha
    // of 0.8 at ratio 0.5 gives 0.4, and at ratio 1 gives 0.8 again, as the ratios do not build
    // up.
    if (m_InitialAlpha < 0) m_InitialAlpha = m_ShadowColor.a;
    m_ShadowColor.a = m_InitialAlpha * ratio;
    UpdateShadowColor();
}

Ref<SceneObject> Outline::Shadow::GetShadowObject() const {
    return m_ShadowRenderer ? Ref<SceneObject>(&m_ShadowRenderer->GetObject()) : nullptr;
}

// Destroys the quad and forgets it, so that the next CreateShadow builds a new one with a fresh
// copy of the mesh.
void Outline::Shadow::Clean() {
    m_ShadowMesh = nullptr;
    if (m_ShadowRenderer) {
        m_ShadowRenderer->SetSharedMaterial(nullptr);
        m_ShadowRenderer->GetObject().Destroy();
    }
    m_ShadowRenderer = nullptr;
}

// The outline

void Outline::Describe(Fields<Outline>& fields) {
    fields.Required("outlineCamera", &Outline::m_OutlineCamera);
    fields.Required("outlineRenderer", &Outline::m_OutlineRenderer);
    fields.Optional("rendererOffset", &Outline::m_RendererOffset);
    fields.Optional("outlineColor", &Outline::m_OutlineColor);
    fields.Optional("paddingPerAxis", &Outline::m_PaddingPerAxis);
    fields.Optional("padding", &Outline::m_Padding);
    fields.Optional("axisPadding", &Outline::m_AxisPadding);
    fields.Optional("shadows", &Outline::m_Shadows);
    fields.Optional("targets", &Outline::m_Targets);
}

void Outline::WhenCreated() {
    if (m_OutlineCamera) m_OutlineCamera->SetTargetTexture(nullptr);
}

// Before the first outline is built there is no mesh to paint, so the colour is just stored and
// CreateOutline applies it.
void Outline::SetOutlineColor(Color color) {
    m_OutlineColor = color;
    UpdateOutlineColor();
}

// Looks up what CreateOutline needs. With createOutline false it draws nothing, for owners whose
// targets are not ready to be measured yet.
void Outline::Initialize(std::vector<Ref<SceneObject>> targets, bool createOutline, UpdateBlurValues updateBlurValues) {
    m_Targets = std::move(targets);
    m_TargetRenderers.clear();
    // A target that is null or has no renderer leaves a null entry, which CreateOutline skips.
    for (const Ref<SceneObject>& target : m_Targets)
        m_TargetRenderers.push_back(target ? target->GetComponent<Renderer>() : nullptr);
    // A blur under this object is preferred to one on the camera's object.
    m_Blur = GetComponentInChildren<BlurEffect>();
    if (!m_Blur && m_OutlineCamera) m_Blur = m_OutlineCamera->GetComponent<BlurEffect>();
    // The blur's own settings are remembered here, because the callback may overwrite them for a
    // render and CreateOutline puts them back afterwards. Without a blur the callback is not
    // stored.
    if (m_Blur) {
        m_DefaultDownsample = m_Blur->GetDownSample();
        m_DefaultSize = m_Blur->GetSize();
        m_DefaultIterations = m_Blur->GetIterations();
        m_UpdateBlurValues = std::move(updateBlurValues);
    }
    if (createOutline) Refresh();
}

void Outline::Initialize(Ref<SceneObject> target, bool createOutline, UpdateBlurValues updateBlurValues) {
    Initialize(std::vector<Ref<SceneObject>>{std::move(target)}, createOutline, std::move(updateBlurValues));
}

void Outline::Refresh() {
    CreateOutline();
    for (size_t i = 0; i < m_Shadows.size(); ++i)
        m_Shadows[i].CreateShadow(static_cast<int>(i), m_OutlineRenderer);
}

// Records the targets' layers before changing them, so RestoreTargetLayers must follow before this
// is called again; otherwise the outline layer itself would be recorded as the one to return to.
void Outline::MoveTargetsToOutlineLayer() {
    const int layer = Layers::Find(OUTLINE_LAYER_NAME);
    m_PreviousLayers.clear();
    for (const Ref<SceneObject>& target : m_Targets) {
        // A null target still gets an entry, which keeps the two lists matched by index for the
        // way back.
        m_PreviousLayers.push_back(target ? target->GetLayer() : 0);
        if (target && layer != Layers::NONE) target->SetLayer(layer);
    }
}

void Outline::RestoreTargetLayers() {
    for (size_t i = 0; i < m_Targets.size() && i < m_PreviousLayers.size(); ++i)
        if (m_Targets[i]) m_Targets[i]->SetLayer(m_PreviousLayers[i]);
}

// Measures the targets, sizes texture, quad and camera to them, renders once and puts the borrowed
// state back. The layers, the camera's target and the blur's settings are changed just for the
// duration of the render.
void Outline::CreateOutline() {
    std::vector<Ref<Renderer>> renderers;
    for (const Ref<Renderer>& renderer : m_TargetRenderers)
        if (renderer) renderers.push_back(renderer);
    // The checks that can end the method come before the layers are moved, so an early return
    // leaves the targets where they were.
    if (renderers.empty() || !m_OutlineRenderer || !m_OutlineCamera) return;
    const Bounds box = Doughvale::Utilities::CameraUtilities::GetBounds(renderers);
    const Vector2 padding = m_PaddingPerAxis ? m_AxisPadding : Vector2(m_Padding);
    // Padding is a share of the box, split over both sides: a box 2 wide with padding 0.1 becomes
    // 2.2, which is 0.1 more at either end.
    const float w = box.Size.x * (1 + padding.x);
    const float h = box.Size.y * (1 + padding.y);
    if (w <= 0 || h <= 0) return;

    MoveTargetsToOutlineLayer();
    Doughvale::Utilities::CameraUtilities::AssignRenderTexture(m_RenderTexture, "Outline", OutlineTextureSize(w),
                                                               OutlineTextureSize(h), 0, eRenderTextureFormat::ARGB32,
                                                               false);
    // The renderer gets a copy of its material once, so that setting the texture does not change
    // other objects drawn with the original. Shadows pick up this copy from the renderer.
    if (!m_OutlineMaterial) {
        const std::shared_ptr<Material>& shared = m_OutlineRenderer->GetSharedMaterial();
        m_OutlineMaterial = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        m_OutlineRenderer->SetSharedMaterial(m_OutlineMaterial);
    }
    m_OutlineMaterial->SetMainTexture(m_RenderTexture);
    m_OutlineCamera->SetTargetTexture(m_RenderTexture);

    SceneObject& quad = m_OutlineRenderer->GetObject();
    // The default offset moves the quad 0.001 along z, away from the camera's side at z -5, so it
    // lies just behind the targets. The default shadow offset adds 0.002 to that.
    quad.SetPosition(box.Center + m_RendererOffset);
    quad.SetWorldScale({w, h, 1});
    if (!m_OutlineMesh) {
        // A renderer without a mesh, as after Clean, starts from the standard quad. Painting then
        // works on the copy and not on the source mesh.
        m_OutlineMesh = CopyMesh(m_OutlineRenderer->GetMesh() ? m_OutlineRenderer->GetMesh() : Mesh::Quad());
        m_OutlineRenderer->SetMesh(m_OutlineMesh);
    }
    UpdateOutlineColor();

    Camera& camera = *m_OutlineCamera;
    camera.GetObject().SetPosition(box.Center + CAMERA_OFFSET);
    camera.SetFarClipPlane(CAMERA_FAR_CLIPPING);
    camera.SetOrthographic(true);
    // Orthographic size is half the visible height. With w 2.2 and h 1.1 the size is 0.55 and the
    // aspect 2, so the view covers exactly the area of the quad, and the picture lines up with the
    // targets.
    camera.SetOrthographicSize(h * 0.5f);
    camera.SetAspect(w / h);
    camera.SetCullingMask(LayerMask::Of(OUTLINE_LAYER_NAME));
    camera.SetClearFlags(eClearFlags::SOLID_COLOR);
    // Clearing to zero alpha keeps the area around the targets transparent in the texture.
    camera.SetBackgroundColor(Color(0, 0, 0, 0));
    // Has to come before the render, and after the texture exists, since the callback is given its
    // actual width.
    if (m_UpdateBlurValues && m_Blur) m_UpdateBlurValues(*m_Blur, static_cast<float>(m_RenderTexture->GetWidth()));
    camera.Render();
    // The texture keeps its picture for the quad, while the camera lets go of it until the next
    // call.
    camera.SetTargetTexture(nullptr);
    if (m_UpdateBlurValues && m_Blur) {
        m_Blur->SetDownSample(m_DefaultDownsample);
        m_Blur->SetSize(m_DefaultSize);
        m_Blur->SetIterations(m_DefaultIterations);
    }
    RestoreTargetLayers();
}

void Outline::UpdateOutlineColor() { PaintVertices(m_OutlineMesh, m_OutlineColor); }

// Also takes the material and mesh off the renderer, which would otherwise keep them alive. The
// targets and blur found by Initialize stay, so a later Refresh can build everything again.
void Outline::Clean() {
    Doughvale::Utilities::CameraUtilities::ReleaseRenderTexture(m_RenderTexture);
    m_OutlineMaterial = nullptr;
    m_OutlineMesh = nullptr;
    if (m_OutlineRenderer) {
        m_OutlineRenderer->SetSharedMaterial(nullptr);
        m_OutlineRenderer->SetMesh(nullptr);
    }
    for (Shadow& shadow : m_Shadows)
        shadow.Clean();
}

// While on, the camera stays enabled with the texture as its target, and the targets stay on the
// outline layer so that it sees them. Switching off undoes all three.
void Outline::ToggleTestMode() {
    if (m_Targets.empty()) {
        Log::Warning("Outline not initialized with valid target");
        return;
    }
    m_IsTesting = !m_IsTesting;
    if (!m_OutlineCamera) return;
    if (m_IsTesting) {
        m_OutlineCamera->SetTargetTexture(m_RenderTexture);
        m_OutlineCamera->SetEnabled(true);
        MoveTargetsToOutlineLayer();
    } else {
        m_OutlineCamera->SetTargetTexture(nullptr);
        m_OutlineCamera->SetEnabled(false);
        RestoreTargetLayers();
    }
}

// Sprites

void SpriteOutline::Describe(Fields<SpriteOutline>& fields) {
    fields.Required("outlineAnchor", &SpriteOutline::m_OutlineAnchor);
    fields.Optional("renderers", &SpriteOutline::m_Renderers);
    fields.Optional("outlineColor", &SpriteOutline::m_OutlineColor);
    fields.Optional("useLocalBlurValues", &SpriteOutline::m_UseLocalBlurValues);
    fields.Optional("downSample", &SpriteOutline::m_DownSample);
    fields.Optional("size", &SpriteOutline::m_Size);
    fields.Optional("iterations", &SpriteOutline::m_Iterations);
}

// The outlines are those under the anchor, whatever the template lists.
void SpriteOutline::WhenCreated() {
    if (m_OutlineAnchor) m_Outlines = m_OutlineAnchor->GetComponentsInChildren<Outline>(eSearch::INCLUDE_INACTIVE);
}

// The anchor is attached first, because the local position set next is relative to its parent.
// Rotation and scale are then reset in world terms, so that a turned or scaled sprite does not
// distort the outline's camera and quad.
void SpriteOutline::CreateOutline() {
    if (!m_OutlineAnchor) return;
    m_OutlineAnchor->SetParent(&GetObject());
    m_OutlineAnchor->SetLocalPosition(Vector3(0));
    m_OutlineAnchor->SetRotation(Quaternion(1, 0, 0, 0));
    m_OutlineAnchor->SetWorldScale({1, 1, 1});
    // With no objects listed, the sprite object itself is outlined. It is added to the list, so
    // later calls find it there.
    if (m_Renderers.empty()) m_Renderers.push_back(&GetObject());
    for (const Ref<Outline>& outline : m_Outlines) {
        if (!outline) continue;
        // The colour is set before Initialize, which builds the outline at once and paints it with
        // the stored colour.
        outline->SetOutlineColor(m_OutlineColor);
        outline->Initialize(m_Renderers, true, {this, &SpriteOutline::UpdateBlurValues});
    }
}

void SpriteOutline::UpdateBlurValues(BlurEffect& blur, float /*width*/) {
    // Returning without a change leaves the render with the blur's own settings.
    if (!m_UseLocalBlurValues) return;
    blur.SetDownSample(m_DownSample);
    blur.SetSize(m_Size);
    blur.SetIterations(m_Iterations);
}

// Outlined texts

void TextOutline::Describe(Fields<TextOutline>& fields) {
    fields.Optional("outlines", &TextOutline::m_Outlines);
    fields.Optional("specificMaterial", &TextOutline::m_SpecificMaterial);
    fields.Optional("keepLocalBlurValues", &TextOutline::m_KeepLocalBlurValues);
}

Ref<TextMesh> TextOutline::GetText() {
    if (!m_Text) m_Text = GetComponent<TextMesh>();
    return m_Text;
}

// The outlines learn their target here but are not drawn, because the text has yet to be laid out.
// DrawOutlines does that later.
void TextOutline::WhenCreated() {
    LocalizedText::WhenCreated();
    for (const Ref<Outline>& outline : m_Outlines)
        if (outline)
            outline->Initialize(Ref<SceneObject>(&GetObject()), false,
                                {this, [this](BlurEffect& blur, float width) { UpdateBlurValues(blur, width); }});
}

void TextOutline::RefreshText() {
    LocalizedText::RefreshText();
    CreateOutline();
}

void TextOutline::UpdateText(const std::string& text) {
    LocalizedText::UpdateText(text);
    CreateOutline();
}

void TextOutline::CreateOutline() { m_AreOutlinesDue = true; }

void TextOutline::AfterFrame() {
    LocalizedText::AfterFrame();
    // The flag is cleared before drawing, so a request raised while drawing is kept for the next
    // frame and not lost.
    if (std::exchange(m_AreOutlinesDue, false)) DrawOutlines();
}

void TextOutline::DrawOutlines() {
    const Ref<TextMesh> text = GetText();
    if (!text) return;
    text->SetFontStyle(FontStyle::Normal);
    // The material is applied once, so one given to the text afterwards is not replaced at the
    // next redraw.
    if (m_SpecificMaterial && !m_IsMaterialUpdated) {
        text->SetSharedMaterial(m_SpecificMaterial);
        m_IsMaterialUpdated = true;
    }
    // The text must be laid out before its box is measured.
    ForceRefresh();
    for (const Ref<Outline>& outline : m_Outlines)
        if (outline) outline->Refresh();
}

void TextOutline::UpdateBlurValues(BlurEffect& blur, float width) {
    if (m_KeepLocalBlurValues) return;
    const Ref<TextMesh> text = GetText();
    if (text) UpdateBlurValues(blur, text->GetCharacterSize(), static_cast<float>(text->GetFontSize()), width);
}

// Scales the blur with the text, so that the outline keeps its proportion to the letters.
// Character size 10 and font size 48 give a blur size of 2, and character size 20 gives 4.
// Iterations grow with the texture: a width of 128 gives 1, and 1024 gives 2.
void TextOutline::UpdateBlurValues(BlurEffect& blur, float characterSize, float fontSize, float width) {
    blur.SetDownSample(BLUR_DOWNSAMPLE);
    blur.SetSize(characterSize / DEFAULT_CHAR_SIZE * (fontSize / DEFAULT_FONT_SIZE * BLUR_SIZE));
    blur.SetIterations(static_cast<int>(std::ceil(width / DEFAULT_RT_SIZE)));
}

// Text shadows

void TextMeshShadow::Describe(Fields<TextMeshShadow>& fields) {
    fields.Optional("mainTextMesh", &TextMeshShadow::m_MainTextMesh);
    fields.Optional("shadowTextMesh", &TextMeshShadow::m_ShadowTextMesh);
}

void TextMeshShadow::SetText(const std::string& text) {
    if (m_MainTextMesh) m_MainTextMesh->SetText(text);
    if (m_ShadowTextMesh) m_ShadowTextMesh->SetText(text);
}

void LocalizedTextShadow::Describe(Fields<LocalizedTextShadow>& fields) {
    fields.Optional("shadowText", &LocalizedTextShadow::m_ShadowText);
    fields.Optional("offset", &LocalizedTextShadow::m_Offset);
}

Ref<TextMesh> LocalizedTextShadow::GetOriginalText() {
    if (!m_OriginalText) m_OriginalText = GetComponent<TextMesh>();
    return m_OriginalText;
}

// UpdateText may run before the start. In that case the call goes straight to BoundedText, past
// the start of LocalizedText, and the shadow is brought in step by hand.
void LocalizedTextShadow::WhenStarted() {
    if (m_HasUpdatedText) {
        // The text is set already, so it is not looked up again.
        BoundedText::WhenStarted();
        SetShadow();
        return;
    }
    LocalizedText::WhenStarted();
}

void LocalizedTextShadow::UpdateText(const std::string& text) {
    m_HasUpdatedText = true;
    LocalizedText::UpdateText(text);
    SetShadow();
}

void LocalizedTextShadow::RefreshText() {
    LocalizedText::RefreshText();
    SetShadow();
}

// Copies layout, size and text, but not the colour, which the shadow keeps as its own. Everything
// is read from the main text as it stands, so this must run after that text has been changed.
void LocalizedTextShadow::SetShadow() {
    const Ref<TextMesh> own = GetOriginalText();
    if (!m_ShadowText || !own) return;
    m_ShadowText->SetAlignment(own->GetAlignment());
    m_ShadowText->SetAnchor(own->GetAnchor());
    m_ShadowText->SetCharacterSize(own->GetCharacterSize());
    m_ShadowText->SetLineSpacing(own->GetLineSpacing());
    m_ShadowText->SetFontSize(own->GetFontSize());
    m_ShadowText->SetText(own->GetText());
    // The offset shrinks with the text: with a default size of 10 and a current size of 5, an
    // offset of 0.2 becomes 0.1. Without a known default the current size stands in, and the
    // offset is used in full.
    const float defaultSize = GetDefaultCharacterSize() > 0 ? GetDefaultCharacterSize() : own->GetCharacterSize();
    m_ShadowText->GetObject().SetLocalPosition(m_Offset * (own->GetCharacterSize() / defaultSize));
}

void LocalizedTextShadow::SetMainColor(Color color) {
    if (const Ref<TextMesh> own = GetOriginalText()) own->SetColor(color);
}

void LocalizedTextShadow::SetShadowColor(Color color) {
    if (m_ShadowText) m_ShadowText->SetColor(color);
}

Color LocalizedTextShadow::GetShadowTextColor() const { return m_ShadowText ? m_ShadowText->GetColor() : Color(); }

void BoundedTextShadow::Describe(Fields<BoundedTextShadow>& fields) {
    fields.Optional("boundedText", &BoundedTextShadow::m_BoundedText);
    fields.Optional("shadowTextMesh", &BoundedTextShadow::m_ShadowTextMesh);
}

void BoundedTextShadow::WhenCreated() {
    if (m_BoundedText) m_MainTextMesh = m_BoundedText->GetComponent<TextMesh>();
}

void BoundedTextShadow::SetText(const std::string& text) {
    if (!m_BoundedText) return;
    m_BoundedText->UpdateText(text);
    // Forces the fitting to happen now, since the text and character size read below are its
    // results.
    m_BoundedText->ForceRefresh();
    if (!m_ShadowTextMesh || !m_MainTextMesh) return;
    m_ShadowTextMesh->SetText(m_MainTextMesh->GetText());
    m_ShadowTextMesh->SetCharacterSize(m_MainTextMesh->GetCharacterSize());
}

// Drop shadows of items in their containers

void ShadowAnimation::Describe(Fields<ShadowAnimation>& fields) {
    fields.Required("shadowObject", &ShadowAnimation::m_ShadowObject);
    fields.Optional("touchableObject", &ShadowAnimation::m_TouchableObject);
}

void ShadowAnimation::WhenCreated() {
    if (m_TouchableObject) {
        m_TouchableObject->SetMovedToContainerAction({this, &ShadowAnimation::ShowShadow});
        m_TouchableObject->SetDragFromContainerAction({this, &ShadowAnimation::HideShadow});
    }
    // Taken before any animation runs, because HideShadow scales the object to zero and ShowShadow
    // needs the size to return to.
    if (m_ShadowObject) m_DefaultScale = m_ShadowObject->GetLocalScale();
}

void ShadowAnimation::WhenDestroyed() {
    if (!m_TouchableObject) return;
    // The action is cleared only if it is still this component's own, so a handler that someone
    // else has set since is left in place.
    if (m_TouchableObject->GetMovedToContainerAction() == Callback<>{this, &ShadowAnimation::ShowShadow})
        m_TouchableObject->SetMovedToContainerAction({});
    if (m_TouchableObject->GetDragFromContainerAction() == Callback<>{this, &ShadowAnimation::HideShadow})
        m_TouchableObject->SetDragFromContainerAction({});
}

// Expects a shadow object; both callers check for it first. Without a renderer or material the
// fade is skipped and just the scale is animated.
void ShadowAnimation::FadeTo(float alpha) {
    const Ref<Renderer> renderer = m_ShadowObject->GetComponent<Renderer>();
    if (renderer && renderer->GetMaterial()) Tween::Fade(renderer->GetMaterial(), alpha, FADE_ANIMATION_TIME);
}

void ShadowAnimation::ShowShadow() {
    if (!m_ShadowObject) return;
    Tween::Scale(m_ShadowObject, m_DefaultScale, SCALE_ANIMATION_TIME);
    FadeTo(1);
}

void ShadowAnimation::HideShadow() {
    if (!m_ShadowObject) return;
    Tween::Scale(m_ShadowObject, Vector3(0), SCALE_ANIMATION_TIME);
    FadeTo(0);
}

}
