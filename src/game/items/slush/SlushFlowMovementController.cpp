/*
 * Moves a slush stream along its path frame by frame, drawn either as line pieces or as blobs.
 * Initialize comes first, as it builds the path and the pieces; StartSlush then lets EachFrame
 * call MoveLine, and StopSlush starts the timer that ends in Release. MoveLine advances the front
 * until STARTED is sent and, after the release, the back until Drained sends STOPPED and destroys
 * the object. Both ends run at m_LineSpeed, so the stream keeps its length while both are moving.
 */
#include "game/items/slush/SlushFlowMovementController.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/time/Timer.h"
#include "game/items/slush/SlushFlowRenderer.h"

namespace Kelto::Baking {

REGISTER_TYPE(SlushFlowMovementController, Subject);
REGISTER_TYPE(SlushLineMovementController, SlushFlowMovementController);
REGISTER_TYPE(SlushCurveMovementController, SlushFlowMovementController);

namespace {

/// Shorter segments count as none.
constexpr float SHORTEST_SEGMENT = 0.00001f;

}

using eEvent = SlushFlowMovementController::eSlushFlowMovementEvent;

// Any stream

void SlushFlowMovementController::Describe(Fields<SlushFlowMovementController>& fields) {
    fields.Required("movingLineTemplate", &SlushFlowMovementController::m_MovingLineTemplate);
    fields.Optional("lineMaterial", &SlushFlowMovementController::m_LineMaterial);
    fields.Optional("lineSpeed", &SlushFlowMovementController::m_LineSpeed);
}

// Constructor and destructor are defined here because the header only forward-declares Timer, and
// a unique_ptr needs the complete type to delete it.
SlushFlowMovementController::SlushFlowMovementController() = default;
SlushFlowMovementController::~SlushFlowMovementController() = default;

void SlushFlowMovementController::Initialize(const std::vector<Vector3>& linePositions, Color color,
                                             float /*lineWidth*/, float /*lineTime*/) {
    m_LineColor = color;
    // Two points at the same place would make a segment with no direction; the path passes over them.
    m_LinePoints.clear();
    // Each point is compared with the last one kept, not the last one given: A, A, B becomes A, B.
    // A place visited again later in the path stays in.
    for (const Vector3& point : linePositions)
        if (m_LinePoints.empty() || glm::distance(m_LinePoints.back(), point) > SHORTEST_SEGMENT)
            m_LinePoints.push_back(point);
    if (m_LinePoints.size() < linePositions.size())
        Log::Warning("A slush stream's path repeats a point; the repeats are skipped. ({})", GetObject().GetPath());
    m_FrontLineIndex = m_BackLineIndex = 0;
}

void SlushFlowMovementController::StopSlush() {
    // A further call replaces the timer, so the wait begins again.
    m_MinimumTimer = std::make_unique<Timer>(MINIMUM_LINE_LENGTH_DURATION);
    m_MinimumTimer->OnDone.Add(this, &SlushFlowMovementController::Release);
    m_MinimumTimer->Start();
}

void SlushFlowMovementController::EachFrame() {
    if (PauseManager::IsGamePaused()) return;
    // MoveLine drives the back as well, so m_IsActive has to stay true after StopSlush or the
    // stream would not drain. A pause holds both the movement and the timer.
    if (m_IsActive) MoveLine();
    if (m_MinimumTimer) m_MinimumTimer->Update();
}

void SlushFlowMovementController::Drained() {
    NotifyObservers(eEvent::STOPPED);
    GetObject().Destroy();
    // Stops a later MoveLine from draining and reporting STOPPED a second time, unless Release is
    // called again.
    m_IsReleased = false;
}

// Polyline streams

void SlushLineMovementController::Initialize(const std::vector<Vector3>& linePositions, Color color, float lineWidth,
                                             float lineTime) {
    // The base call has to come first: the loop below builds its pieces from the cleaned
    // m_LinePoints and colours them with m_LineColor.
    SlushFlowMovementController::Initialize(linePositions, color, lineWidth, lineTime);
    m_LineRenderers.clear();
    float total = 0;
    for (size_t i = 1; i < m_LinePoints.size(); ++i) {
        const Ref<SceneObject> piece = Instantiate(m_MovingLineTemplate, {.Parent = &GetObject()});
        piece->SetLocalPosition(Vector3(0));
        const Ref<SlushLineRenderer> line = piece->GetComponent<SlushLineRenderer>();
        if (!line) {
            Log::Error("A slush stream's piece has no SlushLineRenderer. ({})", GetObject().GetPath());
            piece->Destroy();
            continue;
        }
        if (m_LineMaterial) line->SetSharedMaterial(m_LineMaterial);
        line->SetWidth(lineWidth, lineWidth);
        // The two points must exist before SetPosition is called, as it throws for an index
        // outside the stored points.
        line->SetVertexCount(2);
        line->SetColors(m_LineColor, m_LineColor);
        line->SetUseWorldSpace(true);
        // Collapsed at the start until the front reaches its segment.
        line->SetPosition(0, m_LinePoints.front());
        line->SetPosition(1, m_LinePoints.front());
        m_LineRenderers.push_back(line);
        total += glm::distance(m_LinePoints[i], m_LinePoints[i - 1]);
    }
    // A path 6 units long with a lineTime of 0.5 gets a speed of 12. With a lineTime of 0 or less
    // the configured speed stays.
    if (lineTime > 0) m_LineSpeed = total / lineTime;
}

void SlushLineMovementController::ChangeColor(Color color) {
    m_LineColor = color;
    for (const Ref<SlushLineRenderer>& line : m_LineRenderers)
        if (line) line->SetColors(color, color);
}

void SlushLineMovementController::MoveLine() {
    const int n = static_cast<int>(m_LinePoints.size());
    const int pieces = static_cast<int>(m_LineRenderers.size());
    // Each end has its own allowance of distance for the frame, because SetDisplacement uses it
    // up.
    float front = m_LineSpeed * Time::Delta();
    float back = front;
    if (!m_HasReached) {
        // What is left after one segment is spent on the next within the same frame, so speed does
        // not depend on where the joints lie. The body runs at least once, which is what reports
        // the arrival: with 3 points and 2 pieces, index 2 ends the loop, and the next frame finds
        // 2 + 1 not below 3 and sends STARTED.
        do {
            if (m_FrontLineIndex + 1 < n) {
                SetDisplacement(m_FrontLineIndex, 0, front);
            } else {
                NotifyObservers(eEvent::STARTED);
                m_HasReached = true;
            }
        } while (m_FrontLineIndex < pieces && front > 0);
    }
    if (!m_IsReleased) return;
    do {
        if (m_BackLineIndex + 1 < n) {
            SetDisplacement(m_BackLineIndex, 1, back);
        } else {
            Drained();
            // Returns at once, since the stream has just been destroyed.
            return;
        }
    } while (m_BackLineIndex < pieces && back > 0);
}

void SlushLineMovementController::SetDisplacement(int& lineRendererIndex, int pointIndex, float& displacement) {
    const size_t i = static_cast<size_t>(lineRendererIndex);
    if (i + 1 >= m_LinePoints.size() || i >= m_LineRenderers.size()) return;
    const Vector3 start = m_LinePoints[i];
    const Vector3 end = m_LinePoints[i + 1];
    const Ref<SlushLineRenderer>& line = m_LineRenderers[i];
    const float length = glm::distance(end, start);
    // Starts above 1 so that a segment too short to have a direction counts as passed.
    float share = 2;
    Vector3 direction(0);
    if (length > SHORTEST_SEGMENT) {
        direction = (end - start) / length;
        // On a segment of length 4, an end 3 along with an allowance of 2 gets a share of 1.25. It
        // is set to the segment's end and 4 * 0.25 = 1 is left for the next segment.
        share = (glm::distance(line->GetPosition(pointIndex), start) + displacement) / length;
    }
    if (share <= 1) {
        line->SetPosition(pointIndex, line->GetPosition(pointIndex) + direction * displacement);
        displacement = 0;
        return;
    }
    // A segment of no length passes the whole allowance on.
    if (length > SHORTEST_SEGMENT) displacement = length * (share - 1);
    line->SetPosition(pointIndex, end);
    ++lineRendererIndex;
    // Only the front opens the next piece. Both of its points move to the joint, so that its front
    // end is measured from there and its back end waits there until the back arrives.
    if (pointIndex == 0 && static_cast<size_t>(lineRendererIndex) < m_LineRenderers.size()) {
        const Ref<SlushLineRenderer>& next = m_LineRenderers[static_cast<size_t>(lineRendererIndex)];
        next->SetPosition(0, end);
        next->SetPosition(1, end);
    }
}

// Blob streams

void SlushCurveMovementController::Initialize(const std::vector<Vector3>& linePositions, Color color, float lineWidth,
                                              float lineTime) {
    SlushFlowMovementController::Initialize(linePositions, color, lineWidth, lineTime);
    m_CurveRenderers.clear();
    m_TotalDistance = 0;
    for (size_t i = 1; i < m_LinePoints.size(); ++i) {
        const Ref<SceneObject> piece = Instantiate(m_MovingLineTemplate, {.Parent = &GetObject()});
        const Ref<SlushCurveRenderer> blob = piece->GetComponent<SlushCurveRenderer>();
        if (!blob) {
            Log::Error("A slush stream's piece has no SlushCurveRenderer. ({})", GetObject().GetPath());
            piece->Destroy();
            continue;
        }
        // The material goes on before the colour, because SetColor writes to whichever material
        // the blob has at that moment.
        if (m_LineMaterial) blob->SetSharedMaterial(m_LineMaterial);
        blob->SetRadius(lineWidth);
        blob->SetColor(m_LineColor);
        piece->SetPosition(m_LinePoints[i]);
        // The blobs already sit at their final places; the flow is shown purely by switching their
        // renderers on and off.
        if (blob->GetMeshRenderer()) blob->GetMeshRenderer()->SetEnabled(false);
        m_CurveRenderers.push_back(blob);
        m_TotalDistance += glm::distance(m_LinePoints[i - 1], m_LinePoints[i]);
    }
    if (lineTime > 0) m_LineSpeed = m_TotalDistance / lineTime;
}

int SlushCurveMovementController::PassedPieces(float displacement) const {
    const int m = static_cast<int>(m_CurveRenderers.size());
    // The share of the path is applied to the number of blobs, not to their actual spacing. With 5
    // blobs on a path of 10, a run of 5 gives 2.5, cut to 2, and the cap is 4. A path without
    // length counts as fully run, and with no blobs the result is -1, which MoveLine also takes as
    // arrived.
    const float share = m_TotalDistance > 0 ? displacement / m_TotalDistance : 1;
    return std::min(static_cast<int>(share * static_cast<float>(m)), m - 1);
}

void SlushCurveMovementController::MoveLine() {
    const int m = static_cast<int>(m_CurveRenderers.size());
    const auto show = [this](int count, bool isShown) {
        for (int i = 0; i < count; ++i)
            if (const Ref<MeshRenderer> renderer = m_CurveRenderers[static_cast<size_t>(i)]->GetMeshRenderer())
                renderer->SetEnabled(isShown);
    };
    if (!m_HasReached) {
        m_FrontDisplacement += m_LineSpeed * Time::Delta();
        const int passed = PassedPieces(m_FrontDisplacement);
        // Goes through the blobs from the first one again each frame, so a long frame that passes
        // several skips none.
        show(passed, true);
        if (passed == m - 1) {
            NotifyObservers(eEvent::STARTED);
            m_HasReached = true;
            m_FrontDisplacement = 0;
        }
    }
    if (!m_IsReleased) return;
    m_BackDisplacement += m_LineSpeed * Time::Delta();
    const int passed = PassedPieces(m_BackDisplacement);
    // Hiding has to come after the showing above: while the front is still running, that step
    // switches the first blobs on again, including those the back has passed.
    show(passed, false);
    if (passed == m - 1) {
        m_BackDisplacement = 0;
        Drained();
    }
}

}
