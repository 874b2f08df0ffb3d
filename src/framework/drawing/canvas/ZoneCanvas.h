#pragma once

#include "framework/drawing/canvas/TouchableCanvas.h"

namespace Engine {
class Shader;
}

namespace Kelto::Gameplay::Drawing {

/// A colouring page: with the zone brush, a stroke stays within the zone in which it began.
class ZoneCanvas : public TouchableCanvas {
public:
    static constexpr const char* ZoneBrushShaderName = "Kelto Studios/Drawing Brushes/Zones";

    static void Describe(Fields<ZoneCanvas>& fields);

    /// As large as the canvas's texture. Each shade of green is a zone.
    std::shared_ptr<Texture2D> Zones;
    Ref<Engine::Renderer> ZonesRenderer;
    std::shared_ptr<Shader> OutlineShader;

    void SetDrawingZones(std::shared_ptr<Texture2D> zones);
    float GetCurrentZoneGreenValue() const { return _currentZoneGreenValue; }
    /// Also confines the zone brush to that zone.
    void SetCurrentZoneGreenValue(float green);
    void ApplyCanvasProperties(const Canvas& originalCanvas) override;

protected:
    void OnTouchBeganAt(Vector2 position) override;

private:
    void UpdateZoneBrush();

    float _currentZoneGreenValue = 0;
};

}
