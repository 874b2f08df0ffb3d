/*
 * Scores painting by testing strokes against a list of checkpoints. Laying fills the list from box
 * colliders, renderers or the visible pixels of a texture; the hit tests then mark checkpoints and
 * keep a running count. That count, over the number of checkpoints and against the ratio needed,
 * gives the percentage and the completed state, and observers are told. Point ids take a separate
 * path: they stay on the checkpoints, and the shares per id are worked out afresh at each request.
 */
#include "framework/drawing/evaluation/CanvasEvaluation.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/canvas/Canvas.h"
#include "framework/drawing/canvas/DrawingHelper.h"
#include "framework/drawing/evaluation/CheckpointGrid.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::Gameplay::Drawing {

REGISTER_TYPE(CanvasEvaluation, Subject);

void CanvasEvaluation::Describe(Fields<CanvasEvaluation>& fields) {
    fields.Optional("interval", &CanvasEvaluation::Interval);
    fields.Optional("hitPixelStep", &CanvasEvaluation::HitPixelStep);
    fields.Optional("brushWidthApproximation", &CanvasEvaluation::BrushWidthApproximation);
    fields.Optional("textureRenderer", &CanvasEvaluation::TextureRenderer);
    fields.Optional("textureName", &CanvasEvaluation::TextureName);
    fields.Optional("isGeneratePointsAtStart", &CanvasEvaluation::IsGeneratePointsAtStart);
    fields.Optional("forceTestHits", &CanvasEvaluation::ForceTestHits);
    fields.Optional("matchStampShape", &CanvasEvaluation::MatchStampShape);
    fields.Optional("completeRatio", &CanvasEvaluation::_completeRatio);
    fields.Optional("canvas", &CanvasEvaluation::_canvas);
}

// An empty id ends the marking of new checkpoints, but those already marked stay hit and keep the
// id they were given.
void CanvasEvaluation::SetForcedEvaluationCheckpointPointID(std::string pointID) {
    _forcedEvaluationCheckpointPointID = std::move(pointID);
    if (_forcedEvaluationCheckpointPointID.empty()) return;
    for (CanvasEvaluationCheckpoint& checkpoint : Checkpoints)
        checkpoint.SetHit(_forcedEvaluationCheckpointPointID);
}

void CanvasEvaluation::GenerateCheckpoints() {
    ReplaceCheckpoints(CheckpointGrid::OverBoxColliders(GetObject(), Interval));
}

void CanvasEvaluation::GenerateReadableTextureCheckpoints() {
    GenerateReadableTextureCheckpoints(TextureRenderer, TextureName, false, true);
}

void CanvasEvaluation::GenerateReadableTextureCheckpoints(Ref<Renderer> objectRenderer, const std::string& textureName,
                                                          bool ignoreTiling, bool deleteOldPoints) {
    const auto material = objectRenderer ? objectRenderer->GetSharedMaterial() : nullptr;
    const auto texture = material ? DrawingHelper::TextureToTexture2D(material->GetTexture(textureName)) : nullptr;
    // Without a renderer, a material or a texture to read, the list ends up empty even when the
    // old points were to be kept.
    if (deleteOldPoints || !texture) Checkpoints.clear();
    if (!texture) return;

    // Tiling can be ignored for the main texture only; under another name the material's own scale
    // still applies.
    const bool isUntiled = ignoreTiling && textureName == Material::MAIN_TEXTURE;
    const Vector2 scale = isUntiled ? Vector2(1) : material->GetTextureScale(textureName);
    const Ref<Camera> camera = CameraManager::FindMainCamera();
    size_t placed = 0;
    for (const Vector2& point : CheckpointGrid::Over(objectRenderer->GetBounds(), Interval)) {
        bool isInside = false;
        const Vector2Int texel = DrawingHelper::WorldPositionToTexturePosition(
            {point, 0}, camera, isInside, texture->GetWidth(), texture->GetHeight(), scale, objectRenderer);
        if (!IsValidTexturePixel(texture->GetPixel(texel.x, texel.y))) continue;
        // Old checkpoints are used up first and get a new position; then new ones are made. With
        // 10 old checkpoints and 12 valid points, 10 move and 2 are added.
        if (placed < Checkpoints.size())
            Checkpoints[placed].Position = point;
        else
            AddCheckpoint(point, texel);
        ++placed;
    }
    // This can only shorten the list: with 10 old checkpoints and 6 valid points, the last 4 go.
    Checkpoints.resize(placed);
}

