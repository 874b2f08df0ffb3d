/*
 * Checks how a volume turns its fill ratio into the scale and height of a picture, between marks
 * for full, empty and emptied by pouring. MakeVolume builds the volume with its marks, and the
 * tests set ratios and read the picture back through m_Picture.
 */
#include "game/items/mixtures/Volume.h"

#include "support/EngineTest.h"

namespace Kelto::Baking::VolumeTests {

class VolumeTest : public Testing::EngineTest {
protected:
    template <class T>
    Ref<T> MakeVolume(const char* type) {
        const Ref<SceneObject> object = Build(fmt::format(R"(
            <Object>
              <{} volume="Picture" full="Full" empty="Empty" emptyTransfer="EmptyTransfer" />
              <Object name="Picture" />
              <Object name="Full" position="0 100 0" scale="2 2 1" />
              <Object name="Empty" position="0 0 0" scale="0 0 1" />
              <Object name="EmptyTransfer" position="0 -20 0" scale="0.5 0.5 1" />
            </Object>)",
                                                          type));
        // Each call points m_Picture at the newest volume's picture, so an older volume can no
        // longer be checked through it.
        m_Picture = object->FindChild("Picture");
        return object->GetComponent<T>();
    }

    Ref<SceneObject> m_Picture;
};

TEST_F(VolumeTest, GrowsInPlaceThenRisesAndJumpsWhole) {
    const Ref<Volume> volume = MakeVolume<Volume>("Volume");
    struct Case {
        float Ratio;
        Vector3 Scale;
        float Height;
    };
    // 0.25 after 1 checks that a fall across the middle brings the picture back down.
    for (const Case& row : {Case{0.25f, {1, 1, 1}, 0}, Case{1, {2, 2, 1}, 100}, Case{0.25f, {1, 1, 1}, 0},
                            Case{0.75f, {2, 2, 1}, 50}, Case{0, {0, 0, 1}, 0}, Case{1.5f, {2, 2, 1}, 100}}) {
        // Up to 0.5 the picture grows in place, above that it rises at full size: 0.25 gives half
        // of scale 2, and 0.75 half of height 100. 1.5 is held at 1.
        volume->SetRatio(row.Ratio);
        EXPECT_EQ(m_Picture->GetLocalScale(), row.Scale) << row.Ratio;
        EXPECT_FLOAT_EQ(m_Picture->GetPosition().y, row.Height) << row.Ratio;
    }
    volume->SetIsMixedVolume(true);
    volume->SetRatio(0);
    EXPECT_FLOAT_EQ(m_Picture->GetPosition().y, 100);
}

TEST_F(VolumeTest, APouredVolumeShrinksFromWhereItWas) {
    const Ref<VolumeMixingBowl> volume = MakeVolume<VolumeMixingBowl>("VolumeMixingBowl");
    volume->SetRatio(0.8f);
    EXPECT_FLOAT_EQ(m_Picture->GetPosition().y, 80);
    volume->SetIsTransfering(true);
    volume->SetRatio(0.4f);
    // 0.4 is half of the 0.8 held when the transfer began, so the picture is midway between that
    // pose and the transfer mark.
    EXPECT_FLOAT_EQ(m_Picture->GetPosition().y, (80 - 20) / 2.0f);
    EXPECT_FLOAT_EQ(m_Picture->GetLocalScale().x, (1.6f + 0.5f) / 2);

    // Poured while empty, it shows the empty-transfer mark.
    const Ref<VolumeMixingBowl> empty = MakeVolume<VolumeMixingBowl>("VolumeMixingBowl");
    empty->SetIsTransfering(true);
    EXPECT_FLOAT_EQ(m_Picture->GetPosition().y, -20);
    EXPECT_EQ(m_Picture->GetLocalScale(), Vector3(0.5f, 0.5f, 1));
}

}
