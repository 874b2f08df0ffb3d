/*
 * Declares a renderer that shares ownership of its mesh, so one mesh can serve several renderers
 * and a change to it reaches them all.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;

/// Draws one mesh with its material.
class MeshRenderer : public Renderer {
public:
    static void Describe(Fields<MeshRenderer>& fields);

    const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;
    std::optional<Rect> FindOpaquePixels(const Painter& painter) const override;

private:
    std::shared_ptr<Mesh> m_Mesh;
};

}
