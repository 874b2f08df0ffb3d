#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"
#include "engine/resources/Content.h"
#include "engine/resources/Documents.h"
#include "engine/resources/ObjectReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/effects/KUIButtonEffect.h"
#include "framework/ui/widgets/KUIButton.h"
#include "game/menu/QDVDoughvaleInitializer.h"
#include "game/presentation/audio/BakingAudioManager.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <cmath>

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

/// The value of the first attribute of that name in an object, its templates written out, at any depth.
std::optional<std::string> FindFieldText(const Engine::XmlNode& element, const std::string& field) {
    if (auto value = element.GetAttribute(field)) return value;
    for (const Engine::XmlNode& child : element.Children)
        if (auto value = FindFieldText(child, field)) return value;
    return std::nullopt;
}

/// Of a clip's loudest quarter of a second, both channels together, in decibels below full scale; as the sounds are
/// built, a clip shorter than that counts as that long.
double MeasureLoudness(Engine::AudioClip& clip) {
    const std::span<const Engine::AudioFrame> frames = clip.GetFrames();
    const size_t window = static_cast<size_t>(clip.GetFrequency()) / 4;
    std::vector<double> power(frames.size() + 1);
    for (size_t index = 0; index < frames.size(); ++index) {
        const double middle = (frames[index].Left + frames[index].Right) / 2.0;
        power[index + 1] = power[index] + middle * middle;
    }
    double loudest = 0;
    for (size_t end = 1; end <= frames.size(); ++end)
        loudest = std::max(loudest, power[end] - power[end > window ? end - window : 0]);
    return 10 * std::log10(loudest / static_cast<double>(window) + 1e-20);
}

/// A touch of the fruit tart, by the template that answers it and the field that names what it plays.
struct TouchSound {
    const char* Touch;
    const char* Prefab;
    const char* Field;
};

/// How far over the music the quietest answer to a touch stands: less, and a child cannot tell that it sounded.
constexpr double ABOVE_MUSIC = 4;

/// Each touch of a fruit tart answers with a sound that stands out over the music that plays under the recipe.
TEST_F(TouchAnswers, EachTouchOfTheTartIsHeardOverTheMusic) {
    double music = -1e9;
    for (const char* piece :
         {Doughvale::QDVDoughvaleInitializer::IN_GAME_MUSIC, Kelto::Baking::BakingAudioManager::IN_GAME_MUSIC_PATH}) {
        const auto clip = Engine::Resources::Load<Engine::AudioClip>(std::string("Audio/Music/") + piece);
        ASSERT_TRUE(clip) << piece;
        music = std::max(music, MeasureLoudness(*clip));
    }
    const TouchSound touches[] = {
        {"the shaker taken", "Prefabs/GameScene/Ingredient/Shaker/Sugar", "touchBeganSFX"},
        {"the shaker's tap over the bowl", "Prefabs/GameScene/Ingredient/Shaker/Sugar", "sFX"},
        {"the shaker's grains landing", "Prefabs/GameScene/Ingredient/Shaker/Sugar", "particleOrderedDropSFX"},
        {"the butter pressed", "Prefabs/GameScene/ApplianceTool/Butter", "butterTouchBeganSFX"},
        {"the butter spread", "Prefabs/GameScene/ApplianceTool/Butter", "butterTouchMovedNormalSFX"},
        {"the spray can pressed", "Prefabs/GameScene/ApplianceTool/SprayCan", "butterTouchBeganSFX"},
        {"the spray can held", "Prefabs/GameScene/ApplianceTool/SprayCan", "sFXLoop"},
        {"the processor's button pressed", "Prefabs/GameScene/ApplianceTool/FoodProcessor", "buttonDownSFX"},
        {"the processor held", "Prefabs/GameScene/ApplianceTool/FoodProcessor", "loopSFXBlendStart"},
        {"the processor held on", "Prefabs/GameScene/ApplianceTool/FoodProcessor", "loopSFXBlendLoop"},
        {"the whisk set going", "Prefabs/GameScene/ApplianceTool/Whisk", "mixingStartSFX"},
        {"the whisk stirring", "Prefabs/GameScene/ApplianceTool/Whisk", "mixingMoveSFX"},
        {"a bite", "Prefabs/GameScene/Step/EatingScene", "eatingSFX"},
    };
    for (const auto& [touch, prefab, field] : touches) {
        const Engine::XmlNode* file = Engine::Documents::FindResource(prefab);
        ASSERT_TRUE(file) << prefab;
        const std::optional<std::string> clips = FindFieldText(Engine::Documents::ExpandObject(*file), field);
        EXPECT_TRUE(clips && !clips->empty()) << touch << " plays nothing: " << prefab << " has no " << field;
        if (!clips) continue;
        for (const std::string& key : Engine::Strings::SplitList(*clips, ',')) {
            const auto clip = Engine::Resources::Load<Engine::AudioClip>(Engine::Strings::Trim(key));
            EXPECT_TRUE(clip) << touch << ": " << key << " is missing";
            if (!clip) continue;
            const double loudness = MeasureLoudness(*clip);
            EXPECT_GE(loudness, music + ABOVE_MUSIC) << fmt::format(
                "{} ({}) is lost under the music, at {:.1f} dB against {:.1f} dB", touch, key, loudness, music);
        }
    }
}

}

}
