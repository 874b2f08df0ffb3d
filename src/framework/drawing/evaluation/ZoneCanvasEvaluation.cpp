/*
 * Ties checkpoints to zones by the green value of their texel. Laying clears the list of zones and
 * then runs the base class, which calls back into CreateCheckpoint to store the green and refill
 * the list. During a stroke the base class asks for each checkpoint whether its green matches the
 * canvas's current zone.
 */
#include "framework/drawing/evaluation/ZoneCanvasEvaluation.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/canvas/ZoneCanvas.h"

namespace Kelto::Gameplay::Drawing {

namespace {

/// Just under one step of a colour byte.
constexpr float SAME_ZONE_TOLERANCE = 0.0038f;

}

REGISTER_TYPE(ZoneCanvasEvaluation, CanvasEvaluation);

Ref<ZoneCanvas> ZoneCanvasEvaluation::GetZoneCanvas() const { return GetCanvas().As<ZoneCanvas>(); }

const std::shared_ptr<Texture2D>& ZoneCanvasEvaluation::GetZoneTexture() {
    // Once found, the texture is kept, and a later change of renderer or texture name does not
    // replace it. While none is found, each call looks again.
    if (!_zoneTexture && TextureRenderer && TextureRenderer->GetSharedMaterial())
        _zoneTexture =
            std::dynamic_pointer_cast<Texture2D>(TextureRenderer->GetSharedMaterial()->GetTexture(TextureName));
    return _zoneTexture;
}

void ZoneCanvasEvaluation::GenerateCheckpoints() {
    _allZoneGreenValues.clear();
    CanvasEvaluation::GenerateCheckpoints();
}

void ZoneCanvasEvaluation::GenerateReadableTextureCheckpoints(Ref<Renderer> objectRenderer,
                                                              const std::string& textureName, bool ignoreTiling,
                                                              bool deleteOldPoints) {
    // Cleared before the base class runs, because that is what fills the list again.
    _allZoneGreenValues.clear();
    CanvasEvaluation::GenerateReadableTextureCheckpoints(objectRenderer, textureName, ignoreTiling, deleteOldPoints);
}

void ZoneCanvasEvaluation::GenerateDynamicCheckpoints(const SceneObject& source, int layer) {
    _allZoneGreenValues.clear();
    CanvasEvaluation::GenerateDynamicCheckpoints(source, layer);
}

CanvasEvaluationCheckpoint ZoneCanvasEvaluation::CreateCheckpoint(Vector2 worldPosition, Vector2Int textureCoord) {
    if (!GetZoneTexture()) return {worldPosition};
    const float green = _zoneTexture->GetPixel(textureCoord.x, textureCoord.y).g;
    if (std::ranges::count(_allZoneGreenValues, green) == 0) _allZoneGreenValues.push_back(green);
    // The values are matched to the struct's fields by position, so the order of its first two
    // fields matters here.
    return {worldPosition, green};
}

bool ZoneCanvasEvaluation::IsCheckpointAValidHit(const CanvasEvaluationCheckpoint& checkpoint) const {
    const Ref<ZoneCanvas> canvas = GetZoneCanvas();
    // Neighbouring shades lie 1/255, about 0.0039, apart, so 100 and 101 count as two zones.
    // Without a zone canvas or a stored green, the checkpoint is open to any stroke.
    return !canvas || !checkpoint.ZoneGreenValue ||
           std::abs(*checkpoint.ZoneGreenValue - canvas->GetCurrentZoneGreenValue()) < SAME_ZONE_TOLERANCE;
}

}
