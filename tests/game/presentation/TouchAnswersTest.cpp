#include "engine/core/XmlNode.h"
#include "engine/resources/Content.h"
#include "engine/resources/Documents.h"
#include "engine/resources/ObjectReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/effects/KUIButtonEffect.h"
#include "framework/ui/widgets/KUIButton.h"
#include "support/EngineTest.h"

namespace Testing {

using Engine::Ref;
using Engine::SceneObject;

namespace {

using TouchAnswers = EngineTest;

/// The path of an object below the root of its file, for the failure messages.
std::string PathOf(const SceneObject& object) {
    std::string path = object.GetName();
    for (Ref<SceneObject> parent = object.GetParent(); parent; parent = parent->GetParent())
        path = parent->GetName() + "/" + path;
    return path;
}

/// Every button of the game, in a scene or a template, is heard the moment it is pressed or fired: a child who taps
/// a silent button cannot tell whether it took the tap. The testers' own screen is left as it is.
void ExpectEveryButtonHeard(SceneObject& root, const std::string& file) {
    using Kelto::UI::Components::UIButton;
    for (const Ref<UIButton>& button : root.GetComponentsInChildren<UIButton>(Engine::eSearch::INCLUDE_INACTIVE)) {
        EXPECT_TRUE(button->ButtonDownSFX || button->ButtonFireSFX)
            << file << ": the button " << PathOf(button->GetObject()) << " makes no sound";
    }
    for (const Ref<Kelto::UI::KUIButton>& button :
         root.GetComponentsInChildren<Kelto::UI::KUIButton>(Engine::eSearch::INCLUDE_INACTIVE)) {
        // A button with nothing to show for a press is a blocker behind a popup, not a control.
        if (button->GetTargetGraphic()) {
            EXPECT_TRUE(button->GetObject().GetComponent<Kelto::UI::SoundButtonEffect>())
                << file << ": the button " << PathOf(button->GetObject()) << " makes no sound";
        }
    }
}

TEST_F(TouchAnswers, EveryButtonOfTheGameIsHeard) {
    int files = 0;
    for (const Engine::ContentFile* file : Engine::Content::List("scenes")) {
        if (file->Path.stem() == "DebugMenu") continue;
        SceneObject& shelf = Engine::World::GetTemplateShelf();
        const std::vector<Ref<SceneObject>> before = shelf.GetChildren();
        Engine::ObjectReader(Engine::Documents::Get(*file)).ReadInto(shelf);
        for (const Ref<SceneObject>& child : shelf.GetChildren())
            if (std::ranges::find(before, child) == before.end()) ExpectEveryButtonHeard(*child, file->Name);
        ++files;
    }
    for (const std::string& key : Engine::Resources::ListKeys("Prefabs/"))
        if (const Ref<SceneObject> prefab = Engine::Resources::Load<SceneObject>(key)) {
            ExpectEveryButtonHeard(*prefab, key);
            ++files;
        }
    EXPECT_GT(files, 100);
}

/// A blend held too long splashes and starts over; the voice says why, or the child only sees its work vanish.
TEST_F(TouchAnswers, EveryBlendSaysWhyItStartsOver) {
    int blends = 0;
    for (const Engine::ContentFile* file : Engine::Content::List("resources/XML/Recipes")) {
        const Engine::XmlNode& recipe = Engine::Documents::Get(*file);
        const Engine::XmlNode* steps = recipe.FindChild("steps");
        if (!steps) continue;
        for (const Engine::XmlNode* blend : steps->FindChildren("Blend")) {
            ++blends;
            bool saysWhy = false;
            if (const Engine::XmlNode* voices = blend->FindChild("VoiceOvers"))
                for (const Engine::XmlNode* voice : voices->FindChildren("CustomVoiceOver"))
                    saysWhy = saysWhy || voice->GetAttribute("key") == "BLENDER_FAIL";
            EXPECT_TRUE(saysWhy) << file->Name << ":" << blend->Line << " starts over without a word";
        }
    }
    EXPECT_GE(blends, 2);
}

}

}
