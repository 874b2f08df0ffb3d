#pragma once

#include "engine/platform/DeviceFacts.h"
#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"
#include "framework/foundation/values/MinMaxFloat.h"

namespace Engine {
class BoxCollider;
class Camera;
class Renderer;
class TextMesh;
}

namespace Kelto::Baking {

/// Screen shapes are compared by floor(width / height x 1000): 4:3 is 1333, 3:2 is 1500, 16:9 is 1777.
int AspectKey(float width, float height);

/// Switches, scales, moves, turns and resizes colliders of objects between two screen shapes.
class AspectRatioTransform : public Component {
public:
    static constexpr float ASPECT_PRECISION = 1000;

    enum class eClampMode { ALL_ASPECTS, CLAMP_TO_RANGE, CLAMP_TO_MIN_ONLY, CLAMP_TO_MAX_ONLY };

    struct sActivator {
        static void Describe(Fields<sActivator>& fields);
        std::vector<Ref<SceneObject>> m_Roots;
        bool m_IsActive = true;
    };
    struct sTransformable {
        static void Describe(Fields<sTransformable>& fields);
        std::vector<Ref<SceneObject>> m_Roots;
        bool m_Scale = false;
        /// From and to.
        Vector2 m_ScaleRange{1, 1};
        bool m_SplitAxes = false;
        Vector3 m_ScaleMin{1}, m_ScaleMax{1};
        bool m_Reposition = false;
        Vector3 m_LocalPositionMin{0}, m_LocalPositionMax{0};
        bool m_Rotate = false;
        Vector3 m_LocalRotationMin{0}, m_LocalRotationMax{0};
    };
    struct sColliderTransformable {
        static void Describe(Fields<sColliderTransformable>& fields);
        std::vector<Ref<BoxCollider>> m_Roots;
        bool m_Center = false;
        Vector3 m_CenterMin{0}, m_CenterMax{0};
        bool m_Size = false;
        Vector3 m_SizeMin{1}, m_SizeMax{1};
    };
    struct sTransformer {
        static void Describe(Fields<sTransformer>& fields);
        sTransformer() = default;
        sTransformer(Vector2 aspectMin, Vector2 aspectMax) : m_AspectMin(aspectMin), m_AspectMax(aspectMax) {}
        Vector2 m_AspectMin{4, 3};
        Vector2 m_AspectMax{16, 9};
        eClampMode m_ClampMode = eClampMode::CLAMP_TO_RANGE;
        std::vector<sActivator> m_Activators;
        std::vector<sTransformable> m_Transformables;
        std::vector<sColliderTransformable> m_ColliderTransformables;

        /// Whether it acted.
        bool Apply(int aspectKey) const;
    };

    static void Describe(Fields<AspectRatioTransform>& fields);

    void Rescale();
    int GetPreviousAspectRatio() const { return m_PreviousAspectRatio; }
    std::vector<sTransformer>& GetTransformers() { return m_TransformerList; }

protected:
    void WhenCreated() override;

private:
    bool m_RescaleOnAwake = true;
    std::vector<sTransformer> m_TransformerList;
    int m_PreviousAspectRatio = 0;
};
ENUM_NAMES(AspectRatioTransform::eClampMode, ALL_ASPECTS, CLAMP_TO_RANGE, CLAMP_TO_MIN_ONLY, CLAMP_TO_MAX_ONLY)

/// Local positions, or scales, from a table keyed by the main camera's shape: the widest table not wider than the
/// screen, else the narrowest. Tables for 4:3 and 3:2 are added, empty, when missing.
template <class Entry>
struct AspectRatioTable {
    static void Describe(Fields<AspectRatioTable>& fields);
    Vector2Int AspectRatio{4, 3};
    std::vector<Entry> Entries;
};

class PositionByAspectRatio : public Component {
public:
    static inline const Vector2Int IPAD_ASPECT{4, 3};
    static inline const Vector2Int IPHONE4_ASPECT{3, 2};
    static constexpr int ASPECT_RATIO_DECIMAL_PRECISION = 1000;

    struct SceneObjectPosition {
        static void Describe(Fields<SceneObjectPosition>& fields);
        Ref<SceneObject> ObjectToReposition;
        Vector3 Position{0};
    };
    using AspectRatioList = AspectRatioTable<SceneObjectPosition>;

    static void Describe(Fields<PositionByAspectRatio>& fields);

    void Reposition();
    std::vector<AspectRatioList>& GetAspectRatioLists() { return m_AspectRatioLists; }

protected:
    void WhenCreated() override;

private:
    bool m_RepositionOnAwake = true;
    std::vector<AspectRatioList> m_AspectRatioLists;
};

class ScaleByAspectRatio : public Component {
public:
    static inline const Vector2Int IPAD_ASPECT{4, 3};
    static inline const Vector2Int IPHONE4_ASPECT{3, 2};
    static constexpr int ASPECT_RATIO_DECIMAL_PRECISION = 1000;

    struct SceneObjectScale {
        static void Describe(Fields<SceneObjectScale>& fields);
        Ref<SceneObject> ObjectToScale;
        Vector3 Scale{1};
    };
    using AspectRatioList = AspectRatioTable<SceneObjectScale>;

    static void Describe(Fields<ScaleByAspectRatio>& fields);

    void Rescale();

protected:
    void WhenCreated() override { Rescale(); }

private:
    std::vector<AspectRatioList> m_AspectRatioLists;
};

/// Scales, moves and turns its object, sizes its texts and switches objects for one of three screen classes.
class BrindlewickScaleToDevice : public Component {
public:
    enum class eScreenRatio { iPhone_16_9, iPhone_3_2, iPad_4_3 };

