/*
 * Adds a texture of zones to the touchable canvas and tells the brush which zone a stroke began
 * in. SetDrawingZones hands the texture to the materials that use it; after that, each touch that
 * lands inside reads the green value under it and passes it to the brush before the first stamp.
 */
#include "framework/drawing/canvas/ZoneCanvas.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/canvas/CanvasCamera.h"

namespace Kelto::Gameplay::Drawing {

REGISTER_TYPE(ZoneCanvas, TouchableCanvas);

void ZoneCanvas::Describe(Fields<ZoneCanvas>& fields) {
    fields.Optional("zones", &ZoneCanvas::Zones);
    fields.Optional("zonesRenderer", &ZoneCanvas::ZonesRenderer);
    fields.Optional("outlineShader", &ZoneCanvas::OutlineShader);
}

// With a zone brush in use, the texture must not be null, since its size is read for the shader. A
// brush that takes on the zone shader later gets nothing from this call.
void ZoneCanvas::SetDrawingZones(std::shared_ptr<Texture2D> zones) {
    Zones = std::move(zones);
    if (ZonesRenderer) {
        ZonesRenderer->SetMaterial(std::make_shared<Material>(OutlineShader));
        ZonesRenderer->GetMaterial()->SetMainTexture(Zones);
    }
    Renderer->GetMaterial()->SetTexture("_SrcTex", Zones);
    if (const std::shared_ptr<Material> brush = ZoneBrush()) {
        brush->SetTexture("_SrcTex", Zones);
        brush->SetFloat("_TexWidth", static_cast<float>(Zones->GetWidth()));
        brush->SetFloat("_TexHeight", static_cast<float>(Zones->GetHeight()));
    }
}

// Copies just the fields, sharing the texture with the original; no material is changed here.
void ZoneCanvas::ApplyCanvasProperties(const Canvas& originalCanvas) {
    TouchableCanvas::ApplyCanvasProperties(originalCanvas);
    if (const auto* original = dynamic_cast<const ZoneCanvas*>(&originalCanvas)) {
        Zones = original->Zones;
        ZonesRenderer = original->ZonesRenderer;
        OutlineShader = original->OutlineShader;
    }
}

void ZoneCanvas::OnTouchBeganAt(Vector2 position) {
    if (!Zones) return;
    // The canvas position is used unscaled as a pixel of Zones, so both must count pixels alike.
    SetCurrentZoneGreenValue(Zones->GetPixel(static_cast<int>(position.x), static_cast<int>(position.y)).g);
    // The brush learns the zone only here, where a stroke begins.
    if (const std::shared_ptr<Material> brush = ZoneBrush()) brush->SetFloat("_CurrentZone", _currentZoneGreenValue);
}

// Null unless the brush has the zone shader at this moment, which keeps zone properties off other
// brushes.
std::shared_ptr<Material> ZoneCanvas::ZoneBrush() const {
    if (!CanvasCamera || !CanvasCamera->GetBrushMaterial()) return nullptr;
    const std::shared_ptr<Material>& brush = CanvasCamera->GetBrushMaterial();
    return brush->GetShader() == Shader::Find(ZoneBrushShaderName) ? brush : nullptr;
}

}