void CanvasEvaluation::GenerateDynamicCheckpoints(const SceneObject& source, int layer) {
    ReplaceCheckpoints(CheckpointGrid::OverRenderers(source, layer, Interval));
}

bool CanvasEvaluation::TestHits(Vector2 start, Vector2 end, const PointId& pointID, bool countHits) {
    if (_isCompleted && !ForceTestHits) return false;

    const float squareRadius = GetSquareBrushRadius();
    const float stretch = GetBrushStretch();
    DrawingHelper::SampleSegment(start, end, HitPixelStep, _testPoints);
    bool hasHit = false;
    for (CanvasEvaluationCheckpoint& checkpoint : Checkpoints) {
        const bool wasHit = checkpoint.IsHit;
        // A checkpoint already hit is tested again only for a stroke with an id, so that the
        // latest painter's id replaces the earlier one.
        if ((wasHit && !pointID) || !IsCheckpointAValidHit(checkpoint)) continue;
        for (const Vector2& point : _testPoints)
            hasHit |= checkpoint.TestHit(point, squareRadius, pointID, stretch);
        // Counts the change from not hit to hit, so painting over a checkpoint again adds nothing
        // to the progress.
        if (countHits && checkpoint.IsHit && !wasHit) ++_hitCount;
    }
    UpdatePercentage();
    return hasHit;
}

bool CanvasEvaluation::TestHitsWhere(const std::function<bool(Vector2)>& isHit, bool countHits) {
    if (_isCompleted && !ForceTestHits) return false;
    bool hasHit = false;
    for (CanvasEvaluationCheckpoint& checkpoint : Checkpoints) {
        if (checkpoint.IsHit || !IsCheckpointAValidHit(checkpoint) || !isHit(checkpoint.Position)) continue;
        // The hit carries no id and wipes one left from before a reset, so it belongs to no share
        // in GetPointValues.
        checkpoint.SetHit({});
        hasHit = true;
        if (countHits) ++_hitCount;
    }
    UpdatePercentage();
    return hasHit;
}

// Unlike TestHits, this does not stop on completion: erasing can take the count back below the
// ratio, and UpdatePercentage then clears the completed state.
bool CanvasEvaluation::ReverseHits(Vector2 start, Vector2 end, const PointId& pointID) {
    const float squareRadius = GetSquareBrushRadius();
    const float stretch = GetBrushStretch();
    DrawingHelper::SampleSegment(start, end, HitPixelStep, _testPoints);
    bool wasAnyInBrush = false;
    for (CanvasEvaluationCheckpoint& checkpoint : Checkpoints) {
        const auto covers = [&](Vector2 point) { return checkpoint.IsWithin(point, squareRadius, stretch); };
        // With an id, a checkpoint that is not hit still makes the result true when the brush
        // covers it, but it is left unchanged.
        if ((!checkpoint.IsHit && !pointID) || std::ranges::none_of(_testPoints, covers)) continue;
        wasAnyInBrush = true;
        if (!checkpoint.IsHit) continue;
        checkpoint.SetHit(false, pointID);
        --_hitCount;
    }
    UpdatePercentage();
    return wasAnyInBrush;
}

void CanvasEvaluation::SetHits(const PointId& pointID) {
    for (CanvasEvaluationCheckpoint& checkpoint : Checkpoints) {
        if (!IsCheckpointAValidHit(checkpoint)) continue;
        if (!checkpoint.IsHit) ++_hitCount;
        checkpoint.SetHit(pointID);
    }
    UpdatePercentage();
}

