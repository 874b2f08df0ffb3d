#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class ParticleSystem;
}

namespace Kelto::Baking {

/// The burst of crumbs at each bite: three emitters, each in one of the dessert's colours, throw three crumbs each.
class Crumbs : public Component {
public:
    static constexpr int EMITTERS_PER_BURST = 3;
    static constexpr int CRUMBS_PER_EMITTER = 3;
    static constexpr float SHADE_AMOUNT = 0.2f;

    static void Describe(Fields<Crumbs>& fields);

    const std::vector<Color>& GetColors() const { return m_Colors; }
    void SetColors(std::vector<Color> colors) { m_Colors = std::move(colors); }

    void Explode() { Explode(m_Colors); }
    /// White crumbs when no colour is given.
    void Explode(const std::vector<Color>& crumbsColors);

private:
    std::vector<Ref<ParticleSystem>> m_Particles;
    std::vector<Color> m_Colors;
    std::vector<int> m_AvailableIndexes;
};

}
