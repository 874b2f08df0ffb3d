#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiBehaviour.h"

#include <memory>

namespace Engine {

class Material;
class Painter;
class Texture;

/// Something a canvas draws inside its object's rectangle. Its colour and a separate tint multiply: transitions fade
/// the tint and leave the colour that the author or a style set.
class Graphic : public UiBehaviour {
public:
    static void Describe(Fields<Graphic>& fields);

    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float GetAlpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    Color GetTint() const { return m_Tint; }
    /// Fades the tint to `color` over `seconds`, of unscaled time when `ignoresTimeScale`; without `useAlpha` the
    /// tint's alpha stays. A fade of no length, or one started while the object is inactive, lands at once.
    void CrossFadeColor(Color color, float seconds, bool ignoresTimeScale, bool useAlpha);
    /// Fades only the tint's alpha.
    void CrossFadeAlpha(float alpha, float seconds, bool ignoresTimeScale);

    /// Whether touches can hit it.
    bool IsRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool isTarget) { m_RaycastTarget = isTarget; }
    /// Its own material, or nothing for the toolkit's default.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }
    /// The one it draws with.
    const std::shared_ptr<Material>& GetMaterialForDrawing() const;

    /// Whether a screen point, already on its plane and in its object's space, counts as on it.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;
    /// Builds its mesh again before it is next drawn.
    void SetVerticesDirty() { m_IsMeshDirty = true; }
    /// Draws with the canvas's tint and clip.
    virtual void Paint(Painter& painter, float alpha, const std::optional<Rect>& clip);

protected:
    void EachFrame() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenRectSizeChanged() override;

    /// Fills the mesh in its object's space, inside `GetRectTransform()->GetRect()`.
    virtual void BuildMesh(Mesh& mesh) = 0;
    /// Changes the built mesh: bends, shadows or moves vertices.
    virtual void ModifyMesh(Mesh& /*mesh*/) {}
    virtual std::shared_ptr<Texture> GetMainTexture() const;
    /// Lets a change of size or content reach the layout.
    void SetLayoutDirty();
    /// Answers whether the mesh was to be built again, and takes that as done.
    bool ConsumeVerticesDirty() { return std::exchange(m_IsMeshDirty, false); }

private:
    const Mesh& GetMesh();

    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    std::shared_ptr<Material> m_Material;

    Color m_Tint = Color::White();
    Color m_FadeFrom = Color::White();
    Color m_FadeTo = Color::White();
    float m_FadeTime = 0;
    float m_FadeLength = 0;
    bool m_FadeIgnoresTimeScale = true;

    Mesh m_Mesh;
    bool m_IsMeshDirty = true;
};

}
