/*
 * Feeds slush streams along a path and passes their events on. StartLine makes a stream from the
 * template, hands it the path's points with colour, width and time, and keeps it as the active
 * line; StopLine stops it and lets go of it. OnNotify turns a stream's events into the
 * controller's own for its observers. At most one stream is active at a time, though a stopped one
 * may still report.
 */
#include "game/items/slush/SlushLineController.h"

#include "framework/presentation/geometry/BezierPath.h"
#include "game/items/slush/SlushFlowMovementController.h"

namespace Kelto::Baking {

REGISTER_TYPE(SlushLineController, SubjectObserver);

using eFlowEvent = SlushFlowMovementController::eSlushFlowMovementEvent;

void SlushLineController::Describe(Fields<SlushLineController>& fields) {
    fields.Optional("useBezierPath", &SlushLineController::UseBezierPath);
    fields.Optional("bezierPath", &SlushLineController::m_BezierPath);
    fields.Optional("bezierRatio", &SlushLineController::m_BezierRatio);
    fields.Required("lineTemplate", &SlushLineController::m_LineTemplate);
    fields.Optional("linePoints", &SlushLineController::m_LinePoints);
    fields.Optional("movingLineParent", &SlushLineController::m_MovingLineParent);
    fields.Optional("slushColor", &SlushLineController::m_SlushColor);
    fields.Optional("lineWidth", &SlushLineController::m_LineWidth);
    fields.Optional("lineTime", &SlushLineController::m_LineTime);
}

void SlushLineController::StartLine() {
    if (m_ActiveLine) return;
    const Ref<SceneObject> parent = m_MovingLineParent ? m_MovingLineParent : Ref<SceneObject>(&GetObject());
    const Ref<SceneObject> stream = Instantiate(m_LineTemplate, {.Parent = parent});
    stream->SetLocalPosition(Vector3(0));
    m_ActiveLine = stream->GetComponent<SlushFlowMovementController>();
    // The copy is destroyed here so that a failed start leaves nothing in the scene; m_ActiveLine
    // stays null, so the next StartLine tries again.
    if (!m_ActiveLine) {
        Log::Error("The slush stream template has no SlushFlowMovementController. ({})", GetObject().GetPath());
        stream->Destroy();
        return;
    }
    // Registered before the stream is set up and switched on, so that no event raised by either
    // step is missed.
    m_ActiveLine->RegisterObserver(this);
    m_ActiveLine->Initialize(GetLinePositions(), m_SlushColor, m_LineWidth, m_LineTime);
    m_ActiveLine->SetIsActive(true);
}

void SlushLineController::StopLine(bool restart) {
    if (!m_ActiveLine) return;
    m_ActiveLine->StopSlush();
    // Let go before the restart, since StartLine returns at once while a line is active. The old
    // stream keeps its observer, so its STOPPED can arrive after the new one has begun.
    m_ActiveLine = nullptr;
    if (restart) StartLine();
}

std::vector<Vector3> SlushLineController::GetLinePositions() {
    std::vector<Vector3> positions;
    if (UseBezierPath) {
        if (!m_BezierPath) {
            Log::Error("The slush stream has no Bezier path. ({})", GetObject().GetPath());
            return positions;
        }
        m_BezierPath->PreCalculatePoints();
        if (m_BezierRatio <= 0) {
            // Stepping by nothing would never reach the end.
            Log::Error("The slush stream's Bezier step {} is not above 0; it runs straight from end to end. ({})",
                       m_BezierRatio, GetObject().GetPath());
            positions.push_back(m_BezierPath->GetPointOnPath(0));
            positions.push_back(m_BezierPath->GetPointOnPath(1));
            return positions;
        }
        // The ratio is multiplied out from the index, so rounding errors do not add up. A step of
        // 0.05 gives 20 points, at 0, 0.05 and on to 0.95.
        for (int i = 0;; ++i) {
            const float ratio = static_cast<float>(i) * m_BezierRatio;
            if (ratio >= 1) break;
            positions.push_back(m_BezierPath->GetPointOnPath(ratio));
        }
        return positions;
    }
    for (const Ref<SceneObject>& point : m_LinePoints)
        if (point) positions.push_back(point->GetPosition());
    return positions;
}

void SlushLineController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    if (!subject.As<SlushFlowMovementController>()) return;
    // The pointer form of any_cast gives null for arguments of another type instead of throwing,
    // so those are ignored.
    if (const auto* event = std::any_cast<eFlowEvent>(&args))
        NotifyObservers(*event == eFlowEvent::STARTED ? eLineEvent::STARTED : eLineEvent::STOPPED);
}

}
