#include "engine/core/XmlNode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Content.h"
#include "engine/resources/Documents.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/appliances/PushButtonApplianceTool.h"
#include "game/steps/processing/BlenderBase.h"
#include "support/Drawn.h"
#include "support/MenuDesserts.h"
#include "support/Pictures.h"

#include <set>

namespace Kelto::Baking::HoldHandTests {

/// One step of a shipped dessert where a button is held, with one of the appliances that it offers.
struct HoldStep {
    std::string Recipe;
    std::string Step;
    std::string Appliance;
    /// The dessert's own recipe, with that step alone between an empty step before and one after.
    std::string Xml;
};

void PrintTo(const HoldStep& step, std::ostream* out) {
    *out << step.Recipe << " " << step.Step << " " << step.Appliance;
}

/// The appliances whose button the child holds down, as their templates say.
bool IsHeldButton(const std::string& appliance) {
    static const std::set<std::string> HELD = {"Oven", "ImprovedOven", "Freezer", "ImprovedFreezer",
                                               "AutomaticBlender"};
    const ContentFile* file = Content::Find("resources/Prefabs/GameScene/ApplianceTool/" + appliance + ".xml");
    if (!file) return false;
    const XmlNode object = Documents::ExpandObject(Documents::Get(*file));
    return std::ranges::any_of(object.Children, [](const XmlNode& component) {
        return HELD.contains(component.Name) && component.GetAttribute("mechanic").value_or("HOLD") == "HOLD";
    });
}

std::vector<HoldStep> FindHoldSteps() {
    const std::filesystem::path program = Application::GetProgramFolder();
    Content::Mount({program / "content", program / "generated"});
    std::vector<HoldStep> found;
    for (const std::string& recipe : Testing::GetMenuDesserts()) {
        const ContentFile* file = Content::Find("resources/XML/Recipes/" + recipe + ".xml");
        if (!file) continue;
        const XmlNode& root = Documents::Get(*file);
        const XmlNode* components = root.FindChild("Components");
        const XmlNode* steps = root.FindChild("steps");
        if (!components || !steps) continue;
        for (const XmlNode& step : steps->Children) {
            if (step.Name != "Bake" && step.Name != "Freeze" && step.Name != "Blend" && step.Name != "FoodProcessing")
                continue;
            const XmlNode* appliances = step.FindChild("Appliances");
            if (!appliances) continue;
            for (const XmlNode* appliance : appliances->FindChildren("Appliance")) {
                const std::string name = appliance->GetAttribute("name").value_or("");
                if (!IsHeldButton(name)) continue;
                XmlNode alone = step;
                alone.SetAttribute("stepNickName", "Hold");
                alone.SetAttribute("selectAppliance", "true");
                for (XmlNode& child : alone.Children)
                    if (child.Name == "Appliances")
                        std::erase_if(child.Children,
                                      [&](const XmlNode& offered) { return offered.GetAttribute("name") != name; });
                const XmlNode* used = step.FindChild("components");
                const std::string items = used ? used->ToXml() : "";
                found.push_back({recipe, step.GetAttribute("stepNickName").value_or(step.Name), name,
                                 fmt::format(R"(<recipe>{}<steps><Empty stepNickName="Before">{}</Empty>{}
                                                <Empty stepNickName="After">{}</Empty></steps></recipe>)",
                                             components->ToXml(), items, alone.ToXml(), items)});
            }
        }
    }
    // Leave the content as a test expects to find it.
    Documents::Clear();
    Content::Mount({});
    return found;
}

class HoldHandTest : public Testing::StepRecipeTest, public testing::WithParamInterface<HoldStep> {
protected:
    /// The finger of the hint hand drawn pressed down, if one is.
    static Ref<SceneObject> FindPressedFinger() {
        for (const Ref<HintAnimation>& hint : FindComponents<HintAnimation>())
            for (const Ref<Sprites::KeltoSprite>& sprite : hint->GetComponentsInChildren<Sprites::KeltoSprite>()) {
                const Ref<Renderer> drawn = sprite->GetObject().GetComponent<Renderer>();
                if (drawn && Testing::IsDrawn(*drawn) && sprite->GetCurrentSprite() == "HandPressed")
                    return &sprite->GetObject();
            }
        return nullptr;
    }
};

