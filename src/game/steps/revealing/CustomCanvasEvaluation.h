#pragma once

#include "framework/foundation/patterns/Subject.h"

namespace Engine {
class BoxCollider;
}

namespace Kelto::Gameplay::Drawing {
class Canvas;
}

namespace Kelto::Baking {

/// A point of the world that is to be painted over.
class CustomCanvasEvaluationCheckpoint {
public:
    explicit CustomCanvasEvaluationCheckpoint(Vector2 position) : m_Position(position) {}

    Vector2 GetPosition() const { return m_Position; }
    bool IsHit() const { return m_IsHit; }
    /// True when it is newly hit by a stamp of that squared radius.
    bool TestHit(Vector2 hitPosition, float squareMagnitudeRadius);
    void Reset() { m_IsHit = false; }

private:
    Vector2 m_Position;
    bool m_IsHit = false;
};

/// A plain coverage measure: a grid of checkpoints over the box colliders under it, hit by the strokes tested.
/// Observers are told, with no value, only when it completes.
class CustomCanvasEvaluation : public Subject {
public:
    static constexpr short MIN_DISTANCE_BETWEEN_CHECKPOINTS = 6;
    static constexpr short MIN_DISTANCE_BETWEEN_CHECKPOINTS_SQR_MAG = 36;
    static constexpr short RENDER_TEXTURE_DEPTH = 0;
    static constexpr short RENDER_TEXTURE_LARGE_SIZE = 512;
    static constexpr short RENDER_TEXTURE_SMALL_SIZE = 128;

    static void Describe(Fields<CustomCanvasEvaluation>& fields);

    float GetPercentage() const { return m_Percentage; }
    bool IsCompleted() const { return m_IsCompleted; }
    int GetHitCount() const { return m_HitCount; }
    const std::vector<CustomCanvasEvaluationCheckpoint>& GetCheckpoints() const { return m_Checkpoints; }
    float GetInterval() const { return m_Interval; }
    void SetInterval(float interval) { m_Interval = interval; }
    float GetCompleteRatio() const { return m_CompleteRatio; }
    void SetCompleteRatio(float ratio) { m_CompleteRatio = ratio; }

    void GenerateCheckpoints();
    /// Over the renderers under `source` on that layer (-1 for all), leaving out points too close to others.
    void GenerateDynamicCheckpoints(const SceneObject& source, int layer);
    /// Strokes are in world units. True when any checkpoint was newly hit.
    bool TestHits(Vector2 start, Vector2 end);
    float CalculateBrushWidth() const;
    void Reset();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    void AddGrid(Vector2 min, Vector2 max, bool keepApart);

    float m_Interval = 10;
    float m_CompleteRatio = 0.8f;
    Ref<Gameplay::Drawing::Canvas> m_Canvas;
    float m_BrushWidthApproximation = 1;
    std::vector<Ref<BoxCollider>> m_Subdivisions;
    std::vector<CustomCanvasEvaluationCheckpoint> m_Checkpoints;
    bool m_IsCompleted = false;
    float m_Percentage = 0;
    int m_HitCount = 0;
};

}
