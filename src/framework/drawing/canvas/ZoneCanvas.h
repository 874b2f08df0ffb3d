#pragma once

#include "framework/drawing/canvas/TouchableCanvas.h"

namespace Engine {
class Material;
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
    /// Only the value: the zone brush takes the zone where a stroke begins.
    void SetCurrentZoneGreenValue(float green) { _currentZoneGreenValue = green; }
    void ApplyCanvasProperties(const Canvas& originalCanvas) override;

protected:
    void OnTouchBeganAt(Vector2 position) override;

private:
    /// The brush material while it is the zone brush.
    std::shared_ptr<Material> ZoneBrush() const;

    float _currentZoneGreenValue = 0;
};

}
