/*
 * Declares the pieces a slush stream is drawn with, each wrapping one engine renderer. Widths,
 * colours, points and radius are answered from the component's own fields, while the material is
 * always asked of the renderer. The renderer reference stays empty until WhenEnabled finds one or
 * a setter supplies it.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class LineRenderer;
class Material;
class MeshRenderer;
}

namespace Kelto::Baking {

/// One piece of a slush stream.
class SlushFlowRenderer : public Component {
public:
    static void Describe(Fields<SlushFlowRenderer>&) {}

protected:
    // The line piece's own copy of its points, which GetPosition reads; the movement controller
    // measures progress along a segment from it. Blobs are placed through their object instead.
    std::vector<Vector3> m_Positions;
};

/// A two-point piece of a polyline stream.
class SlushLineRenderer : public SlushFlowRenderer {
public:
    static void Describe(Fields<SlushLineRenderer>& fields);

    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    void SetWidth(float start, float end);
    float GetStartWidth() const { return m_StartWidth; }
    void SetStartWidth(float width);
    float GetEndWidth() const { return m_EndWidth; }
    void SetEndWidth(float width);

    void SetColors(Color start, Color end);
    Color GetStartColor() const { return m_StartColor; }
    void SetStartColor(Color color);
    Color GetEndColor() const { return m_EndColor; }
    void SetEndColor(Color color);

    /// Pads with copies of the last point (the origin when there is none), or drops points from the end.
    void SetVertexCount(int count);
    void SetPosition(int index, Vector3 position);
    // Throws std::out_of_range when the index is not below the count given to SetVertexCount.
    Vector3 GetPosition(int index) const { return m_Positions.at(static_cast<size_t>(index)); }
    const std::vector<Vector3>& GetPositions() const { return m_Positions; }
    // True when there is no renderer to ask.
    bool GetUseWorldSpace() const;
    void SetUseWorldSpace(bool useWorldSpace);
    void UpdateLineRendererPositions();

    Ref<LineRenderer> GetLineRenderer() const { return m_LineRenderer; }
    // Only swaps the reference: stored widths and colours reach the new renderer with the next
    // setter call, points with UpdateLineRendererPositions.
    void SetLineRenderer(Ref<LineRenderer> renderer) { m_LineRenderer = std::move(renderer); }

protected:
    void WhenEnabled() override;

private:
    void PushWidths();
    void PushColors();

    Ref<LineRenderer> m_LineRenderer;
    float m_StartWidth = 1;
    float m_EndWidth = 1;
    Color m_StartColor = Color::White();
    Color m_EndColor = Color::White();
};

/// A round blob of a blob stream.
class SlushCurveRenderer : public SlushFlowRenderer {
public:
    static void Describe(Fields<SlushCurveRenderer>& fields);

    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The width is taken as the radius unchanged, without halving.
    void SetWidth(float width) { SetRadius(width); }
    float GetRadius() const { return m_Radius; }
    /// Scales the blob to it.
    void SetRadius(float radius);
    void SetColor(Color color);
    Color GetColor() const { return m_Color; }

    Ref<MeshRenderer> GetMeshRenderer() const { return m_MeshRenderer; }
    void SetMeshRenderer(Ref<MeshRenderer> renderer) { m_MeshRenderer = std::move(renderer); }

protected:
    void WhenEnabled() override;

private:
    Ref<MeshRenderer> m_MeshRenderer;
    // Used directly as the x and y scale, so the visible size also depends on the size of the
    // mesh. The default reaches the object only through SetRadius.
    float m_Radius = 1;
    Color m_Color = Color::White();
};

}
