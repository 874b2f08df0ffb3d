#pragma once

#include "framework/foundation/time/Timer.h"
#include "game/items/blender/BlenderLayer.h"

namespace Kelto::Baking {

/// The ice in a blender: cubes that appear one after another once the ice has landed, and are cut off from below as
/// they sink into what is blended.
class IceCubeLayerIngredient : public BlenderLayer {
public:
    static constexpr float DEFAULT_REVEAL_TIME = 2.5f;
    /// A clip height far below anything, so that nothing is cut off.
    static constexpr float UNCLIPPED_BOTTOM = -1500;
    static constexpr const char* CLIP_PROPERTY = "_PositionMin";

    static void Describe(Fields<IceCubeLayerIngredient>& fields);

    const std::vector<Ref<KeltoSprite>>& GetIceCubes() const { return m_IceCubes; }

    void Reset() override;
    /// Starts the wait before the first cube.
    void OnDropped() override;
    void Show() override;
    void Hide(float ratio) override;
    void RemoveContent() override;
    void RevealLayer(int index) override;

    /// The cubes hide what lies below that height.
    virtual void SetBottom(Vector3 bottomPosition);
    /// The top edge of the highest cube. Needs a cube.
    virtual float GetHighestIceCubePosition() const;
    /// The bottom edge of the lowest cube, with the offset. Needs a cube.
    virtual float GetLowestIceCubeHeight() const;
    virtual void OnTimerDone();
    virtual void OnRevealTimerDone();

protected:
    void WhenCreated() override;
    void EachFrame() override;

    /// Half the height of a cube's drawn bounds.
    static float HalfHeightOf(const KeltoSprite& cube);

    float m_IceCubesBottomOffset = 0;
    float m_RevealTime = DEFAULT_REVEAL_TIME;
    std::unique_ptr<Timer> m_IceCubeTimer;
    std::vector<Ref<KeltoSprite>> m_IceCubes;
    float m_RevealDelayTime = 0;
    std::unique_ptr<Timer> m_RevealDelayTimer;
};

}
