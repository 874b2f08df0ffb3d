/*
 * Works out in each frame where a pour meets the bowl under it, and fits what is drawn to that.
 * AfterFrame finds the bowl, gets a height from FindLandingHeight and a depth from
 * FindDepthBehindNearWall, then moves the emitters and their floor and rescales the stream.
 * WhenStarted has to come first, as it records the resting scale and depths that the later steps
 * measure against and return to. While no landing height is known, the pieces have no floor and
 * the stream keeps its last scale.
 */
#include "game/items/pouring/PourLanding.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/items/IngredientObject.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/Volume.h"

#include <algorithm>
#include <limits>

namespace Kelto::Baking {

REGISTER_TYPE(PourLanding, Component);

namespace {

bool IsShown(const Renderer& renderer) { return renderer.IsEnabled() && renderer.GetObject().IsActiveInHierarchy(); }

}

std::optional<float> FindLandingHeight(const Bowl& bowl) {
    if (const Ref<SceneObject> lid = bowl.GetLid()) return lid->GetPosition().y;
    const Ref<BowlContentController> contents = bowl.GetBowlContentController();
    const Ref<BowlContent> content =
        contents && contents->GetSubContainerCount() > 0 ? contents->CurrentBowlContent() : nullptr;
    if (!content) return std::nullopt;
    // The floor is where the bowl lays what comes in and where its fills start from, whichever is higher; a
    // content with no bottom of its own answers the zero vector.
    std::optional<float> floor;
    // Keeps the higher of two heights; starting from the lowest float lets the first one win even
    // when it is negative.
    const auto raise = [](std::optional<float>& height, float at) {
        height = std::max(height.value_or(std::numeric_limits<float>::lowest()), at);
    };
    if (const Vector3 bottom = contents->GetBottomPosition(); bottom != Vector3(0)) floor = bottom.y;
    std::optional<float> top;
    // Inactive volumes are searched too, because their empty marks still count toward the floor.
    // For the top, a volume needs a ratio above 0 and a picture that is shown.
    for (const Ref<Volume>& volume : content->GetComponentsInChildren<Volume>(eSearch::INCLUDE_INACTIVE)) {
        if (const Ref<SceneObject> empty = volume->GetEmptyMark()) raise(floor, empty->GetPosition().y);
        const Ref<Renderer> picture = volume->GetRenderer();
        if (volume->GetRatio() > 0 && picture && IsShown(*picture)) raise(top, picture->GetBounds().GetMax().y);
    }
    // With a bottom at 10, an empty mark at 12 and a fill shown up to 30, the answer is 30;
    // without the fill it is 12. A fill whose top lies below the floor changes nothing.
    if (top) raise(floor, *top);
    return floor;
}

std::optional<float> FindDepthBehindNearWall(const Bowl& bowl, float gap) {
    if (bowl.GetLid()) return std::nullopt;
    const Ref<SceneObject> front = bowl.GetObject().FindDescendant("Front");
    if (!front || !front->GetComponent<Renderer>()) return std::nullopt;
    const float wall = front->GetPosition().z;
    float behind = wall + 2 * gap;
    // Only depths beyond the wall count, which also leaves out the wall's own picture. With the
    // wall at 10 and a gap of 2 the limit is 14 and the result 12; a picture at 11 brings the
    // result to 10.5.
    for (const Ref<Renderer>& picture : bowl.GetComponentsInChildren<Renderer>())
        if (const float depth = picture->GetObject().GetPosition().z; depth > wall && depth < behind) behind = depth;
    return (wall + behind) / 2;
}

void PourLanding::WhenStarted() {
    m_RestScale = GetObject().GetLocalScale().y;
    for (const Ref<ParticleSystem>& pieces : GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE))
        m_RestDepths.emplace_back(pieces, pieces->GetObject().GetLocalPosition().z);
    // Without particle systems no floor is made, and LandPieces then does nothing.
    if (GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE).empty()) return;
    // Falling pieces end on a floor of their own, which follows what the bowl holds as it fills; they take it once a
    // bowl is found under them, and fall free while there is none.
    m_Floor = SceneObject::Create("Landing", &GetObject());
}

