/*
 * Fits scene objects, texts, box colliders and cameras to the shape of the screen or the kind of
 * device. The work starts from the components' creation and start hooks, and some of it can be
 * repeated through public methods; nothing here watches for a window that changes later. A shape
 * comes from the interface camera, the main camera or the window's pixels, and these can disagree,
 * so it matters which one a component asks. BrindlewickScaleToDevice and ResizeToCam record their
 * starting transform first and compute from it, so resizing again does not add up. The background
 * camera stands apart, as one shared reference behind free functions.
 */
#include "game/presentation/screen/ScreenFitting.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextMesh.h"
#include "framework/foundation/extensions/TransformExtensions.h"
#include "framework/presentation/cameras/CameraAspect.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/menu/telemetry/GameTelemetry.h"

namespace Kelto::Baking {

REGISTER_TYPE(AspectRatioTransform, Component);
REGISTER_TYPE(PositionByAspectRatio, Component);
REGISTER_TYPE(ScaleByAspectRatio, Component);
REGISTER_TYPE(BrindlewickScaleToDevice, Component);
REGISTER_TYPE(CameraSizeAdjuster, Component);
REGISTER_TYPE(ResizeToCam, Component);
REGISTER_TYPE(ObjectResizeToCameraAspects, Component);
REGISTER_TYPE(ShowHideFromDeviceType, Component);
REGISTER_TYPE(AlignToRenderer, Component);
REGISTER_TYPE(ScaleToDevice, Component);

namespace {
// The answer is null while there is no camera manager, so callers must test it or hand it to
// CameraAspectOf, which accepts null.
Ref<Camera> InterfaceCamera() {
    return CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetGUICamera();
}

Ref<Camera> MainCamera() {
    return CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
}

// Without a camera the window's pixels give the shape. The height is raised to at least 1, so a
// window that reports height 0 does not cause a division by zero.
float CameraAspectOf(const Ref<Camera>& camera) {
    if (camera) return camera->GetAspect();
    const Vector2Int size = Window::GetSize();
    return static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
}

// Leaves cameras out of the question, so a camera that CameraSizeAdjuster has narrowed does not
// change the answer. A 1920 x 1080 window gives about 1.778.
float ScreenPixelRatio() {
    const Vector2Int size = Window::GetSize();
    return static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
}

// Does not clamp: a ratio outside 0 to 1 would overshoot the ends, so the caller has to limit it
// first.
template <class V>
V Between(V from, V to, float ratio) {
    return from + (to - from) * ratio;
}

/// Of the tables, the widest that is not wider than the screen, else the narrowest.
template <class Table>
const Table* ChooseTable(std::vector<Table>& tables, Vector2Int ipad, Vector2Int iphone) {
    // Missing shapes are appended to the component's own list, so the result is never null and the
    // callers use it unchecked. An added table has no entries, so when it wins nothing changes:
    // with only a 16:9 table, a 3:2 screen picks the added 3:2 table and the objects stay as they
    // are. The appending must come before the search, because a growing vector would invalidate
    // the pointers kept below.
    for (const Vector2Int& aspect : {ipad, iphone})
        if (std::ranges::none_of(tables, [&](const Table& table) { return table.AspectRatio == aspect; }))
            tables.push_back({aspect, {}});
    // Cut to thousandths as AspectKey cuts the tables' shapes. A 4:3 camera gives 1.33333, is cut
    // to 1.333 and so matches the 4:3 table's 1333 / 1000. Were only the screen cut, the table's
    // 1.33333 would count as too wide.
    const float current = std::floor(CameraAspectOf(MainCamera()) * 1000) / 1000;
    const Table* narrowest = nullptr;
    const Table* widest = nullptr;
    float narrowestRatio = 0, widestRatio = 0;
    for (const Table& table : tables) {
        const float r = static_cast<float>(AspectKey(static_cast<float>(table.AspectRatio.x),
                                                     static_cast<float>(table.AspectRatio.y))) /
                        1000;
        if (!narrowest || r < narrowestRatio) {
            narrowest = &table;
            narrowestRatio = r;
        }
        // With tables at 1.333, 1.5 and 1.777, a screen of 1.6 takes 1.5, while a screen of 1.25
        // finds none narrow enough and falls back to 1.333. The strict comparison keeps the first
        // of two tables with the same shape.
        if (r <= current && (!widest || r > widestRatio)) {
            widest = &table;
            widestRatio = r;
        }
    }
    return widest ? widest : narrowest;
}
}

// Whole thousandths let shapes be compared as integers: 1920 x 1080 and 1280 x 720 both give 1777.
// The fraction is dropped, not rounded, so a value compared with a key has to be cut the same way.
int AspectKey(float width, float height) { return static_cast<int>(std::floor(width / height * 1000.0f)); }

// Between two shapes

void AspectRatioTransform::sActivator::Describe(Fields<sActivator>& fields) {
    fields.Optional("roots", &sActivator::m_Roots);
    fields.Optional("isActive", &sActivator::m_IsActive);
}

// Each switch guards its own values: Apply reads scaleRange only with scale set, the position pair
// only with reposition and the rotation pair only with rotate. The pair scaleMin and scaleMax
// counts only when splitAxes is set and scale is not.
void AspectRatioTransform::sTransformable::Describe(Fields<sTransformable>& fields) {
    fields.Optional("roots", &sTransformable::m_Roots);
    fields.Optional("scale", &sTransformable::m_Scale);
    fields.Optional("scaleRange", &sTransformable::m_ScaleRange);
    fields.Optional("splitAxes", &sTransformable::m_SplitAxes);
    fields.Optional("scaleMin", &sTransformable::m_ScaleMin);
    fields.Optional("scaleMax", &sTransformable::m_ScaleMax);
    fields.Optional("reposition", &sTransformable::m_Reposition);
    fields.Optional("localPositionMin", &sTransformable::m_LocalPositionMin);
    fields.Optional("localPositionMax", &sTransformable::m_LocalPositionMax);
    fields.Optional("rotate", &sTransformable::m_Rotate);
    fields.Optional("localRotationMin", &sTransformable::m_LocalRotationMin);
    fields.Optional("localRotationMax", &sTransformable::m_LocalRotationMax);
}

void AspectRatioTransform::sColliderTransformable::Describe(Fields<sColliderTransformable>& fields) {
    fields.Optional("roots", &sColliderTransformable::m_Roots);
    fields.Optional("center", &sColliderTransformable::m_Center);
    fields.Optional("centerMin", &sColliderTransformable::m_CenterMin);
    fields.Optional("centerMax", &sColliderTransformable::m_CenterMax);
    fields.Optional("size", &sColliderTransformable::m_Size);
    fields.Optional("sizeMin", &sColliderTransformable::m_SizeMin);
    fields.Optional("sizeMax", &sColliderTransformable::m_SizeMax);
}

void AspectRatioTransform::sTransformer::Describe(Fields<sTransformer>& fields) {
    // Both ends are width and height pairs, not finished ratios: 16:9 is entered as 16 and 9, and
    // Apply turns it into the key 1777.
    fields.Optional("aspectMin", &sTransformer::m_AspectMin);
    fields.Optional("aspectMax", &sTransformer::m_AspectMax);
    fields.Optional("clampMode", &sTransformer::m_ClampMode);
    fields.Optional("activators", &sTransformer::m_Activators);
    fields.Optional("transformables", &sTransformer::m_Transformables);
    fields.Optional("colliderTransformables", &sTransformer::m_ColliderTransformables);
}

bool AspectRatioTransform::sTransformer::Apply(int current) const {
    const int lo = AspectKey(m_AspectMin.x, m_AspectMin.y);
    const int hi = AspectKey(m_AspectMax.x, m_AspectMax.y);
    // Shows how far the screen lies between the two ends. From 4:3 to 16:9, a 3:2 screen gives
    // (1500 - 1333) / (1777 - 1333), about 0.376, so a position going from 0 to 100 lands near
    // 37.6. Equal ends give 0, which avoids dividing by zero and selects the minimum values.
    const float ratio = lo == hi ? 0 : Math::Clamp01(static_cast<float>(current - lo) / static_cast<float>(hi - lo));
    // CLAMP_TO_RANGE includes the lower end but not the upper one, so two transformers that meet
    // at a shape do not both act on it: 4:3 to 16:9 covers the keys 1333 to 1776. ALL_ASPECTS acts
    // on any shape, with the ratio held at 0 or 1 beyond the ends.
    const bool acts = m_ClampMode == eClampMode::ALL_ASPECTS || (lo <= current && current < hi) ||
                      (m_ClampMode == eClampMode::CLAMP_TO_MIN_ONLY && current > lo) ||
                      (m_ClampMode == eClampMode::CLAMP_TO_MAX_ONLY && current >= hi);
    if (!acts) return false;
    // Activation is not blended: the roots take the stored state whenever the transformer acts. If
    // a later call does not act, they keep that state, as nothing here switches them back.
    for (const sActivator& activator : m_Activators)
        for (const Ref<SceneObject>& root : activator.m_Roots)
            if (root) root->SetActive(activator.m_IsActive);
    for (const sTransformable& item : m_Transformables) {
        for (const Ref<SceneObject>& root : item.m_Roots) {
            if (!root) continue;
            // The uniform scale takes precedence over the one split by axes, so with both switches
            // set scaleMin and scaleMax are ignored.
            if (item.m_Scale)
                root->SetLocalScale(Vector3(MinMaxFloat{item.m_ScaleRange.x, item.m_ScaleRange.y}.Lerp(ratio)));
            else if (item.m_SplitAxes)
                root->SetLocalScale(Between(item.m_ScaleMin, item.m_ScaleMax, ratio));
            if (item.m_Reposition)
                root->SetLocalPosition(Between(item.m_LocalPositionMin, item.m_LocalPositionMax, ratio));
            // The angles are blended number by number, not along the shortest turn: from 350 to 10
            // degrees, the halfway point is 180, not 0.
            if (item.m_Rotate)
                root->SetLocalEulerAngles(Between(item.m_LocalRotationMin, item.m_LocalRotationMax, ratio));
        }
    }
    for (const sColliderTransformable& item : m_ColliderTransformables) {
        for (const Ref<BoxCollider>& box : item.m_Roots) {
            if (!box) continue;
            if (item.m_Center) box->SetCenter(Between(item.m_CenterMin, item.m_CenterMax, ratio));
            if (item.m_Size) box->SetSize(Between(item.m_SizeMin, item.m_SizeMax, ratio));
        }
    }
    return true;
}

void AspectRatioTransform::Describe(Fields<AspectRatioTransform>& fields) {
    fields.Optional("rescaleOnAwake", &AspectRatioTransform::m_RescaleOnAwake);
    fields.Optional("transformerList", &AspectRatioTransform::m_TransformerList);
}

void AspectRatioTransform::WhenCreated() {
    if (m_RescaleOnAwake) Rescale();
}

void AspectRatioTransform::Rescale() {
    if (m_TransformerList.empty()) return;
    // The interface camera decides here, whereas the tables further down follow the main camera.
    // With an empty list the early return comes first and the stored key keeps its old value.
    m_PreviousAspectRatio = static_cast<int>(std::floor(CameraAspectOf(InterfaceCamera()) * ASPECT_PRECISION));
    // Transformers run in list order and write absolute values, so where two that act share an
    // object, the later one wins.
    for (const sTransformer& transformer : m_TransformerList)
        transformer.Apply(m_PreviousAspectRatio);
}

// Tables by shape

template <class Entry>
void AspectRatioTable<Entry>::Describe(Fields<AspectRatioTable>& fields) {
    fields.Optional("aspectRatio", &AspectRatioTable::AspectRatio);
    fields.Optional("entries", &AspectRatioTable::Entries);
}

void PositionByAspectRatio::SceneObjectPosition::Describe(Fields<SceneObjectPosition>& fields) {
    fields.Optional("objectToReposition", &SceneObjectPosition::ObjectToReposition);
    fields.Optional("position", &SceneObjectPosition::Position);
}

void PositionByAspectRatio::Describe(Fields<PositionByAspectRatio>& fields) {
    fields.Optional("repositionOnAwake", &PositionByAspectRatio::m_RepositionOnAwake);
    fields.Optional("aspectRatioLists", &PositionByAspectRatio::m_AspectRatioLists);
}

void PositionByAspectRatio::WhenCreated() {
    if (m_RepositionOnAwake) Reposition();
}

void PositionByAspectRatio::Reposition() {
    // The choice may append empty tables to m_AspectRatioLists, so GetAspectRatioLists can
    // afterwards show more tables than were set up. The entries hold absolute local positions, so
    // repeated calls do not make objects drift.
    const AspectRatioList* table = ChooseTable(m_AspectRatioLists, IPAD_ASPECT, IPHONE4_ASPECT);
    for (const SceneObjectPosition& entry : table->Entries)
        if (entry.ObjectToReposition) entry.ObjectToReposition->SetLocalPosition(entry.Position);
}

void ScaleByAspectRatio::SceneObjectScale::Describe(Fields<SceneObjectScale>& fields) {
    fields.Optional("objectToScale", &SceneObjectScale::ObjectToScale);
    fields.Optional("scale", &SceneObjectScale::Scale);
}

void ScaleByAspectRatio::Describe(Fields<ScaleByAspectRatio>& fields) {
    fields.Optional("aspectRatioLists", &ScaleByAspectRatio::m_AspectRatioLists);
}

// Has no switch like m_RepositionOnAwake, so it runs at every creation. An entry's scale replaces
// the object's current scale and does not multiply it.
void ScaleByAspectRatio::Rescale() {
    const AspectRatioList* table = ChooseTable(m_AspectRatioLists, IPAD_ASPECT, IPHONE4_ASPECT);
    for (const SceneObjectScale& entry : table->Entries)
        if (entry.ObjectToScale) entry.ObjectToScale->SetLocalScale(entry.Scale);
}

// Screen classes

void BrindlewickScaleToDevice::ScreenRatioTransform::Describe(Fields<ScreenRatioTransform>& fields) {
    fields.Optional("screenRatio", &ScreenRatioTransform::m_ScreenRatio);
    fields.Optional("scaleMultiplier", &ScreenRatioTransform::m_ScaleMultiplier);
    fields.Optional("fontScale", &ScreenRatioTransform::m_FontScale);
    fields.Optional("positionOffset", &ScreenRatioTransform::m_PositionOffset);
    fields.Optional("rotationOffset", &ScreenRatioTransform::m_RotationOffset);
    fields.Optional("objectsToToggleOn", &ScreenRatioTransform::m_ObjectsToToggleOn);
    fields.Optional("objectsToToggleOff", &ScreenRatioTransform::m_ObjectsToToggleOff);
}

void BrindlewickScaleToDevice::ScreenRatioTransform::Toggle() const {
    for (const Ref<SceneObject>& object : m_ObjectsToToggleOff)
        if (object) object->SetActive(false);
    for (const Ref<SceneObject>& object : m_ObjectsToToggleOn)
        if (object) object->SetActive(true);
}

void BrindlewickScaleToDevice::Describe(Fields<BrindlewickScaleToDevice>& fields) {
    fields.Optional("screenRatioTransforms", &BrindlewickScaleToDevice::m_ScreenRatioTransforms);
}

BrindlewickScaleToDevice::eScreenRatio BrindlewickScaleToDevice::GetScreenRatio() {
    const float r = ScreenPixelRatio();
    // The first limit lies just below 16:9 (1.778), so a 1136 x 640 screen at 1.775 still counts
    // as that class. A 1280 x 800 screen at 1.6 falls into the 3:2 class, and anything under 1.5,
    // portrait screens included, into the 4:3 class.
    return r >= 1.775f ? eScreenRatio::iPhone_16_9 : r >= 1.5f ? eScreenRatio::iPhone_3_2 : eScreenRatio::iPad_4_3;
}

void BrindlewickScaleToDevice::WhenCreated() {
    SceneObject& self = GetObject();
    // The starting values must be read before ResizeReposition changes them, since it computes its
    // results from them.
    m_BasePosition = self.GetLocalPosition();
    m_BaseScale = self.GetLocalScale();
    m_BaseEulerRotation = self.GetLocalEulerAngles();
    m_ChildrenTextMeshes = GetComponentsInChildren<TextMesh>();
    // Both base lists run parallel to m_ChildrenTextMeshes: an index means the same text in all
    // three, and AdjustText relies on it. Texts added to the object later are not covered.
    for (const Ref<TextMesh>& text : m_ChildrenTextMeshes) {
        m_BaseFontSize.push_back(text->GetFontSize());
        m_BaseFontLossyScale.push_back(text->GetObject().GetWorldScale());
    }
    m_CurrentScreenRatio = GetScreenRatio();
    m_ScreenRatioTransformsDictionary =
        KeltoStudios::Extensions::ListExtensions::ConvertToScreenRatioTransformDictionnary(m_ScreenRatioTransforms);
    // Tablets keep the scale, position and texts they were built with, but the objects are still
    // switched. A tablet of 1280 x 800 thus toggles the objects of the 3:2 record without taking
    // its scale.
    if (!::Doughvale::DeviceInfo::IsTablet()) ResizeReposition();
    Toggle();
}

void BrindlewickScaleToDevice::ResizeReposition() {
    // Uses the class stored at creation or by the last Toggle and does not measure the screen
    // again. A class without a record leaves the object and its texts untouched.
    const auto found = m_ScreenRatioTransformsDictionary.find(m_CurrentScreenRatio);
    if (found == m_ScreenRatioTransformsDictionary.end()) return;
    const ScreenRatioTransform& record = found->second;
    SceneObject& self = GetObject();
    self.SetLocalScale(m_BaseScale * record.m_ScaleMultiplier);
    self.SetLocalPosition(m_BasePosition + record.m_PositionOffset);
    self.SetLocalEulerAngles(m_BaseEulerRotation + record.m_RotationOffset);
    // Has to follow the new scale, because it undoes that scale's effect on the texts.
    AdjustText();
}

void BrindlewickScaleToDevice::AdjustText() {
    const auto found = m_ScreenRatioTransformsDictionary.find(m_CurrentScreenRatio);
    const float fontScale = found == m_ScreenRatioTransformsDictionary.end() ? 1 : found->second.m_FontScale;
    for (size_t i = 0; i < m_ChildrenTextMeshes.size(); ++i) {
        const Ref<TextMesh>& text = m_ChildrenTextMeshes[i];
        if (!text) continue;
        // Gives the text its recorded world scale back, so the object's multiplier does not
        // stretch the letters and only the font scale changes their size.
        TransformExtensions::SetLossyScale(text->GetObject(), m_BaseFontLossyScale[i]);
        // The size is computed from the recorded one, so repeated calls do not shrink it further.
        // The fraction is dropped: 25 at a font scale of 0.9 gives 22.5 and becomes 22.
        text->SetFontSize(static_cast<int>(fontScale * static_cast<float>(m_BaseFontSize[i])));
    }
}

void BrindlewickScaleToDevice::Toggle() {
    // Measures the screen afresh, and the stored class also steers later calls of ResizeReposition
    // and AdjustText.
    m_CurrentScreenRatio = GetScreenRatio();
    const auto found = m_ScreenRatioTransformsDictionary.find(m_CurrentScreenRatio);
    if (found != m_ScreenRatioTransformsDictionary.end()) found->second.Toggle();
}

// Cameras

void CameraSizeAdjuster::Describe(Fields<CameraSizeAdjuster>& fields) {
    fields.Optional("camera", &CameraSizeAdjuster::m_Camera);
    fields.Optional("desiredAspectRatio", &CameraSizeAdjuster::m_DesiredAspectRatio);
}

bool CameraSizeAdjuster::IsUsingAdjustedCameraSizes() const {
    // The flag is static, so AreCameraSizesAdjusted reports the result of whichever adjuster asked
    // last. Until one asks, it holds its initial true.
    m_AreCamerasSizesAdjusted = ScreenPixelRatio() >= m_DesiredAspectRatio;
    return m_AreCamerasSizesAdjusted;
}

void CameraSizeAdjuster::WhenStarted() {
    if (!m_Camera) {
        Log::Error("No camera assigned to CameraSizeAdjuster on object: {}", GetName());
        return;
    }
    if (!IsUsingAdjustedCameraSizes()) return;
    const Vector2Int size = Window::GetSize();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    m_Camera->SetAspect(m_DesiredAspectRatio);
    // Centres a strip of the desired shape at full height, in fractions of the window. For 4:3 on
    // 1920 x 1080 the strip is 1440 wide, so the width is 0.75 and the left edge (1920 - 1440) /
    // 1920 / 2 = 0.125. The test above ensures the strip is no wider than the window, which keeps
    // the left edge from going negative.
    m_Camera->SetViewport({(w - m_DesiredAspectRatio * h) / w * 0.5f, 0, m_DesiredAspectRatio * h / w, 1});
}

void ResizeToCam::Describe(Fields<ResizeToCam>& fields) {
    fields.Optional("defaultSize", &ResizeToCam::m_DefaultSize);
    fields.Optional("scaleType", &ResizeToCam::m_ScaleType);
}

void ResizeToCam::WhenCreated() {
    const Ref<Camera> camera = InterfaceCamera();
    // The orthographic size is half the view's height, hence the doubling. The fallback of 384
    // gives 768, the default design height.
    m_ScreenHeight = 2 * (camera ? camera->GetOrthographicSize() : 384.0f);
    m_ScreenWidth = m_ScreenHeight * CameraAspectOf(camera);
    m_StartScale = GetObject().GetLocalScale();
    Resize();
}

// Works from the view size and scale recorded at creation, so repeated calls give the same result.
// With the default size and a view 768 high, a 16:9 camera is about 1365 wide, so x grows by about
// 1.333 and y stays at 1.
void ResizeToCam::Resize() {
    float fx = m_ScreenWidth / m_DefaultSize.x;
    float fy = m_ScreenHeight / m_DefaultSize.y;
    if (m_ScaleType == eScaleType::WIDTH_ONLY) fy = 1;
    if (m_ScaleType == eScaleType::HEIGHT_ONLY) fx = 1;
    Vector3 scale = m_StartScale;
    ScaleToRatio(fx, fy, scale);
    GetObject().SetLocalScale(scale);
}

void ResizeToCam::ScaleToRatio(float widthRatio, float heightRatio, Vector3& vector) {
    vector.x *= widthRatio;
    vector.y *= heightRatio;
}

void ObjectResizeToCameraAspects::Describe(Fields<ObjectResizeToCameraAspects>& fields) {
    fields.Optional("affectX", &ObjectResizeToCameraAspects::m_AffectX);
    fields.Optional("affectY", &ObjectResizeToCameraAspects::m_AffectY);
    fields.Optional("objectsToResize", &ObjectResizeToCameraAspects::m_ObjectsToResize);
}

void ObjectResizeToCameraAspects::WhenCreated() {
    if (m_ObjectsToResize.empty()) return;
    const auto aspects = Resources::Load<CameraAspect>(CAMERA_ASPECTS_PATH);
    if (!aspects) return;
    float min = 0, max = 0;
    aspects->Get(min, max);
    // The limit is the smallest positive normal float, not a negative number, so this stops on a
    // spread that is zero or negative.
    if (max - min <= std::numeric_limits<float>::min()) return;
    // Half the spread is added to 1: shapes of 1.5 and 2.0 give 1.25. The factor multiplies the
    // current scale, so an object listed twice is enlarged twice.
    const float factor = 1 + (max - min) * 0.5f;
    for (const Ref<SceneObject>& object : m_ObjectsToResize) {
        if (!object) continue;
        Vector3 scale = object->GetLocalScale();
        if (m_AffectX) scale.x *= factor;
        if (m_AffectY) scale.y *= factor;
        object->SetLocalScale(scale);
    }
}

void ShowHideFromDeviceType::Describe(Fields<ShowHideFromDeviceType>& fields) {
    fields.Optional("ipadObject", &ShowHideFromDeviceType::m_ipadObject);
    fields.Optional("iphoneObject", &ShowHideFromDeviceType::m_iphoneObject);
}

void ShowHideFromDeviceType::WhenCreated() {
    // Follows the kind of device, not the screen's shape, so a wide tablet still shows the
    // tablet's object.
    const bool isTablet = ::Doughvale::DeviceInfo::IsTablet();
    if (m_ipadObject) m_ipadObject->SetActive(isTablet);
    if (m_iphoneObject) m_iphoneObject->SetActive(!isTablet);
}

// Pinned to a renderer

void AlignToRenderer::Describe(Fields<AlignToRenderer>& fields) {
    fields.Optional("alignOnStart", &AlignToRenderer::m_AlignOnStart);
    fields.Optional("reference", &AlignToRenderer::m_Reference);
    fields.Optional("anchor", &AlignToRenderer::m_Anchor);
    fields.Optional("hardOffset", &AlignToRenderer::m_HardOffset);
}

// This world scale is the yardstick for the offset: Realign compares the later scale with it.
void AlignToRenderer::WhenCreated() { m_InitialScale = GetObject().GetWorldScale(); }

void AlignToRenderer::WhenStarted() {
    if (m_AlignOnStart) Realign();
}

// Realigns at once, even when m_AlignOnStart is off.
void AlignToRenderer::SetHardOffset(Vector3 offset) {
    m_HardOffset = offset;
    Realign();
}

void AlignToRenderer::Realign() {
    if (!m_Reference) return;
    SceneObject& reference = m_Reference->GetObject();
    const Quaternion rotation = reference.GetRotation();
    // The box is measured with the reference turned upright, since an axis-aligned box grows when
    // its object is rotated. The saved rotation must be put back right after measuring. The anchor
    // therefore lies on the unrotated box and does not turn with the reference.
    reference.SetRotation(Quaternion(1, 0, 0, 0));
    const Bounds box = m_Reference->GetBounds();
    reference.SetRotation(rotation);
    // The centre is the starting point and the anchor then replaces single axes. A corner matches
    // two of the tests: UPPER_LEFT takes the top y and the left x. CENTRE matches none, and z
    // stays at the centre for every anchor.
    m_Position = box.Center;
    using enum ePosition;
    if (m_Anchor == TOP || m_Anchor == UPPER_LEFT || m_Anchor == UPPER_RIGHT) m_Position.y = box.GetMax().y;
    if (m_Anchor == BOTTOM || m_Anchor == LOWER_LEFT || m_Anchor == LOWER_RIGHT) m_Position.y = box.GetMin().y;
    if (m_Anchor == LEFT || m_Anchor == UPPER_LEFT || m_Anchor == LOWER_LEFT) m_Position.x = box.GetMin().x;
    if (m_Anchor == RIGHT || m_Anchor == UPPER_RIGHT || m_Anchor == LOWER_RIGHT) m_Position.x = box.GetMax().x;
    const Vector3 scale = GetObject().GetWorldScale();
    // The recorded scale is still zero if Realign runs before WhenCreated. Taking the current
    // scale instead makes the ratio below 1 and avoids dividing by zero.
    if (glm::dot(m_InitialScale, m_InitialScale) < 1e-10f) m_InitialScale = scale;
    // The offset grows axis by axis with the object: one recorded at scale 1 and now at 2 turns an
    // offset of 0.5 into 1.
    GetObject().SetPosition(m_Position + scale / m_InitialScale * m_HardOffset);
}

void ScaleToDevice::Describe(Fields<ScaleToDevice>& fields) {
    fields.Optional("scaleRatio", &ScaleToDevice::m_ScaleRatio);
    fields.Optional("deviceTypes", &ScaleToDevice::m_DeviceTypes);
}

// The background camera

namespace {
// The one reference the functions below share, created on first use and null until
// InitializeBackgroundCamera sets it.
Ref<Camera>& BackgroundCamera() {
    static Ref<Camera> camera;
    return camera;
}
}

void BackgroundColorCameraManager::InitializeBackgroundCamera(Ref<SceneObject> cameraTemplate, Color color) {
    if (!cameraTemplate) return;
    const Ref<SceneObject> instance = Instantiate(cameraTemplate);
    instance->KeepAcrossScenes();
    BackgroundCamera() = instance->GetComponentInChildren<Camera>();
    // Must come after the reference is stored, because ChangeCameraColor does nothing without a
    // camera. For the same reason, a colour set before initialization is lost.
    ChangeCameraColor(color);
}

void BackgroundColorCameraManager::ChangeCameraColor(Color color) {
    if (BackgroundCamera()) BackgroundCamera()->SetBackgroundColor(color);
}

Ref<Camera> BackgroundColorCameraManager::GetCamera() { return BackgroundCamera(); }

}

namespace KeltoStudios::Extensions::ListExtensions {

// The records are copied, so later changes to the list do not reach the table. A screen class
// without a record gets no key, which is why BrindlewickScaleToDevice looks records up with find
// and not with the index operator, which would insert a default one.
std::map<Kelto::Baking::BrindlewickScaleToDevice::eScreenRatio,
         Kelto::Baking::BrindlewickScaleToDevice::ScreenRatioTransform>
ConvertToScreenRatioTransformDictionnary(
    const std::vector<Kelto::Baking::BrindlewickScaleToDevice::ScreenRatioTransform>& list) {
    std::map<Kelto::Baking::BrindlewickScaleToDevice::eScreenRatio,
             Kelto::Baking::BrindlewickScaleToDevice::ScreenRatioTransform>
        table;
    for (const auto& record : list)
        table[record.m_ScreenRatio] = record;
    return table;
}

}
