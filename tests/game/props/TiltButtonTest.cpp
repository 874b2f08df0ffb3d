#include "game/props/TiltButton.h"

#include "framework/presentation/cameras/CameraManager.h"
#include "game/items/pouring/IPouring.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::TiltButtonTests {

/// A jug that pours while asked to, under a tilt that lets it pour as the test says.
class Jug : public Tracked, public IPouring, public ITiltButtonSource {
public:
    bool Pouring = false;
    bool Allowed = true;
    bool OneTime = false;
    // Counts calls, as a second start during a pour would leave Pouring true and go unseen.
    int Starts = 0;

    void BeginPouring() override {
        Pouring = true;
        ++Starts;
    }
    void PausePouring() override { Pouring = false; }
    bool IsPouring() const override { return Pouring; }
    bool IsPouringActive() const override { return Allowed; }
    // The jug is its own pouring item; the cast is needed because this const method must return a
    // Ref to a non-const object.
    Ref<IPouring> GetPouringItem() const override { return const_cast<Jug*>(this); }
    bool IsOneTimePour() const override { return OneTime; }
};

class TiltButtonTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
        m_Button =
            Build(R"(<Object name="Tilt" position="300 0 0"><BoxCollider size="140 140 1" /><TiltButton /></Object>)")
                ->GetComponent<TiltButton>();
        Step();
        m_Button->SetPouringTilt(&m_Jug);
    }

    Jug m_Jug;
    Ref<TiltButton> m_Button;
};

TEST_F(TiltButtonTest, PressingPoursOnlyWhenAllowedAndNotPouringAndAOneTimePourHidesIt) {
    m_Jug.Allowed = false;
    Tap({300, 0});
    EXPECT_EQ(m_Jug.Starts, 0);
    EXPECT_FALSE(m_Button->GetButtonFired());

    m_Jug.Allowed = true;
    Tap({300, 0});
    EXPECT_EQ(m_Jug.Starts, 1);
    EXPECT_TRUE(m_Button->GetButtonFired());
    Tap({300, 0});
    EXPECT_EQ(m_Jug.Starts, 1) << "already pouring";

    // Nothing in the jug ends a pour by itself, so the test ends it here; otherwise the third tap
    // would be refused like the second.
    m_Jug.Pouring = false;
    m_Jug.OneTime = true;
    Tap({300, 0});
    EXPECT_EQ(m_Jug.Starts, 2);
    EXPECT_FALSE(m_Button->GetObject().IsActiveSelf());
}

}
