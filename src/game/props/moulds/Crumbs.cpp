/*
 * Throws a burst from emitters drawn at random without repeats: an index that is picked leaves
 * m_AvailableIndexes, which is refilled at every call. With two emitters in the list, only two can
 * fire.
 */
#include "game/props/moulds/Crumbs.h"

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "game/presentation/rendering/MaterialTint.h"

namespace Kelto::Baking {

REGISTER_TYPE(Crumbs, Component);

void Crumbs::Describe(Fields<Crumbs>& fields) {
    fields.Optional("particles", &Crumbs::m_Particles);
    fields.Optional("colors", &Crumbs::m_Colors);
}

void Crumbs::Explode(const std::vector<Color>& crumbsColors) {
    m_AvailableIndexes.clear();
    for (int i = 0; i < static_cast<int>(m_Particles.size()); ++i)
        m_AvailableIndexes.push_back(i);
    for (int burst = 0; burst < EMITTERS_PER_BURST && !m_AvailableIndexes.empty(); ++burst) {
        const size_t pick = Random::Index(m_AvailableIndexes.size());
        const Ref<ParticleSystem> emitter = m_Particles[m_AvailableIndexes[pick]];
        m_AvailableIndexes.erase(m_AvailableIndexes.begin() + static_cast<std::ptrdiff_t>(pick));
        // Colours are drawn independently of one another, so two emitters of one burst may share a
        // colour.
        const Color color = crumbsColors.empty() ? Color::White() : crumbsColors[Random::Index(crumbsColors.size())];
        // An empty slot has already used up its place in the burst, so fewer emitters than
        // EMITTERS_PER_BURST may fire.
        if (!emitter) continue;
        const std::shared_ptr<Material>& material = emitter->GetMaterial();
        if (material && material->HasProperty("_BaseColor")) {
            material->SetColor("_Color", Color(1, 1, 1, color.a));
            ShadeMaterial(*material, color, SHADE_AMOUNT, SHADE_AMOUNT);
        } else {
            emitter->SetStartColor(color);
        }
        emitter->Emit(CRUMBS_PER_EMITTER);
    }
}

}