// The hand shows a hold, its finger down while its ring fills, and a child who presses where the finger is and as
// long as it stayed down finishes the step: neither too short nor too long, for every appliance of every dessert.
TEST_P(HoldHandTest, CopyingTheHandsHoldFinishesTheStep) {
    StartRecipe("Holding", GetParam().Xml);
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Hold"; }, 5));
    Ref<SceneObject> finger;
    ASSERT_TRUE(StepUntil([&] { return (finger = FindPressedFinger()) != nullptr; }, 10)) << "no hand holds a button";
    const Vector2 fingertip(finger->GetPosition());
    // A child who presses along with the hand presses a button that takes the press.
    const auto buttons = FindComponents<UI::Components::UIButton>();
    const auto pressed = std::ranges::find_if(buttons, [&](const Ref<UI::Components::UIButton>& button) {
        const Ref<BoxCollider> area = button->GetObject().GetComponent<BoxCollider>();
        return area && area->GetBounds().Contains({fingertip.x, fingertip.y, area->GetBounds().Center.z});
    });
    ASSERT_NE(pressed, buttons.end()) << "the hand presses no button";
    EXPECT_TRUE((*pressed)->IsEnabled) << "the hand presses a button that does not take a press yet";
    const Ref<SceneObject> ring = finger->GetParent()->FindChild("Ring");
    const Ref<SceneObject> clock = finger->GetParent()->FindChild("Fill");
    ASSERT_TRUE(ring);
    // How much of the hold the hand shows: the share of its clock ring filled, else how far its ring has widened.
    const auto shownHeld = [&] {
        const Ref<Renderer> fill = clock ? clock->GetComponent<Renderer>() : nullptr;
        return fill ? 1 - fill->GetMaterial()->GetFloat("_Cutoff") : ring->GetLocalScale().x;
    };
    const float pressedAt = Time::Now();
    // A tap's ring bursts out once as the finger lands; a hold's goes on filling while the finger stays down.
    StepSeconds(0.5f);
    const float ringLanded = shownHeld();
    float ringAtLift = ringLanded;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!FindPressedFinger()) return true;
            ringAtLift = shownHeld();
            return false;
        },
        10))
        << "the hand never lets go";
    const float held = Time::Now() - pressedAt;
    EXPECT_GT(held, 0.6f) << "the hand only taps";
    EXPECT_GT(ringAtLift, ringLanded + 0.2f) << "the ring stands still while the finger is down, as for a tap";

    Press(fingertip);
    StepSeconds(held);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 12))
        << "held " << held << " s where the hand held, and still on " << GetNickName();
}

// The green band's edges are drawn inside it: a pointer just short of the band has not reached its line, and one
// just past it has left it, so that a child who lets go with the pointer on the line lets go inside the band.
TEST_P(HoldHandTest, APointerOnTheGreenBandsLineIsInsideTheBand) {
    StartRecipe("Holding", GetParam().Xml);
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Hold"; }, 5));
    Ref<PushButtonApplianceTool> appliance;
    ASSERT_TRUE(StepUntil([&] { return (appliance = FindComponent<PushButtonApplianceTool>()) != nullptr; }, 5) ||
                FindComponent<BlenderBase>())
        << "no appliance";
    if (!appliance) GTEST_SKIP() << "a blender has no meter";
    const Ref<PushButtonApplianceToolMeter> meter =
        appliance->GetObject().GetComponentInChildren<PushButtonApplianceToolMeter>();
    ASSERT_TRUE(meter);
    // The hand's hold would move the meter as it shows.
    StepSeconds(0.5f);
    for (const Ref<HintAnimation>& hint : FindComponents<HintAnimation>())
        hint->GetObject().SetActive(false);
    const float x = meter->GetObject().GetPosition().x;
    const float bottom = meter->GetMinMeterPosition();
    const float top = meter->GetMaxMeterPosition();
    const auto at = [&](float ratio) { return bottom + ratio * (top - bottom); };
    const Ref<SceneObject> band = meter->GetObject().FindChild("Band");
    ASSERT_TRUE(band);
    // What the tube shows up its middle with the meter at a ratio, with the band drawn over it or without.
    const auto shownAt = [&](float ratio, bool withBand, float y) {
        band->SetActive(withBand);
        appliance->ShowHintRatio(ratio);
        return Testing::DrawScreen().At({x, y});
    };
    const float unit = (top - bottom) / 200;
    // Just short of the band, and just past it, the top of the fill shows the fill, and not the band's line.
    for (const float ratio :
         {appliance->GetOkStateStartThreshold() - 0.01f, appliance->GetFailStateStartThreshold() + 0.02f}) {
        const float y = at(ratio) - unit;
        EXPECT_THAT(shownAt(ratio, true, y), Testing::IsColor(shownAt(ratio, false, y), 0.12f))
            << "at " << ratio << " the pointer is on the band's line";
    }
}

INSTANTIATE_TEST_SUITE_P(Desserts, HoldHandTest, testing::ValuesIn(FindHoldSteps()),
                         [](const auto& info) { return info.param.Recipe + info.param.Step + info.param.Appliance; });

}
