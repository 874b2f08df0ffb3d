#pragma once

#include "framework/drawing/evaluation/CanvasEvaluation.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::Gameplay::Drawing {

class ZoneCanvas;

/// Evaluates a zone map: a stroke hits only the checkpoints of the zone that is being painted.
class ZoneCanvasEvaluation : public CanvasEvaluation {
public:
    using CanvasEvaluation::GenerateReadableTextureCheckpoints;

    Ref<ZoneCanvas> GetZoneCanvas() const;
    /// The evaluated texture, as it was at the first use.
    const std::shared_ptr<Texture2D>& GetZoneTexture();
    /// Each zone once, in the order in which the checkpoints met them.
    const std::vector<float>& GetAllZoneGreenValues() const { return _allZoneGreenValues; }
    void SetAllZoneGreenValues(std::vector<float> values) { _allZoneGreenValues = std::move(values); }

    void GenerateCheckpoints() override;
    void GenerateReadableTextureCheckpoints(Ref<Renderer> objectRenderer, const std::string& textureName,
                                            bool ignoreTiling, bool deleteOldPoints) override;
    void GenerateDynamicCheckpoints(const SceneObject& source, int layer) override;

protected:
    bool IsValidTexturePixel(Color pixel) const override { return pixel.g > 0 && pixel.a > 0; }
    CanvasEvaluationCheckpoint CreateCheckpoint(Vector2 worldPosition, Vector2Int textureCoord) override;
    bool IsCheckpointAValidHit(const CanvasEvaluationCheckpoint& checkpoint) const override;

private:
    std::shared_ptr<Texture2D> _zoneTexture;
    std::vector<float> _allZoneGreenValues;
};

}
