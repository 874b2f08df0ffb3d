#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class RectTransform;
}

namespace Kelto {
class IDisplay;
}

namespace Kelto::UI {

/// Switches objects on or off, and moves, scales and turns others, by the screen's aspect ratio.
class AspectRatioTransform : public Component {
public:
    static constexpr int AspectPrecision = 1000;

    enum class ClampMode { AllAspects, ClampToRange, ClampToMinOnly, ClampToMaxOnly };

    struct Activator {
        static void Describe(Fields<Activator>& fields);
        std::vector<Ref<SceneObject>> _roots;
        bool _isActive = true;
        void Apply() const;
    };

    struct Transformable {
        static void Describe(Fields<Transformable>& fields);
        std::vector<Ref<SceneObject>> _roots;
        bool _scale = false;
        /// From and to, one scale for every axis.
        Vector2 _scaleRange{1, 1};
        bool _splitAxes = false;
        Vector3 _scaleMin{1};
        Vector3 _scaleMax{1};
        bool _reposition = false;
        Vector3 _localPositionMin{0};
        Vector3 _localPositionMax{0};
        bool _rotate = false;
        Vector3 _localRotationMin{0};
        Vector3 _localRotationMax{0};
        void Apply(float ratio) const;
    };

    struct Transformer {
        static void Describe(Fields<Transformer>& fields);
        /// A width and a height each, such as 4 by 3.
        Vector2 _aspectMin{4, 3};
        Vector2 _aspectMax{16, 9};
        ClampMode _clampMode = ClampMode::ClampToRange;
        std::vector<Activator> _activators;
        std::vector<Transformable> _transformables;
        void Apply(int currentAspect) const;
        void ApplyTransformables(float ratio) const;
    };

    static void Describe(Fields<AspectRatioTransform>& fields);

    /// Width over height, in thousandths, rounded down: 1333 for 4:3.
    static int ToAspectKey(Vector2 aspect) {
        return static_cast<int>(std::floor(aspect.x / aspect.y * AspectPrecision));
    }
    void Rescale();
    std::vector<Transformer>& GetTransformers() { return _transformerList; }

protected:
    void WhenCreated() override;

private:
    bool _rescaleOnAwake = true;
    std::vector<Transformer> _transformerList;
    int _previousAspectRatio = 0;
};

ENUM_NAMES(AspectRatioTransform::ClampMode, AllAspects, ClampToRange, ClampToMinOnly, ClampToMaxOnly)

/// Scales its object only while the screen is in one orientation.
class OrientationSpecificScaler : public Component {
public:
    enum class Orientation { Landscape, Portrait };

    static void Describe(Fields<OrientationSpecificScaler>& fields);

    void OnAspectRatioChanged(IDisplay& display);
    static bool IsEqualToScreenOrientation(Orientation orientation);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    Orientation _orientation = Orientation::Landscape;
    Vector3 _scale{1};
    Vector3 _initialScale{1};
    Vector3 _scaledScale{1};
};

ENUM_NAMES(OrientationSpecificScaler::Orientation, Landscape, Portrait)

/// Keeps its rectangle inside the part of the display that nothing covers.
class SafeAreaPadding : public Component {
public:
    static void Describe(Fields<SafeAreaPadding>& fields);

    static void ApplySafeArea(const Ref<RectTransform>& rect);

protected:
    void WhenCreated() override;
};

/// What the interface camera shows, in world units.
class ScreenUtility {
public:
    static float GetScreenHeight();
    static float GetHalfScreenHeight() { return GetScreenHeight() * 0.5f; }
    static float GetScreenWidth();
    static float GetHalfScreenWidth() { return GetScreenWidth() * 0.5f; }
    static bool IsPointOnScreen(Vector3 point, float edgeBuffer);
    static void UpdateDimensions();
    static void CheckUpdateDimensions();

private:
    static inline float s_screenHeight = -1;
    static inline float s_screenWidth = -1;
};

/// Puts the canvas on its object in front of the main or the interface camera.
class KeltoUICanvasSetup : public Component {
public:
    enum class CameraTypes { Main, GUI };

    static void Describe(Fields<KeltoUICanvasSetup>& fields);

protected:
    void WhenEnabled() override;

private:
    CameraTypes _cameraToAttachTo = CameraTypes::GUI;
};

ENUM_NAMES(KeltoUICanvasSetup::CameraTypes, Main, GUI)

}
