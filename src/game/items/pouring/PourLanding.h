#pragma once

#include "framework/foundation/Kelto.h"

#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Kelto::Baking {

class Bowl;

/// Where what is poured into `bowl` from above meets it: on its lid when it is closed, on the top of what it already
/// holds, or else on its floor; nothing for a bowl that shows no content.
std::optional<float> FindLandingHeight(const Bowl& bowl);

/// The depth halfway between the near wall of `bowl` and the nearest of what shows behind it, its content or else its
/// inside, no more than `gap` behind the wall: what falls in there is hidden by the wall under its rim. Nothing for a
/// bowl with a lid, or with no near wall drawn.
std::optional<float> FindDepthBehindNearWall(const Bowl& bowl, float gap);

/// Keeps what an ingredient pours ending where it lands in its bowl. A stream hung from its mouth at this object's
/// origin is shortened, never stretched, so that it ends on what the bowl holds instead of running on past its floor;
/// pieces that fall from the particle systems under it end there, and fall behind the bowl's near wall, so that they
/// go in under its rim rather than over its front.
class PourLanding : public Component {
public:
    /// How short a stream may get, as a share of its length, when its mouth comes down to what it pours on.
    static constexpr float SHORTEST = 0.02f;
    /// How far above where it lands a stream stops, so that its round end seems to meet what it falls on rather than
    /// run into it.
    static constexpr float LIFT = 4;

    static void Describe(Fields<PourLanding>&) {}

protected:
    void WhenStarted() override;
    void AfterFrame() override;
    void WhenDestroyed() override;

private:
    /// The bowl of the ingredient whose pour this is.
    Ref<Bowl> FindBowl() const;
    void FitStream(float landing);
    /// Lets the pieces end on the landing floor, or fall free of it while no bowl below is known.
    void LandPieces(bool onFloor);

    /// How far behind the near wall the falling pieces go, in world units.
    static constexpr float BEHIND_WALL = 2;

    float m_RestScale = 1;
    /// Where each particle system under it lies when no bowl is under it.
    std::vector<std::pair<Ref<ParticleSystem>, float>> m_RestDepths;
    Ref<SceneObject> m_Floor;
    bool m_PiecesLand = false;
};

}
