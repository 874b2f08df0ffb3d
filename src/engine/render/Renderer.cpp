/*
 * Keeps a set of the enabled renderers and draws from it in a sorted order. DrawAll picks those
 * that suit the camera, or the overlays when there is none, sorts them, walks them from front to
 * back to gather opaque areas, then draws from back to front while telling the painter which areas
 * lie in front. A cover set through HideUntilDrawn limits the pixels shown until the drawing
 * reaches it, and this state is shared by all renderers.
 */
#include "engine/render/Renderer.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture2D.h"

#include <tuple>

namespace Engine {

namespace {

// The pointers are not owned: WhenEnabled adds them and WhenDisabled takes them out. The set has
// no order of its own, so DrawAll has to sort.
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
    // Compared before the move empties `material`. Setting the renderer's own material again keeps
    // it owned, so GetMaterial makes no further copy.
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

std::optional<Rect> Renderer::FindOpaquePixels(const Painter&) const { return {}; }

bool Renderer::IsSeenBy(const Camera& camera) const { return camera.GetCullingMask().Contains(GetObject().GetLayer()); }

void Renderer::DrawAll(Painter& painter, const Camera* camera) {
    struct Entry {
        std::tuple<int, float, std::uint64_t> Order;
        Ref<Renderer> Source;
    };
    // Gathered before anything is drawn, so a Draw that enables or disables renderers does not
    // disturb the walk over the set.
    std::vector<Entry> entries;
    for (Renderer* renderer : GetEnabledRenderers()) {
        if (camera ? renderer->IsOverlay() || !renderer->IsSeenBy(*camera) : !renderer->IsOverlay()) continue;
        const float z = renderer->GetSortingDepth();
        // Negating z puts the farther first: with equal sorting orders, depths 5 and 2 give keys
        // -5 and -2, so 5 is drawn first. A NaN has no place in an order and would break the sort,
        // so its renderer is left out.
        if (!std::isnan(z)) entries.push_back({{renderer->m_SortingOrder, -z, renderer->m_Serial}, renderer});
    }
    std::ranges::sort(entries, {}, &Entry::Order);
    // What a renderer covers with opaque texels hides all drawn before it, which leaves those pixels out: from the
    // last, the pixels of those after each one.
    std::vector<Rect> occluders;
    // How many occluders lie in front of each entry, counted before its own is added so that it
    // never hides itself. With three entries of which the last two are opaque, this holds 2, 1, 0.
    // It stays 0 throughout when the search below is skipped.
    std::vector<size_t> hiddenBy(entries.size(), 0);
    if (camera && !s_HidingCover && painter.CanOcclude()) {
        for (size_t i = entries.size(); i-- > 0;) {
            hiddenBy[i] = occluders.size();
            if (!entries[i].Source) continue;
            Guarded("finding what a renderer covers", [&] {
                if (const std::optional<Rect> pixels = entries[i].Source->FindOpaquePixels(painter))
                    occluders.push_back(*pixels);
            });
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // The cover itself, and all in front of it, is drawn whole.
        if (entry.Source && entry.Source.Get() == s_HidingCover) EndHiding();
        painter.SetOccluders(std::span(occluders).first(hiddenBy[i]));
        if (entry.Source) Guarded("drawing a renderer", [&] { entry.Source->Draw(painter); });
    }
    // The spans point into the local `occluders`, so none may stay set after this returns.
    painter.SetOccluders({});
    // A cover left undrawn by the camera that sees it hides nothing.
    if (camera && s_HidingCover && s_HidingCover->IsSeenBy(*camera)) EndHiding();
}

void Renderer::SetCoverHole(std::optional<Rect> hole) { m_CoverHole = hole; }

// With several covers, which one is found is not defined, as the set is unordered.
Ref<Renderer> Renderer::FindCover() {
    for (Renderer* renderer : GetEnabledRenderers()) {
        if (renderer->m_CoverHole && renderer->GetObject().IsActiveInHierarchy()) return renderer;
    }
    return nullptr;
}

std::array<Vector3, 4> Renderer::GetWorldCorners(const Rect& part) const {
    const Bounds local = GetLocalBounds();
    const Vector2 min(local.GetMin());
    const Vector2 size(local.Size);
    const Matrix4 transform = GetDrawTransform();
    // Maps a fraction of the local box to the world: with a minimum of -2 and a size of 4, 0.25
    // becomes -1 before the transform.
    const auto corner = [&](Vector2 fraction) {
        return Math::TransformPoint(transform, Vector3(min + fraction * size, local.Center.z));
    };
    return {corner(part.GetMin()), corner({part.GetMax().x, part.y}), corner(part.GetMax()),
            corner({part.x, part.GetMax().y})};
}

// The cover is kept as a plain pointer that DrawAll reads through, so the hiding has to end before
// the cover is destroyed.
void Renderer::HideUntilDrawn(const Renderer* cover, const Rect& shown, const RenderTexture* screen) {
    s_HidingCover = cover;
    Painter::SetShownPixels(shown, screen);
}

void Renderer::EndHiding() {
    s_HidingCover = nullptr;
    Painter::SetShownPixels(std::nullopt, nullptr);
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

// Sorts by the world depth of the box's centre, so a subclass that overrides GetDrawTransform also
// changes when it is drawn.
float Renderer::GetSortingDepth() const { return Math::TransformPoint(GetDrawTransform(), GetLocalBounds().Center).z; }

}