    struct ScreenRatioTransform {
        static void Describe(Fields<ScreenRatioTransform>& fields);
        eScreenRatio m_ScreenRatio = eScreenRatio::iPad_4_3;
        Vector3 m_ScaleMultiplier{1};
        float m_FontScale = 1;
        Vector3 m_PositionOffset{0};
        Vector3 m_RotationOffset{0};
        std::vector<Ref<SceneObject>> m_ObjectsToToggleOn;
        std::vector<Ref<SceneObject>> m_ObjectsToToggleOff;

        /// Off first, then on: an object in both ends active.
        void Toggle() const;
        void Clone(const ScreenRatioTransform& other) { *this = other; }
    };

    static void Describe(Fields<BrindlewickScaleToDevice>& fields);

    /// From the screen's pixels.
    static eScreenRatio GetScreenRatio();

    virtual void ResizeReposition();
    virtual void AdjustText();
    virtual void Toggle();

protected:
    void WhenCreated() override;

private:
    std::vector<ScreenRatioTransform> m_ScreenRatioTransforms;
    Vector3 m_BasePosition{0};
    Vector3 m_BaseScale{1};
    Vector3 m_BaseEulerRotation{0};
    std::vector<Ref<TextMesh>> m_ChildrenTextMeshes;
    std::vector<int> m_BaseFontSize;
    std::vector<Vector3> m_BaseFontLossyScale;
    eScreenRatio m_CurrentScreenRatio = eScreenRatio::iPad_4_3;
    std::map<eScreenRatio, ScreenRatioTransform> m_ScreenRatioTransformsDictionary;
};
ENUM_NAMES(BrindlewickScaleToDevice::eScreenRatio, iPhone_16_9, iPhone_3_2, iPad_4_3)

/// Pillarboxes a camera to a shape when the screen is at least that wide.
class CameraSizeAdjuster : public Component {
public:
    static void Describe(Fields<CameraSizeAdjuster>& fields);

    static bool AreCameraSizesAdjusted() { return m_AreCamerasSizesAdjusted; }
    bool IsUsingAdjustedCameraSizes() const;

protected:
    void WhenStarted() override;

private:
    Ref<Camera> m_Camera;
    float m_DesiredAspectRatio = 4.0f / 3.0f;
    static inline bool m_AreCamerasSizesAdjusted = true;
};

/// Stretches its object to the interface camera's view.
class ResizeToCam : public Component {
public:
    enum class eScaleType { ALL, WIDTH_ONLY, HEIGHT_ONLY };

    static void Describe(Fields<ResizeToCam>& fields);

    void Resize();
    static void ScaleToRatio(float widthRatio, float heightRatio, Vector3& vector);

protected:
    void WhenCreated() override;

private:
    Vector2 m_DefaultSize{1024, 768};
    eScaleType m_ScaleType = eScaleType::ALL;
    Vector3 m_StartScale{1};
    float m_ScreenHeight = 0;
    float m_ScreenWidth = 0;
};
ENUM_NAMES(ResizeToCam::eScaleType, ALL, WIDTH_ONLY, HEIGHT_ONLY)

/// Enlarges objects by the spread of the supported screen shapes.
class ObjectResizeToCameraAspects : public Component {
public:
    static constexpr const char* CAMERA_ASPECTS_PATH = "Prefabs/Cameras/CameraAspect";

    static void Describe(Fields<ObjectResizeToCameraAspects>& fields);

protected:
    void WhenCreated() override;

private:
    bool m_AffectX = true;
    bool m_AffectY = true;
    std::vector<Ref<SceneObject>> m_ObjectsToResize;
};

/// Shows one object on tablets and the other on phones.
class ShowHideFromDeviceType : public Component {
public:
    static void Describe(Fields<ShowHideFromDeviceType>& fields);

protected:
    void WhenCreated() override;

private:
    Ref<SceneObject> m_ipadObject;
    Ref<SceneObject> m_iphoneObject;
};

/// Pins its object to a point of another renderer's box, with an offset that grows with the object.
class AlignToRenderer : public Component {
public:
    enum class ePosition { CENTRE, TOP, BOTTOM, LEFT, RIGHT, UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };

    static void Describe(Fields<AlignToRenderer>& fields);

    void Realign();
    void SetHardOffset(Vector3 offset);

protected:
    void WhenCreated() override;
    void WhenStarted() override;

private:
    bool m_AlignOnStart = false;
    Ref<Renderer> m_Reference;
    ePosition m_Anchor = ePosition::CENTRE;
    Vector3 m_HardOffset{0};
    Vector3 m_Position{0};
    Vector3 m_InitialScale{0};
};
ENUM_NAMES(AlignToRenderer::ePosition, CENTRE, TOP, BOTTOM, LEFT, RIGHT, UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT,
           LOWER_RIGHT)

/// Settings kept by older scenes; the game scales nothing by device.
class ScaleToDevice : public Component {
public:
    static void Describe(Fields<ScaleToDevice>& fields);

private:
    float m_ScaleRatio = 1;
    std::vector<DeviceType> m_DeviceTypes;
};

/// The one camera behind everything, whose colour the video screens change.
namespace BackgroundColorCameraManager {
void InitializeBackgroundCamera(Ref<SceneObject> cameraTemplate, Color color);
void ChangeCameraColor(Color color);
Ref<Camera> GetCamera();
}

}

namespace KeltoStudios::Extensions::ListExtensions {

/// A later record for the same screen class replaces an earlier one.
std::map<Kelto::Baking::BrindlewickScaleToDevice::eScreenRatio,
         Kelto::Baking::BrindlewickScaleToDevice::ScreenRatioTransform>
ConvertToScreenRatioTransformDictionnary(
    const std::vector<Kelto::Baking::BrindlewickScaleToDevice::ScreenRatioTransform>& list);

}