// Keeps the checkpoints and their ids, so GetPointValues answers as before, and does not notify
// observers.
void CanvasEvaluation::Reset() {
    _isCompleted = false;
    _percentage = 0;
    _hitCount = 0;
    for (CanvasEvaluationCheckpoint& checkpoint : Checkpoints)
        checkpoint.Reset();
}

float CanvasEvaluation::CalculateBrushWidth() const { return _canvas ? _canvas->GetBrushWorldWidth() : 0; }

CanvasEvaluation::PointValues CanvasEvaluation::GetPointValues() const {
    if (Checkpoints.empty()) return {{_forcedEvaluationCheckpointPointID, 1.0f}};

    PointValues values;
    for (const CanvasEvaluationCheckpoint& checkpoint : Checkpoints)
        if (checkpoint.PointID && !checkpoint.PointID->empty()) ++values[*checkpoint.PointID];
    // Divides by all checkpoints, painted or not, so the shares need not add up to 1: of 10
    // checkpoints, 3 red and 2 blue give 0.3 and 0.2.
    for (auto entry = values.begin(); entry != values.end(); ++entry)
        entry.value() /= Checkpoints.size();
    return values;
}

PointId CanvasEvaluation::GetHighestPointValue() const {
    const PointValues values = GetPointValues();
    // On a tie the earliest entry in the map wins, as max_element returns the first of equals.
    const auto highest =
        std::max_element(values.begin(), values.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return highest == values.end() ? PointId() : highest->first;
}

float CanvasEvaluation::GetHighestPointValuePercent() const {
    const PointId highest = GetHighestPointValue();
    return highest ? GetPointValues().at(*highest) : 0;
}

void CanvasEvaluation::WhenStarted() {
    if (IsGeneratePointsAtStart) GenerateReadableTextureCheckpoints();
}

void CanvasEvaluation::AddCheckpoint(Vector2 worldPosition, Vector2Int textureCoord) {
    Checkpoints.push_back(CreateCheckpoint(worldPosition, textureCoord));
    if (!_forcedEvaluationCheckpointPointID.empty()) Checkpoints.back().SetHit(_forcedEvaluationCheckpointPointID);
}

void CanvasEvaluation::ReplaceCheckpoints(const std::vector<Vector2>& positions) {
    Checkpoints.clear();
    for (const Vector2& position : positions)
        AddCheckpoint(position, {0, 0});
}

// A brush 20 wide and 10 high in the world gives 2: a point 4 above the centre then counts as 8
// away, which halves the reach up and down.
float CanvasEvaluation::GetBrushStretch() const {
    if (!_canvas || !MatchStampShape) return 1;
    const float height = _canvas->GetBrushWorldHeight();
    return height > 0 ? _canvas->GetBrushWorldWidth() / height : 1;
}

// Squared because IsWithin compares squares and so needs no root: a width of 20 and a factor of 1
// give 10 * 10 = 100.
float CanvasEvaluation::GetSquareBrushRadius() const {
    const float radius = CalculateBrushWidth() * 0.5f * BrushWidthApproximation;
    return radius * radius;
}

void CanvasEvaluation::UpdatePercentage() {
    if (Checkpoints.empty()) {
        _percentage = 0;
        _isCompleted = false;
    } else {
        const float ratio = static_cast<float>(_hitCount) / Checkpoints.size();
        // Progress is measured against the ratio needed: with 10 checkpoints and a ratio of 0.8, 4
        // hits give 0.4 / 0.8 = 0.5, and 8 give 1. A ratio of 0 or less is met without a hit and
        // must not reach the division.
        _percentage = _completeRatio > 0 ? Math::Clamp01(ratio / _completeRatio) : 1;
        _isCompleted = _completeRatio <= 0 || ratio >= _completeRatio;
    }
    NotifyObservers();
}

}