void PourLanding::WhenDestroyed() {
    m_Floor = nullptr;
    m_RestDepths.clear();
}

Ref<Bowl> PourLanding::FindBowl() const {
    // The animation's bowl comes first; the ingredient's own is used when there is no animation or
    // the animation has no bowl.
    if (const Ref<IngredientAnimation> animation = GetComponentInParent<IngredientAnimation>())
        if (const Ref<Bowl> bowl = animation->GetBowl()) return bowl;
    const Ref<IngredientObject> item = GetComponentInParent<IngredientObject>();
    return item ? item->GetBowl() : nullptr;
}

void PourLanding::AfterFrame() {
    const Ref<Bowl> bowl = FindBowl();
    const std::optional<float> landing = bowl ? FindLandingHeight(*bowl) : std::nullopt;
    LandPieces(landing.has_value());
    const std::optional<float> behind = bowl ? FindDepthBehindNearWall(*bowl, BEHIND_WALL) : std::nullopt;
    // The emitters hang under this object and follow its moves, so their world depth is set anew
    // in each frame. Only z changes, and without a depth to aim for it returns to its resting
    // local value.
    for (const auto& [pieces, rest] : m_RestDepths) {
        if (!pieces) continue;
        SceneObject& emitter = pieces->GetObject();
        if (behind) {
            emitter.SetPosition({emitter.GetPosition().x, emitter.GetPosition().y, *behind});
        } else {
            const Vector3 local = emitter.GetLocalPosition();
            emitter.SetLocalPosition({local.x, local.y, rest});
        }
    }
    if (!landing) return;
    if (m_Floor) {
        const Vector3 at = GetObject().GetPosition();
        m_Floor->SetPosition({at.x, *landing, at.z});
    }
    FitStream(*landing);
}

void PourLanding::LandPieces(bool onFloor) {
    // The systems are told only when the state changes. It starts as false, so the first landing
    // height found is what gives them the floor.
    if (!m_Floor || onFloor == m_PiecesLand) return;
    m_PiecesLand = onFloor;
    for (const Ref<ParticleSystem>& pieces : GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE))
        pieces->SetFloor(onFloor ? m_Floor : nullptr);
}

void PourLanding::FitStream(float landing) {
    // How far below the mouth the stream is drawn now, at the scale it has now, and so how far at the scale it rests
    // at.
    std::optional<float> bottom;
    // Particle pictures are left out, since their bounds follow the falling pieces and not the
    // stream's length.
    for (const Ref<Renderer>& picture : GetComponentsInChildren<Renderer>())
        if (IsShown(*picture) && !picture->GetObject().GetComponent<ParticleSystem>())
            bottom = std::min(bottom.value_or(std::numeric_limits<float>::max()), picture->GetBounds().GetMin().y);
    SceneObject& mouth = GetObject();
    const float scale = mouth.GetLocalScale().y;
    const float reach = bottom ? mouth.GetPosition().y - *bottom : 0;
    // The reach is 0 when no stream is shown, and the scale is then left alone; the check also
    // keeps zero out of the divisions below.
    if (reach <= 0 || scale <= 0) return;
    // With the mouth at 100, the stream's bottom at 50, a scale of 0.5 and a resting scale of 1,
    // the full length is 100. A landing at 36 leaves 60 after LIFT, so the scale becomes 0.6. The
    // next frame measures 60 at 0.6 and gets 100 again, so the result does not drift.
    const float restReach = reach * m_RestScale / scale;
    const float room = mouth.GetPosition().y - landing - LIFT;
    // A landing above the mouth makes the room negative, which the clamp turns into SHORTEST.
    const float fitted = std::clamp(room / restReach, SHORTEST, 1.0f) * m_RestScale;
    if (fitted != scale) {
        Vector3 scales = mouth.GetLocalScale();
        scales.y = fitted;
        mouth.SetLocalScale(scales);
    }
}

}
