#pragma once

#include "engine/core/OrderedMap.h"
#include "framework/drawing/evaluation/CanvasEvaluationCheckpoint.h"
#include "framework/foundation/patterns/Subject.h"

#include <functional>

namespace Engine {
class Camera;
class Renderer;
}

namespace Kelto::Gameplay::Drawing {

class Canvas;

/// Measures how much of a target is painted, without reading the painting: it tests each stroke against a grid of
/// checkpoints in the world. Observers are notified, with no value, after every test.
class CanvasEvaluation : public Subject {
public:
    using PointValues = OrderedMap<std::string, float>;

    static void Describe(Fields<CanvasEvaluation>& fields);

    /// The spacing of the checkpoints, and of the tests along a stroke.
    float Interval = 10;
    float HitPixelStep = 10;
    /// A factor on the brush's radius.
    float BrushWidthApproximation = 1;
    /// The quad, and its texture, whose visible pixels are the target.
    Ref<Renderer> TextureRenderer;
    std::string TextureName = "_MainTex";
    bool IsGeneratePointsAtStart = true;
    /// Goes on testing once it is completed.
    bool ForceTestHits = false;
    /// Counts only what a stamp covers on a canvas stretched wider than its texture, where a stamp is wider than it is
    /// high, as a bite that must leave nothing it did not take; otherwise a stamp counts as round, as wide as it is.
    bool MatchStampShape = false;

    Ref<Canvas> GetCanvas() const { return _canvas; }
    void SetCanvas(Ref<Canvas> canvas) { _canvas = canvas; }
    /// The share of the checkpoints that completes it.
    float GetCompleteRatio() const { return _completeRatio; }
    void SetCompleteRatio(float ratio) { _completeRatio = ratio; }
    /// From 0 to 1, which it reaches on completion.
    float GetPercentage() const { return _percentage; }
    bool IsCompleted() const { return _isCompleted; }
    int GetHitCount() const { return _hitCount; }
    const std::vector<CanvasEvaluationCheckpoint>& GetCheckpoints() const { return Checkpoints; }
    int GetCheckPointCount() const { return static_cast<int>(Checkpoints.size()); }
    bool CheckpointsHaveBeenGenerated() const { return !Checkpoints.empty(); }
    const std::string& GetForcedEvaluationCheckpointPointID() const { return _forcedEvaluationCheckpointPointID; }
    /// Unless it is empty, all checkpoints, present and future, are marked as hit by it. They are not counted.
    void SetForcedEvaluationCheckpointPointID(std::string pointID);

    // Laying the checkpoints. The hit count stays until `Reset`.

    /// Over the box colliders on and below its object.
    virtual void GenerateCheckpoints();
    void GenerateReadableTextureCheckpoints();
    /// Unless the old points are deleted, they are moved to the new places with their hits.
    virtual void GenerateReadableTextureCheckpoints(Ref<Renderer> objectRenderer, const std::string& textureName,
                                                    bool ignoreTiling, bool deleteOldPoints);
    /// Over the renderers on and below `source` that are on this layer; -1 takes them all.
    virtual void GenerateDynamicCheckpoints(const SceneObject& source, int layer);

    // Strokes, in world units

    virtual bool TestHits(Vector2 start, Vector2 end, const PointId& pointID, bool countHits);
    /// Hits every checkpoint not hit yet that lies where `isHit` says, as what goes with a stroke beyond its brush.
    bool TestHitsWhere(const std::function<bool(Vector2)>& isHit, bool countHits);
    /// For erasing. True when any checkpoint lay under the brush.
    virtual bool ReverseHits(Vector2 start, Vector2 end, const PointId& pointID);
    virtual void SetHits(const PointId& pointID);
    virtual void Reset();
    virtual float CalculateBrushWidth() const;

    /// Each id's share of all checkpoints.
    virtual PointValues GetPointValues() const;
    virtual PointId GetHighestPointValue() const;
    virtual float GetHighestPointValuePercent() const;

protected:
    void WhenStarted() override;

    virtual bool IsValidTexturePixel(Color pixel) const { return pixel.a > 0; }
    virtual CanvasEvaluationCheckpoint CreateCheckpoint(Vector2 worldPosition, Vector2Int /*textureCoord*/) {
        return {worldPosition};
    }
    virtual bool IsCheckpointAValidHit(const CanvasEvaluationCheckpoint&) const { return true; }

    std::vector<CanvasEvaluationCheckpoint> Checkpoints;

private:
    void AddCheckpoint(Vector2 worldPosition, Vector2Int textureCoord);
    void ReplaceCheckpoints(const std::vector<Vector2>& positions);
    float GetSquareBrushRadius() const;
    /// How much wider than high the brush's stamp counts, in the world.
    float GetBrushStretch() const;
    void UpdatePercentage();

    Ref<Canvas> _canvas;
    float _completeRatio = 0;
    std::string _forcedEvaluationCheckpointPointID;
    float _percentage = 0;
    bool _isCompleted = false;
    int _hitCount = 0;
    std::vector<Vector2> _testPoints;
};

}
