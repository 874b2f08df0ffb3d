/*
 * Turns a tree of UI objects into a flat, ordered list of entries and paints from it. Each frame
 * `RefreshAll` places the root canvases, runs the pending layouts and then collects the entries,
 * in that order, because layout needs the canvas size and the clips need the finished rectangles.
 * `Draw` only walks the collected list, sending runs of entries under a shaped mask through an
 * offscreen picture. Canvases inside another one leave placing, collecting and drawing to their
 * root.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/StartHooks.h"
#include "engine/platform/Window.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace Engine {

namespace {

// Holds canvases from `WhenEnabled` to `WhenDisabled`, in the order they were enabled. The list is
// made on first use, so it does not depend on the order in which statics are set up.
std::vector<Ref<UiCanvas>>& GetEnabledCanvases() {
    static std::vector<Ref<UiCanvas>> canvases;
    return canvases;
}

// No `a` means unclipped so far. Rectangles that do not meet give an empty one rather than a
// negative size: for 0 to 10 and 20 to 30, `min` is 20 and `max` is raised from 10 to 20.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const Vector2 min = glm::max(a->GetMin(), b.GetMin());
    const Vector2 max = glm::max(min, glm::min(a->GetMax(), b.GetMax()));
    return Rect::FromMinMax(min, max);
}

void StartCanvases() { FrameLoop::Append(ePhase::LAYOUT, typeid(UiCanvas), &UiCanvas::RefreshAll); }

}

REGISTER_TYPE(UiCanvas, Renderer);
REGISTER_HOOK(ENGINE_START, StartCanvases);

void UiCanvas::Describe(Fields<UiCanvas>& fields) {
    fields.Optional("renderMode", &UiCanvas::m_RenderMode);
    fields.Optional("worldCamera", &UiCanvas::m_WorldCamera);
    fields.Optional("planeDistance", &UiCanvas::m_PlaneDistance);
    fields.Optional("referenceHeight", &UiCanvas::m_ReferenceHeight);
}

std::vector<Ref<UiCanvas>> UiCanvas::GetRootsByTouchOrder() {
    std::vector<Ref<UiCanvas>> roots;
    for (const Ref<UiCanvas>& canvas : GetEnabledCanvases())
        if (canvas && canvas->IsRootCanvas()) roots.push_back(canvas);
    // Compared from left to right: camera depth, then sorting order, then the smaller z. An
    // overlay takes the largest float as its depth and so comes before the camera canvases.
    const auto rank = [](const Ref<UiCanvas>& canvas) {
        const bool isOverlay = canvas->GetRenderMode() == eRenderMode::OVERLAY;
        const Ref<Camera> camera = isOverlay ? nullptr : canvas->GetWorldCamera();
        const float depth = isOverlay ? std::numeric_limits<float>::max() : camera ? camera->GetDepth() : 0;
        return std::tuple(depth, canvas->GetSortingOrder(), -canvas->GetObject().GetPosition().z);
    };
    // Stable, so canvases of equal rank keep the order in which they were enabled.
    std::ranges::stable_sort(roots, [&](const auto& a, const auto& b) { return rank(a) > rank(b); });
    return roots;
}

// Places the canvas at once, whereas the setters for camera, plane distance and reference height
// show their effect at the next placement.
void UiCanvas::SetRenderMode(eRenderMode mode) {
    m_RenderMode = mode;
    PlaceOnScreen();
}

Ref<Camera> UiCanvas::GetWorldCamera() const {
    if (m_WorldCamera) return m_WorldCamera;
    const std::vector<Ref<Camera>> cameras = Camera::GetAllEnabled();
    return cameras.empty() ? nullptr : cameras.front();
}

// World units per canvas unit, where an overlay's world unit is a pixel: a window 1080 high with a
// reference height of 540 gives 2. For an orthographic camera of size 5 the view is 10 high, so a
// reference height of 1000 gives 0.01.
float UiCanvas::GetScaleFactor() const {
    if (m_RenderMode == eRenderMode::OVERLAY)
        return m_ReferenceHeight > 0 ? static_cast<float>(Window::GetSize().y) / m_ReferenceHeight : 1;
    if (m_RenderMode == eRenderMode::CAMERA && m_ReferenceHeight > 0)
        if (const Ref<Camera> camera = GetWorldCamera()) {
            // The height of the view at the canvas plane. In perspective it grows with the
            // distance: a field of view of 90 degrees at distance 100 sees 2 * 100 * tan(45), or
            // 200 units.
            const float height = camera->IsOrthographic()
                                     ? 2 * camera->GetOrthographicSize()
                                     : 2 * m_PlaneDistance * std::tan(glm::radians(camera->GetFieldOfView() / 2));
            return height / m_ReferenceHeight;
        }
    return 1;
}

// Starts at the parent, since a search from the object itself would find this very canvas.
bool UiCanvas::IsRootCanvas() const {
    const Ref<SceneObject> parent = GetObject().GetParent();
    return !parent || !parent->GetComponentInParent<UiCanvas>();
}

Ref<UiCanvas> UiCanvas::GetRootCanvas() const {
    Ref<UiCanvas> root = const_cast<UiCanvas*>(this);
    // Goes all the way up without stopping at the first hit, so the outermost canvas wins.
    for (Ref<SceneObject> at = GetObject().GetParent(); at; at = at->GetParent())
        if (const Ref<UiCanvas> canvas = at->GetComponent<UiCanvas>()) root = canvas;
    return root;
}

Ref<RectTransform> UiCanvas::GetRectTransform() const { return GetObject().GetOrAddComponent<RectTransform>(); }

void UiCanvas::PlaceOnScreen() {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    const Ref<RectTransform> rect = GetRectTransform();
    SceneObject& object = GetObject();
    const float scale = GetScaleFactor();
    const Ref<Camera> camera = m_RenderMode == eRenderMode::CAMERA ? GetWorldCamera() : nullptr;
    if (m_RenderMode == eRenderMode::WORLD) {
        // Withdraws the driven size that another mode may have set, so the rectangle's own size
        // counts again.
        rect->SetDrivenSize(std::nullopt);
        return;
    }
    Vector3 position;
    Quaternion rotation{1, 0, 0, 0};
    Vector2 size;
    // A `CAMERA` canvas that finds no camera takes the other branch and is placed like an overlay,
    // which matches `IsOverlay`.
    if (camera) {
        const float height = camera->IsOrthographic()
                                 ? 2 * camera->GetOrthographicSize()
                                 : 2 * m_PlaneDistance * std::tan(glm::radians(camera->GetFieldOfView() / 2));
        const Vector2 view{height * camera->GetAspect(), height};
        const SceneObject& eye = camera->GetObject();
        rotation = eye.GetRotation();
        // The object sits at its pivot, not at the centre of the view. In a view of 200 by 100, a
        // pivot of (0, 0) moves it by (-100, -50) and a centred pivot by nothing.
        const Vector2 offset = (rect->GetPivot() - Vector2(0.5f)) * view;
        position = eye.GetPosition() + rotation * Vector3(offset, m_PlaneDistance);
        size = view / scale;
    } else {
        const Vector2 screen = Window::GetSize();
        // Puts the rectangle's lower corner at the world origin, so that screen pixels and world
        // units coincide; `ScreenToWorld` and `WorldToScreen` rely on this for overlays.
        position = Vector3(rect->GetPivot() * screen, 0);
        size = screen / scale;
    }
    // Each value is written only when it differs, so a canvas that is already in place is left
    // untouched each frame.
    if (object.GetPosition() != position) object.SetPosition(position);
    if (object.GetRotation() != rotation) object.SetRotation(rotation);
    if (object.GetWorldScale() != Vector3(scale, scale, 1)) object.SetWorldScale({scale, scale, 1});
    if (rect->GetSize() != size) rect->SetDrivenSize(size);
}

void UiCanvas::Refresh() {
    if (!IsRootCanvas()) {
        if (const Ref<UiCanvas> root = GetRootCanvas()) root->Refresh();
        return;
    }
    PlaceOnScreen();
    LayoutRebuilder::PerformUpdate();
    // Cleared even when the object is inactive, so a hidden canvas keeps no entries that could be
    // drawn or touched.
    m_Entries.clear();
    if (GetObject().IsActiveInHierarchy()) Collect(GetObject(), std::nullopt, 1, true, {});
}

void UiCanvas::RefreshAll() {
    std::vector<Ref<UiCanvas>> roots;
    // Works on copies of the list, because placing and layout may enable or disable canvases. The
    // references are tested again in each loop, as a canvas may be destroyed in between.
    for (const Ref<UiCanvas>& canvas : std::vector(GetEnabledCanvases()))
        if (canvas && canvas->IsRootCanvas()) roots.push_back(canvas);
    for (const Ref<UiCanvas>& canvas : roots)
        if (canvas) Guarded("placing a canvas", [&] { canvas->PlaceOnScreen(); });
    // One layout pass serves all the roots, which is why this does not simply call `Refresh` on
    // each.
    LayoutRebuilder::PerformUpdate();
    for (const Ref<UiCanvas>& canvas : roots)
        if (canvas) {
            canvas->m_Entries.clear();
            Guarded("collecting a canvas", [&] { canvas->Collect(canvas->GetObject(), std::nullopt, 1, true, {}); });
        }
}

// Goes depth first, an object's own graphics before its children, so children are drawn over their
// parents. Clip, alpha, blocking and masks are passed by value: what an object changes reaches its
// descendants but not its siblings.
void UiCanvas::Collect(SceneObject& object, std::optional<Rect> clip, float alpha, bool blocks,
                       std::vector<Ref<Mask>> masks) {
    if (!object.IsActiveInHierarchy()) return;
    for (const Ref<CanvasGroup>& group : object.GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled()) continue;
        // Alphas multiply down the tree: a group of 0.5 under another of 0.5 gives 0.25, or 0.5 if
        // it ignores its parents. Blocking likewise needs every group on the way to agree, unless
        // one ignores those above it.
        alpha = (group->IsIgnoringParentGroups() ? 1 : alpha) * group->GetAlpha();
        blocks = (group->IsIgnoringParentGroups() || blocks) && group->IsBlockingRaycasts();
    }
    const Ref<Mask> mask = object.GetComponent<Mask>();
    const bool isMasking = mask && mask->IsEnabled() && mask->GetGraphic();
    for (const Ref<Graphic>& graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsEnabled()) continue;
        const bool isShown = !isMasking || mask->IsShowingMaskGraphic() || graphic != mask->GetGraphic();
        // Added before the object's own masks are applied below, so these cut the children and not
        // the object's own graphics.
        m_Entries.push_back({graphic, clip, alpha, blocks, isShown, masks});
    }
    for (const Ref<RectMask>& cut : object.GetComponents<RectMask>())
        if (cut->IsEnabled()) clip = Intersect(clip, cut->GetClipRect());
    if (isMasking) {
        clip = Intersect(clip, mask->GetRectTransform()->GetWorldRect());
        const Ref<Image> image = mask->GetGraphic().As<Image>();
        // Only a mask with a sprite needs the costlier offscreen drawing; for others the clip to
        // the rectangle is enough.
        if (image && image->GetSprite()) masks.push_back(mask);
    }
    for (const Ref<SceneObject>& child : object.GetChildren())
        Collect(*child, clip, alpha, blocks, masks);
}

std::optional<Vector3> UiCanvas::ScreenToWorld(Vector2 screenPoint) const {
    const Ref<Camera> camera = m_RenderMode == eRenderMode::OVERLAY ? nullptr : GetWorldCamera();
    // Without a camera the canvas lies in screen pixels, so the point is already a world point.
    if (!camera) return Vector3(screenPoint, 0);
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const Vector3 normal = GetObject().GetRotation() * Vector3(0, 0, 1);
    const float facing = glm::dot(ray.Direction, normal);
    // A ray that runs along the plane never meets it, and dividing by `facing` would give a
    // useless distance.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float distance = glm::dot(GetObject().GetPosition() - ray.Origin, normal) / facing;
    // The plane lies behind the ray's origin.
    if (distance < 0) return std::nullopt;
    return ray.GetPoint(distance);
}

Vector2 UiCanvas::WorldToScreen(Vector3 worldPoint) const {
    const Ref<Camera> camera = m_RenderMode == eRenderMode::OVERLAY ? nullptr : GetWorldCamera();
    return camera ? Vector2(camera->WorldToScreenPoint(worldPoint)) : Vector2(worldPoint);
}

Bounds UiCanvas::GetLocalBounds() const {
    const Rect rect = GetRectTransform()->GetRect();
    return {Vector3(rect.GetCenter(), 0), Vector3(rect.GetSize(), 0)};
}

bool UiCanvas::IsSeenBy(const Camera& camera) const {
    // A nested canvas is seen by no camera because its root draws its elements, and overlays are
    // drawn apart from the cameras.
    if (!IsRootCanvas() || m_RenderMode == eRenderMode::OVERLAY) return false;
    if (m_RenderMode == eRenderMode::CAMERA) return GetWorldCamera().Get() == &camera;
    return Renderer::IsSeenBy(camera);
}

bool UiCanvas::IsOverlay() const {
    if (!IsRootCanvas()) return false;
    return m_RenderMode == eRenderMode::OVERLAY || (m_RenderMode == eRenderMode::CAMERA && !GetWorldCamera());
}

void UiCanvas::Draw(Painter& painter) {
    if (!IsRootCanvas()) return;
    // Has no step of its own, since `DrawMasked` consumes a whole run of entries and answers where
    // to go on.
    for (size_t i = 0; i < m_Entries.size();) {
        const Entry& entry = m_Entries[i];
        if (!entry.Masks.empty()) {
            i = DrawMasked(painter, i);
            continue;
        }
        // Tested again here, because a graphic may have been disabled or destroyed since the
        // entries were collected.
        if (entry.Source && entry.IsShown && entry.Source->IsActiveAndEnabled())
            entry.Source->Paint(painter, entry.Alpha, entry.Clip);
        ++i;
    }
}

size_t UiCanvas::DrawMasked(Painter& painter, size_t first) {
    const Ref<Mask> mask = m_Entries[first].Masks.back();
    size_t end = first;
    // The run ends at the first entry with another innermost mask or none. Drawing order is kept
    // this way, so one mask may be drawn in several runs.
    while (end < m_Entries.size() && !m_Entries[end].Masks.empty() && m_Entries[end].Masks.back() == mask)
        ++end;
    const Ref<Image> image = mask ? mask->GetGraphic().As<Image>() : nullptr;
    // The mask or its sprite may have gone since collecting; the run is then skipped and not drawn
    // unmasked.
    if (!image || !image->GetSprite()) return end;

    const Rect area = mask->GetRectTransform()->GetWorldRect();
    const float density = painter.GetPixelsPerUnit(Matrix4(1));
    // Rounded up so that the edge is not lost: 50.2 units at 2 pixels each need 101 pixels. The
    // lower limit keeps the texture from having no size, the upper one bounds its memory.
    const int width = std::clamp(static_cast<int>(std::ceil(area.width * density)), 1, 4096);
    const int height = std::clamp(static_cast<int>(std::ceil(area.height * density)), 1, 4096);
    // The picture is kept with the mask and made anew only when its pixel size changes.
    if (!mask->m_Picture || mask->m_Picture->GetWidth() != width || mask->m_Picture->GetHeight() != height)
        mask->m_Picture = std::make_shared<RenderTexture>(width, height);
    mask->m_Picture->Clear(Color::Clear());
    {
        // The projection maps the mask's world rectangle onto the picture, so graphics paint with
        // their usual world coordinates. The block ends this painter before the picture is used as
        // a texture below.
        Painter inner(mask->m_Picture.get(), mask->m_Picture->GetRect(), Painter::GetPixelProjection(area));
        for (size_t i = first; i < end; ++i) {
            const Entry& entry = m_Entries[i];
            if (entry.Source && entry.IsShown && entry.Source->IsActiveAndEnabled())
                entry.Source->Paint(inner, entry.Alpha, entry.Clip);
        }
    }
    if (!mask->m_Material) mask->m_Material = std::make_shared<Material>(Shader::Find("Engine/UI Mask"));
    const Sprite& shape = *image->GetSprite();
    // A sprite may cover just a part of its texture, so the shader is given that part along with
    // the texture.
    const Rect uv = shape.GetUv();
    mask->m_Material->SetTexture("_MaskTex", shape.GetTexture());
    mask->m_Material->SetVector("_MaskRect", {uv.x, uv.y, uv.width, uv.height});
    painter.Flush();
    painter.DrawRect(area, mask->m_Material, {.MainTexture = mask->m_Picture, .Clip = m_Entries[first].Clip});
    return end;
}

void UiCanvas::WhenCreated() {
    Renderer::WhenCreated();
    GetRectTransform();
}

void UiCanvas::WhenEnabled() {
    Renderer::WhenEnabled();
    GetEnabledCanvases().push_back(this);
    // Touchable at once; the layouts and their completions wait for the layout phase, as they do everywhere else.
    if (!IsRootCanvas()) return;
    PlaceOnScreen();
    m_Entries.clear();
    Collect(GetObject(), std::nullopt, 1, true, {});
}

void UiCanvas::WhenDisabled() {
    Renderer::WhenDisabled();
    std::erase(GetEnabledCanvases(), Ref<UiCanvas>(this));
}

}
