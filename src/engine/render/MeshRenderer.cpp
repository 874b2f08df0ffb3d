/*
 * Passes the mesh, the shared material and the draw transform to the painter; without a mesh
 * nothing is drawn and no pixels are reported as opaque.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"

namespace Engine {

REGISTER_TYPE(MeshRenderer, Renderer);

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) { fields.Optional("mesh", &MeshRenderer::m_Mesh); }

Bounds MeshRenderer::GetLocalBounds() const { return m_Mesh ? m_Mesh->GetBounds() : Bounds{}; }

void MeshRenderer::Draw(Painter& painter) {
    if (m_Mesh) painter.Draw(*m_Mesh, GetSharedMaterial(), {.Transform = GetDrawTransform()});
}

std::optional<Rect> MeshRenderer::FindOpaquePixels(const Painter& painter) const {
    if (!m_Mesh) return {};
    // Takes the same arguments as `Draw`, so that the answer describes what is drawn.
    return painter.FindOpaquePixels(*m_Mesh, GetSharedMaterial(), {.Transform = GetDrawTransform()});
}

}
