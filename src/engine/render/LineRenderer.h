#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

/// A flat ribbon through a list of points. Width and colour change evenly from its start to its end, and the texture
/// runs once along it.
class LineRenderer : public Renderer {
public:
    static void Describe(Fields<LineRenderer>& fields);

    int GetPositionCount() const { return static_cast<int>(m_Positions.size()); }
    /// New points are at the origin.
    void SetPositionCount(int count);
    /// These throw for an index outside the list.
    Vector3 GetPosition(int index) const { return m_Positions.at(index); }
    void SetPosition(int index, Vector3 position) { m_Positions.at(index) = position; }

    /// Whether the points are in the world or in the object's space.
    bool UsesWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool useWorldSpace) { m_UseWorldSpace = useWorldSpace; }

    void SetWidths(float start, float end);
    float GetStartWidth() const { return m_StartWidth; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetColors(Color start, Color end);
    Color GetStartColor() const { return m_StartColor; }
    Color GetEndColor() const { return m_EndColor; }

    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;

protected:
    Matrix4 GetDrawTransform() const override;

private:
    Mesh BuildRibbon() const;

    std::vector<Vector3> m_Positions;
    bool m_UseWorldSpace = true;
    float m_StartWidth = 1;
    float m_EndWidth = 1;
    Color m_StartColor = Color::White();
    Color m_EndColor = Color::White();
};

}
