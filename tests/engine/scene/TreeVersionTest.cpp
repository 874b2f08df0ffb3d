/*
 * Runs a table of changes against one tree and compares the version of its root before and after
 * each. Changes to components, to the active state and to the set or order of children must renew
 * it, even two levels down. Moving or turning an object must not, nor may a second tree notice
 * anything.
 */
#include "engine/physics/BoxCollider.h"
#include "support/EngineTest.h"

#include <functional>

namespace Engine {
namespace {

using TreeVersion = Testing::EngineTest;

TEST_F(TreeVersion, EveryChangeBelowAnObjectRenewsItsVersionAndNoneElsewhereOrOfThePoseDoes) {
    const auto root =
        Build(R"(<Object><Object name="Middle"><Object name="Leaf"/></Object><Object name="Other"/></Object>)");
    const auto apart = Build(R"(<Object><Object name="Away"/></Object>)");
    const auto untouched = Build(R"(<Object><Object name="Still"/></Object>)");
    const Ref<SceneObject> middle = root->FindChild("Middle");
    const Ref<SceneObject> leaf = root->FindChild("Middle/Leaf");
    // The rows share one tree and depend on their order: each starts from what the earlier ones
    // left. The collider destroyed in the second row is the one added in the first, and "New" must
    // be created before it can be destroyed.
    const struct {
        const char* Change;
        std::function<void()> Make;
        bool Renews;
    } changes[] = {
        {"a component added deep down", [&] { leaf->AddComponent<BoxCollider>(); }, true},
        {"that component destroyed", [&] { leaf->GetComponent<BoxCollider>()->DestroyComponentNow(); }, true},
        {"a child switched off", [&] { leaf->SetActive(false); }, true},
        {"the same child switched off again", [&] { leaf->SetActive(false); }, false},
        {"that child switched on", [&] { leaf->SetActive(true); }, true},
        {"a child created", [&] { SceneObject::Create("New", middle); }, true},
        {"a child moved in from another tree", [&] { apart->FindChild("Away")->SetParent(middle); }, true},
        {"that child moved out again", [&] { middle->FindChild("Away")->SetParent(apart); }, true},
        {"the children put in another order", [&] { root->FindChild("Other")->SetSiblingIndex(0); }, true},
        {"a child destroyed", [&] { middle->FindChild("New")->DestroyNow(); }, true},
        {"a child moved and turned",
         [&] {
             leaf->Move({10, 0, 0});
             leaf->SetAngle(30);
         },
         false},
    };
    for (const auto& change : changes) {
        // Read afresh for each row, since only a difference counts, not its amount.
        const std::uint64_t before = root->GetTreeVersion();
        const std::uint64_t untouchedBefore = untouched->GetTreeVersion();
        change.Make();
        EXPECT_EQ(root->GetTreeVersion() != before, change.Renews) << change.Change;
        EXPECT_EQ(untouched->GetTreeVersion(), untouchedBefore) << change.Change << ", in another tree";
    }
}

}
}
