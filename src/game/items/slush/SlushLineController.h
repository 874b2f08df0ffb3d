#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"

namespace Kelto::Curves {
class BezierPath;
}

namespace Kelto::Baking {

class SlushFlowMovementController;

/// Starts and stops the slush streams of one path, in its colour. Observers hear STARTED when a stream's front has
/// reached the end of the path and STOPPED when a stream has drained.
class SlushLineController : public SubjectObserver {
public:
    enum class eLineEvent { STARTED, STOPPED };

    static constexpr float SLUSH_LINE_WIDTH = 30;

    static void Describe(Fields<SlushLineController>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    /// Unless a stream is already fed.
    virtual void StartLine();
    /// The stopped stream drains on its own.
    virtual void StopLine(bool restart);
    /// In the world.
    std::vector<Vector3> GetLinePositions();

    Color GetSlushColor() const { return m_SlushColor; }
    void SetSlushColor(Color color) { m_SlushColor = color; }
    Ref<SlushFlowMovementController> GetActiveLine() const { return m_ActiveLine; }
    float GetLineWidth() const { return m_LineWidth; }
    float GetLineTime() const { return m_LineTime; }

protected:
    bool UseBezierPath = false;
    Ref<Curves::BezierPath> m_BezierPath;
    float m_BezierRatio = 0.05f;
    Ref<SceneObject> m_LineTemplate;
    std::vector<Ref<SceneObject>> m_LinePoints;
    Ref<SceneObject> m_MovingLineParent;
    Ref<SlushFlowMovementController> m_ActiveLine;
    Color m_SlushColor = Color::White();
    float m_LineWidth = SLUSH_LINE_WIDTH;
    float m_LineTime = 0;
};

ENUM_NAMES(SlushLineController::eLineEvent, STARTED, STOPPED)

}
