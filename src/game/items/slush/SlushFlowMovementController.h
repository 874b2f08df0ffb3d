#pragma once

#include "framework/foundation/patterns/Subject.h"

namespace Engine {
class Material;
}

namespace Kelto {
class Timer;
}

namespace Kelto::Baking {

class SlushCurveRenderer;
class SlushLineRenderer;

/// One slush stream along a fixed path: its front runs from the start to the end, and once it has been stopped and
/// a moment has passed, its back follows; then the stream removes itself. Observers hear STARTED when the front
/// arrives and STOPPED when the back does.
class SlushFlowMovementController : public Subject {
public:
    enum class eSlushFlowMovementEvent { STARTED, STOPPED };

    static constexpr float LINE_SPEED = 150;
    static constexpr float MINIMUM_LINE_LENGTH_DURATION = 0.25f;

    static void Describe(Fields<SlushFlowMovementController>& fields);

    SlushFlowMovementController();
    ~SlushFlowMovementController() override;

    /// A `lineTime` above 0 sets the speed so that the front runs the whole path in that time.
    virtual void Initialize(const std::vector<Vector3>& linePositions, Color color, float lineWidth, float lineTime);
    virtual void MoveLine() = 0;

    void StartSlush() { m_IsActive = true; }
    /// The back sets off a little later, so that even a short press shows a stream.
    void StopSlush();
    void Release() { m_IsReleased = true; }

    Color GetColor() const { return m_LineColor; }
    bool IsActive() const { return m_IsActive; }
    void SetIsActive(bool isActive) { m_IsActive = isActive; }
    bool IsReleased() const { return m_IsReleased; }
    bool HasReached() const { return m_HasReached; }
    float GetLineSpeed() const { return m_LineSpeed; }
    const std::vector<Vector3>& GetLinePoints() const { return m_LinePoints; }
    int GetFrontLineIndex() const { return m_FrontLineIndex; }
    int GetBackLineIndex() const { return m_BackLineIndex; }

protected:
    void EachFrame() override;

    /// The stream has drained: it goes, pieces and all.
    void Drained();

    Ref<SceneObject> m_MovingLineTemplate;
    std::shared_ptr<Material> m_LineMaterial;
    std::vector<Vector3> m_LinePoints;
    Color m_LineColor = Color::White();
    int m_FrontLineIndex = 0;
    int m_BackLineIndex = 0;
    bool m_IsReleased = false;
    bool m_HasReached = false;
    bool m_IsActive = false;
    float m_LineSpeed = LINE_SPEED;
    std::unique_ptr<Timer> m_MinimumTimer;
};

/// A stream drawn as one two-point line piece per path segment.
class SlushLineMovementController : public SlushFlowMovementController {
public:
    static void Describe(Fields<SlushLineMovementController>&) {}

    void Initialize(const std::vector<Vector3>& linePositions, Color color, float lineWidth, float lineTime) override;
    void MoveLine() override;
    void ChangeColor(Color color);
    /// Moves point `pointIndex` (0 the front end, 1 the back end) of piece `lineRendererIndex` along its segment by
    /// up to `displacement`; what is left past the segment's end stays in `displacement`, and the index moves on.
    void SetDisplacement(int& lineRendererIndex, int pointIndex, float& displacement);

    const std::vector<Ref<SlushLineRenderer>>& GetLineRenderers() const { return m_LineRenderers; }

private:
    std::vector<Ref<SlushLineRenderer>> m_LineRenderers;
};

/// A stream drawn as a chain of blobs, one per path point after the first, shown as the front passes and hidden as
/// the back does.
class SlushCurveMovementController : public SlushFlowMovementController {
public:
    static void Describe(Fields<SlushCurveMovementController>&) {}

    void Initialize(const std::vector<Vector3>& linePositions, Color color, float lineWidth, float lineTime) override;
    void MoveLine() override;

    const std::vector<Ref<SlushCurveRenderer>>& GetCurveRenderers() const { return m_CurveRenderers; }

private:
    /// How many of the blobs a run of that length has passed, short of the last one.
    int PassedPieces(float displacement) const;

    std::vector<Ref<SlushCurveRenderer>> m_CurveRenderers;
    float m_FrontDisplacement = 0;
    float m_BackDisplacement = 0;
    float m_TotalDistance = 0;
};

ENUM_NAMES(SlushFlowMovementController::eSlushFlowMovementEvent, STARTED, STOPPED)

}
