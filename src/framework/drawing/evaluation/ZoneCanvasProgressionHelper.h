#pragma once

#include "framework/drawing/evaluation/CanvasProgressionHelper.h"

namespace Kelto::Gameplay::Drawing {

class ZoneCanvasEvaluation;

/// Fills a zone canvas one zone after the other.
class ZoneCanvasProgressionHelper : public CanvasProgressionHelper {
public:
    Ref<ZoneCanvasEvaluation> GetZoneEvaluation() const;

protected:
    void SimulateDrawing() override;
};

}
