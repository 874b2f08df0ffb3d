#include "engine/animation/ClipPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/items/animations/IngredientAnimation.h"
#include "support/EngineTest.h"

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

using PouringMouthTest = Testing::EngineTest;

/// A box or a bag that tips over the pan to pour its pieces lets them out of its open top, in the middle of it, and
/// not from a corner of its side.
TEST_F(PouringMouthTest, TippedPiecesLeaveFromTheMiddleOfTheOpenTop) {
    // How far from the middle of the top edge, along it or off it, the stream may start.
    constexpr float REACH = 30;
    struct Case {
        const char* Key;
        const char* Holder;
        const char* Stream;
    };
    for (const Case& row : {Case{"Prefabs/GameScene/Ingredient/Cereal", "Box", "Box/Falling"},
                            Case{"Prefabs/GameScene/Ingredient/Marshmallows", "Bag", "Bag/Tumble"}}) {
        const auto original = Resources::Load<SceneObject>(row.Key);
        ASSERT_TRUE(original) << row.Key;
        const Ref<SceneObject> item = Instantiate(original.Get());
        const Ref<SceneObject> holder = item->FindDescendant(row.Holder);
        const Ref<SceneObject> tilt = holder ? holder->FindChild("Tilt") : nullptr;
        const Ref<SceneObject> stream = item->FindChild(row.Stream);
        ASSERT_TRUE(tilt && stream) << row.Key;
        const Ref<Renderer> picture = tilt->GetComponent<Renderer>();
        ASSERT_TRUE(picture) << row.Key;
        Step();
        // The top edge's middle, in the picture's own frame, while it stands upright.
        const Bounds upright = picture->GetBounds();
        const Vector3 mouth = tilt->InverseTransformPoint({upright.Center.x, upright.GetMax().y, upright.Center.z});

        ASSERT_TRUE(holder->GetComponent<ClipPlayer>()->Play("IngredientTool_Rotate")) << row.Key;
        StepSeconds(1);
        ASSERT_GT(std::abs(tilt->GetLocalEulerAngles().z), 45) << row.Key << " tips over";
        const Vector3 start = tilt->InverseTransformPoint(stream->GetPosition());
        EXPECT_LT(std::abs(start.x - mouth.x), REACH)
            << row.Key << ": its pieces leave at " << start.x << " along the top, whose middle is at " << mouth.x;
        EXPECT_LT(std::abs(start.y - mouth.y), REACH)
            << row.Key << ": its pieces leave at " << start.y << " up the picture, whose top is at " << mouth.y;
    }
}

}
