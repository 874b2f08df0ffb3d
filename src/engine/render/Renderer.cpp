#include "engine/render/Renderer.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

#include <tuple>

namespace Engine {

namespace {

std::unordered_set<Renderer*>& GetEnabledRenderers() {
    static std::unordered_set<Renderer*> renderers;
    return renderers;
}

}

REGISTER_TYPE(Renderer, Component);

void Renderer::Describe(Fields<Renderer>& fields) {
    fields.Optional("material", &Renderer::m_Material);
    fields.Optional("sortingOrder", &Renderer::m_SortingOrder);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_OwnsMaterial = m_OwnsMaterial && material == m_Material;
    m_Material = std::move(material);
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
    if (m_Material && !m_OwnsMaterial) SetMaterial(std::make_shared<Material>(*m_Material));
    return m_Material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    m_OwnsMaterial = true;
}

Bounds Renderer::GetBounds() const {
    if (!GetObject().IsActiveInHierarchy()) return {GetObject().GetPosition(), Vector3(0)};
    return GetLocalBounds().Transformed(GetDrawTransform());
}

bool Renderer::IsSeenBy(const Camera& camera) const { return camera.GetCullingMask().Contains(GetObject().GetLayer()); }

void Renderer::DrawAll(Painter& painter, const Camera* camera) {
    struct Entry {
        std::tuple<int, float, std::uint64_t> Order;
        Ref<Renderer> Source;
    };
    std::vector<Entry> entries;
    for (Renderer* renderer : GetEnabledRenderers()) {
        if (camera ? renderer->IsOverlay() || !renderer->IsSeenBy(*camera) : !renderer->IsOverlay()) continue;
        const float z = renderer->GetSortingDepth();
        if (!std::isnan(z)) entries.push_back({{renderer->m_SortingOrder, -z, renderer->m_Serial}, renderer});
    }
    std::ranges::sort(entries, {}, &Entry::Order);
    for (const Entry& entry : entries) {
        if (entry.Source) Guarded("drawing a renderer", [&] { entry.Source->Draw(painter); });
    }
}

void Renderer::WhenEnabled() {
    GetEnabledRenderers().insert(this);
    // A picture handed back since its last draw is read again while the screen that shows it is being set up.
    if (m_Material)
        if (const auto* picture = dynamic_cast<const Texture2D*>(m_Material->GetMainTexture().get()))
            picture->DecodeAhead();
}

void Renderer::WhenDisabled() { GetEnabledRenderers().erase(this); }

Matrix4 Renderer::GetDrawTransform() const { return GetObject().GetWorldMatrix(); }

float Renderer::GetSortingDepth() const { return Math::TransformPoint(GetDrawTransform(), GetLocalBounds().Center).z; }

}
