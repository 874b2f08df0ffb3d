#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Documents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/FileSystem.h"
#include "engine/text/TextMesh.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/geometry/HSLColor.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "framework/ui/components/scrollers/ScrollDataItem.h"
#include "game/items/Ingredient.h"
#include "game/items/IngredientObject.h"
#include "game/items/MeltingIngredientObject.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/animations/SpoonAnimation.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/BowlTransferAnimation.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/mixtures/Volume.h"
#include "game/presentation/animation/BaseAnimation.h"
#include "game/presentation/audio/CustomAudioManager.h"
#include "game/presentation/controls/Controls.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/feedback/BakingPulseHint.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/presentation/motion/MotionComponents.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/presentation/rendering/PostProcessing.h"
#include "game/presentation/screen/ScreenFitting.h"
#include "game/props/Shadow.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/sweets/CandyApple.h"
#include "game/props/sweets/FruitPop.h"
#include "game/props/sweets/FruitPopMold.h"
#include "game/props/trays/BakingTrayData.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/DoughvaleTrayController.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/model/BakingStepScrollData.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/steps/finishing/DippingStepView.h"
#include "game/steps/finishing/EatingScreenParts.h"
#include "game/steps/ingredients/AddIngredientsRecipeStep.h"
#include "game/steps/ingredients/ChooseIngredientStepView.h"
#include "game/steps/ingredients/SpoonTransferStepView.h"
#include "game/steps/revealing/RevealCanvasHint.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "support/Drawn.h"
#include "support/EngineTest.h"
#include "support/HeardClips.h"
#include "support/Pictures.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <typeinfo>

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

using DressedContentTest = Testing::EngineTest;

/// The templates of what stands on the counter or what the child picks up, taps or drags: what the child uses nudges
/// when left alone, and what stands on the counter casts its shadow there.
struct Folder {
    const char* Path;
    bool Nudges;
    bool CastsShadows;
};
constexpr Folder USABLE_ITEMS[] = {
    {"Prefabs/GameScene/Ingredient/", true, true},
    {"Prefabs/GameScene/IngredientObject/", true, true},
    {"Prefabs/GameScene/DessertLayerIngredients/", true, false},
    {"Prefabs/GameScene/FoodColoringIngredientObject/", true, false},
    {"Prefabs/GameScene/PaperCup/", true, false},
    {"Prefabs/GameScene/Bowl/", false, true},
};
struct Tool {
    const char* Name;
    bool Nudges;
};
constexpr Tool HAND_TOOLS[] = {
    {"CakeKnife", true}, {"FruitKnife", true}, {"IcingBag", true},   {"Spatula", true},
    {"Butter", true},    {"SprayCan", true},   {"IcingPen", false},  {"IcingPress", false},
    {"Spoon", false},    {"Whisk", false},     {"HandMixer", false}, {"CakePopSpoon", false},
};

Ref<SceneObject> Load(const std::string& key) {
    const Ref<SceneObject> item = Instantiate(Resources::Load<SceneObject>(key));
    EXPECT_TRUE(item) << key;
    return item;
}

float AlphaOf(const Ref<Shadow>& shadow) {
    return shadow->GetObject().GetComponent<Renderer>()->GetMaterial()->GetColor().a;
}

TEST_F(DressedContentTest, EveryItemTheChildUsesNudgesAndWhatStandsOnTheCounterCastsAShadow) {
    int items = 0;
    for (const Folder& folder : USABLE_ITEMS)
        for (const std::string& key : Resources::ListKeys(folder.Path)) {
            // The cut and dropped fruit lie on the board and in the bowl, not on the counter.
            if (key.find("/Cuttable/") != std::string::npos || key.find("/Droppable/") != std::string::npos) continue;
            // The stand-ins of the test content are not the game's.
            if (key.find("/Test") != std::string::npos) continue;
            const Ref<SceneObject> item = Load(key);
            if (!item) continue;
            ++items;
            if (folder.Nudges) {
                EXPECT_TRUE(item->GetComponent<InactivityObject>()) << key << " never nudges";
            }
            if (!folder.CastsShadows) continue;
            const Ref<RecipeItem> recipeItem = item->GetComponent<RecipeItem>();
            ASSERT_TRUE(recipeItem) << key;
            EXPECT_TRUE(recipeItem->GetShadow()) << key << " casts no shadow";
        }
    EXPECT_GE(items, 80);
    // The powders puff as they pour, with sparkles.
    for (const char* powder : {"Flour", "Sugar"}) {
        const Ref<SceneObject> item = Load(fmt::format("Prefabs/GameScene/Ingredient/{}", powder));
        if (item) {
            EXPECT_TRUE(item->GetComponentInChildren<PowderAnimation>()) << powder;
            EXPECT_TRUE(item->GetComponentInChildren<SparkleManager>()) << powder;
        }
    }
    for (const Tool& tool : HAND_TOOLS) {
        const Ref<SceneObject> item = Load(fmt::format("Prefabs/GameScene/ApplianceTool/{}", tool.Name));
        if (!item) continue;
        if (tool.Nudges) {
            EXPECT_TRUE(item->GetComponent<InactivityObject>()) << tool.Name << " never nudges";
        }
        const Ref<RecipeItem> recipeItem = item->GetComponent<RecipeItem>();
        ASSERT_TRUE(recipeItem) << tool.Name;
        EXPECT_TRUE(recipeItem->GetShadow()) << tool.Name << " casts no shadow";
    }
}

/// What casts its shadow on the counter as a picture of its own, which stays there, paints none under itself in its
/// own drawing: lifted and tipped, that one would rise and turn with the item, onto the wall behind the tin that a
/// bowl pours into, and standing still, the two would lie one beside the other, as under a tin.
TEST(ShadowedItemsArt, NoShadowIsPaintedIntoWhatCastsItsOwnOnTheCounter) {
    namespace fs = std::filesystem;
    const fs::path content = Engine::Application::GetProgramFolder() / "content";
    const std::regex sprite(R"re(atlasData="SpriteAtlas/(\w+)/\w+" currentSprite="(\w+)")re");
    // A dark ellipse seen through: the counter's shadow colour of the art, or black.
    const std::regex painted(R"re(<ellipse[^>]*fill="(#8A5326|#000|#000000)"[^>]*opacity)re");
    // A template's shadow is cast by what is made from it too, as the candy saucepan takes the mixing bowl's.
    const std::regex made(R"re(template="([\w/]+)")re");
    std::map<std::string, bool> casts;
    const std::function<bool(const std::string&)> castsShadow = [&](const std::string& key) {
        if (const auto known = casts.find(key); known != casts.end()) return known->second;
        casts[key] = false;
        const fs::path file = content / "resources" / (key + ".xml");
        const std::string text = fs::exists(file) ? Engine::FileSystem::ReadText(file.string()) : "";
        const bool own = text.find("Prefabs/GameScene/Props/Shadow") != std::string::npos;
        // The template of the outermost object, whose tag comes first.
        const size_t root = text.find("<Object ");
        const std::string tag = root == std::string::npos ? "" : text.substr(root, text.find('>', root) - root);
        std::smatch from;
        return casts[key] = own || (std::regex_search(tag, from, made) && castsShadow(from[1].str()));
    };
    int shadowed = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content / "resources/Prefabs/GameScene")) {
        if (entry.path().extension() != ".xml") continue;
        const std::string key = fs::relative(entry.path(), content / "resources").replace_extension().generic_string();
        if (!castsShadow(key)) continue;
        const std::string text = Engine::FileSystem::ReadText(entry.path().string());
        ++shadowed;
        for (std::sregex_iterator at(text.begin(), text.end(), sprite), end; at != end; ++at) {
            const fs::path drawing = content / "art/SpriteAtlas" / (*at)[1].str() / ((*at)[2].str() + ".svg");
            if (!fs::exists(drawing)) continue;
            const std::string svg = Engine::FileSystem::ReadText(drawing.string());
            EXPECT_FALSE(std::regex_search(svg, painted))
                << entry.path().filename() << " draws " << (*at)[2].str() << " with a shadow under it";
        }
    }
    EXPECT_GE(shadowed, 20);
}

/// Every fruit laid on the cutting board lies inside the frame of the drawings of its pieces, with room to spare: a
/// leaf or a stalk that reaches the frame's edge is cut off there in a straight line, as the peach's leaf was at its
/// top.
TEST_F(DressedContentTest, EveryFruitOnTheCuttingBoardFitsInsideItsDrawing) {
    namespace fs = std::filesystem;
    const fs::path folder = Engine::Application::GetProgramFolder() / "content/art/SpriteAtlas/Fruit";
    const auto atlas = Resources::Load<KeltoSpriteAtlasData>("SpriteAtlas/Fruit/FruitData");
    ASSERT_TRUE(atlas);
    const std::regex frame(R"re(viewBox="(-?[\d.]+) (-?[\d.]+) ([\d.]+) ([\d.]+)")re");
    int looked = 0;
    for (int index = 0; index < static_cast<int>(atlas->GetSprites().size()); ++index) {
        const std::string& name = atlas->GetSprites()[index];
        // The pieces that a whole fruit is cut into on the board; a chunk is drawn to fill its small frame.
        if (!name.ends_with("Left") && !name.ends_with("Middle") && !name.ends_with("Right")) continue;
        const fs::path drawing = folder / (name + ".svg");
        std::smatch box;
        const std::string svg = fs::exists(drawing) ? Engine::FileSystem::ReadText(drawing.string()) : "";
        if (!std::regex_search(svg, box, frame)) continue;
        ++looked;
        // The packer trims what is clear around the drawing and keeps the frame's middle as the pivot.
        const Vector2 half(std::stof(box[3].str()) / 2, std::stof(box[4].str()) / 2);
        Vector2 min(1e9f), max(-1e9f);
        for (const Vector3& corner : atlas->GetSpriteDataByIndex(index).Vertices) {
            min = glm::min(min, Vector2(corner));
            max = glm::max(max, Vector2(corner));
        }
        EXPECT_TRUE(max.y < half.y - 1 && min.y > -half.y + 1 && max.x < half.x - 1 && min.x > -half.x + 1)
            << name << " fills its frame from "
            << fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", min.x, min.y, max.x, max.y)
            << ", where it is cut off";
    }
    EXPECT_GE(looked, 30);
}

/// The fruit pop's stick runs down through the pop behind the juice, as the candy apple's core holds its stick: a bite
/// shows it, and the last of the pop, its bottom band, still holds it, where it ended at the pop's top, and then in its
/// middle band, and hung in the air over the bottom band left on the plate.
TEST_F(DressedContentTest, TheFruitPopsStickRunsDownIntoThePop) {
    const Ref<SceneObject> pop = Load("Prefabs/GameScene/Dessert/FruitPop");
    ASSERT_TRUE(pop);
    const Ref<SceneObject> treat = pop->FindChild("Pop/Treat");
    ASSERT_TRUE(treat);
    float treatBottom = 1e9f, treatTop = -1e9f, stickBottom = 1e9f, treatDepth = -1e9f, stickDepth = 1e9f;
    float bottomBandTop = -1e9f;
    for (const Ref<Renderer>& renderer : pop->GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE)) {
        const Bounds bounds = renderer->GetBounds();
        const std::string& name = renderer->GetObject().GetName();
        if (name == "Band0") bottomBandTop = std::max(bottomBandTop, bounds.GetMax().y);
        if (name.starts_with("Band")) {
            treatBottom = std::min(treatBottom, bounds.GetMin().y);
            treatTop = std::max(treatTop, bounds.GetMax().y);
            treatDepth = std::max(treatDepth, bounds.Center.z);
        } else if (name.starts_with("Stick")) {
            stickBottom = std::min(stickBottom, bounds.GetMin().y);
            stickDepth = std::min(stickDepth, bounds.Center.z);
        }
    }
    ASSERT_LT(treatBottom, treatTop);
    EXPECT_LT(stickBottom, (treatBottom + treatTop) / 2) << "the stick goes at least half way down the pop";
    EXPECT_LT(stickBottom, bottomBandTop - (bottomBandTop - treatBottom) / 3) << "the stick ends above the bottom band";
    EXPECT_GT(stickDepth, treatDepth) << "behind the juice";
}

/// A dipped candy apple's foot stands in the pool that its drip left, and the pool lies on the middle of the plate,
/// where the apple hung well over a pool drawn at the plate's front rim, and over the freezer's shelf without it.
TEST_F(DressedContentTest, TheDippedCandyAppleStandsInItsPoolOnThePlate) {
    const Ref<SceneObject> object = Load("Prefabs/GameScene/Dessert/CandyApple");
    ASSERT_TRUE(object);
    const Ref<CandyApple> apple = object->GetComponent<CandyApple>();
    ASSERT_TRUE(apple);
    apple->RevealDippingLayer(Color(0.9f, 0.3f, 0.5f, 1));
    StepSeconds(CandyApple::DRIP_DELAY + CandyApple::DRIP_FADE_TIME + 0.5f);
    const auto drawn = [&](const char* path) {
        const Ref<SceneObject> part = object->FindChild(path);
        const Ref<Renderer> picture = part ? part->GetComponent<Renderer>() : nullptr;
        return picture && picture->IsEnabled() ? std::optional(picture->GetBounds()) : std::nullopt;
    };
    const std::optional<Bounds> body = drawn("Apple/Treat/Body"), plate = drawn("Plate");
    ASSERT_TRUE(body && plate);
    float syrup = 1e9f;
    for (const char* path : {"Apple/Treat/Drip", "Apple/Pool"})
        if (const std::optional<Bounds> part = drawn(path)) syrup = std::min(syrup, part->GetMin().y);
    ASSERT_LT(syrup, 1e9f) << "no drip shows";
    EXPECT_LT(body->GetMin().y - syrup, 24) << "the apple's foot hangs over its pool";
    EXPECT_GT(syrup, plate->Center.y - plate->GetExtents().y * 0.6f) << "the pool lies at the plate's front rim";
}

/// Drunk down, the slush glass is clear below its painted band: the straw is seen standing down to the glass's floor
/// there, where its foot stopped behind the band and it hung over the empty bottom.
TEST_F(DressedContentTest, TheStrawInTheSlushGlassStandsDownToItsFloor) {
    const Ref<SceneObject> glass = Load("Prefabs/GameScene/Bowl/SlushGlass");
    const Ref<SceneObject> straw = Load("Prefabs/GameScene/Straw/StrawRose");
    ASSERT_TRUE(glass && straw);
    const Ref<SceneObject> place = glass->FindChild("StrawPlace");
    ASSERT_TRUE(place && place->GetComponent<StrawAnchor>());
    place->GetComponent<StrawAnchor>()->PlaceItem(straw);
    const Bounds band = glass->FindChild("Band")->GetComponent<Renderer>()->GetBounds();
    const Bounds wall = glass->FindChild("Front")->GetComponent<Renderer>()->GetBounds();
    const Bounds drawn = straw->GetComponent<Renderer>()->GetBounds();
    const float below = band.GetMin().y - wall.GetMin().y;
    EXPECT_LT(drawn.GetMin().y, band.GetMin().y - below * 0.6f) << "the straw's foot hides behind the band";
    EXPECT_GT(drawn.GetMin().y, wall.GetMin().y + 4) << "the straw pokes through the glass's foot";
    EXPECT_GT(drawn.GetMax().y, wall.GetMax().y + 80) << "the straw's bent end no longer stands out of the glass";
}

/// Over an icing painted whole, the pale picture that pulses to show where to ice shows nothing at the height of its
/// pulse: where it was drawn behind the icing too, its edges showed round the icing as faint see-through outlines.
TEST_F(DressedContentTest, EachIcingsPulsingPictureShowsNothingRoundItsIcing) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFFFFF" /></Object>)");
    for (const char* name :
         {"CupcakeIcing", "DoughnutGlaze", "CakeIcing", "PrincessSkirt", "CrispyIcing", "SmoothieSwirl"}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> icing = Load(std::string("Prefabs/GameScene/IcingCanvas/") + name);
        ASSERT_TRUE(icing);
        Step();
        const Ref<RevealingCanvas> canvas = icing->FindChild("Canvas")->GetComponent<RevealingCanvas>();
        const Ref<RevealCanvasHint> pulse = icing->FindChild("Hint")->GetComponent<RevealCanvasHint>();
        ASSERT_TRUE(canvas && pulse && pulse->GetRenderer());
        const Bounds drawn = canvas->Renderer->GetBounds();
        const Rect area = Rect::FromMinMax(Vector2(drawn.GetMin()), Vector2(drawn.GetMax()));
        const auto drawAtItsPulse = [&] {
            canvas->StartHint();
            EXPECT_TRUE(StepUntil([&] { return pulse->GetRenderer()->GetMaterial()->GetColor().a > 0.7f; }))
                << "the picture never pulses";
            Testing::ScreenPicture pulsing = Testing::DrawScreen();
            pulse->StopHint();
            return pulsing;
        };
        // Bare, the picture shows.
        const Testing::ScreenPicture bare = drawAtItsPulse();
        EXPECT_GT(Testing::DrawScreen().GetChangeFrom(bare, area), 0.05f) << "the pulse shows nothing on the bare top";
        canvas->Fill();
        const Testing::ScreenPicture pulsing = drawAtItsPulse();
        EXPECT_LT(Testing::DrawScreen().GetChangeFrom(pulsing, area), 0.002f)
            << "the pale picture shows round the icing";
        icing->DestroyNow();
    }
}

/// Each slush glass's painted band is its own colour seen through the glass, as its picture in the tray is: the same
/// hue and nearly as strong, where a mid grey under the tint turned the butter band mustard and the mint one grey.
TEST_F(DressedContentTest, EachSlushGlassesBandShowsItsOwnColour) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFFFFF" /></Object>)");
    for (const char* name : {"SlushGlass_1", "SlushGlass_2", "SlushGlass_3", "SlushGlass_4"}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> glass = Load(std::string("Prefabs/GameScene/Bowl/SlushGlasses/") + name);
        ASSERT_TRUE(glass);
        const Ref<SceneObject> band = glass->FindChild("Band");
        const Color own = band->GetComponent<Sprites::KeltoSprite>()->GetColor();
        // Between two of the band's white dots.
        const Bounds drawn = band->GetComponent<Renderer>()->GetBounds();
        const Color shown = Testing::DrawScreen().At({drawn.Center.x + drawn.Size.x * 0.19f, drawn.Center.y});
        const HSLColor seen = HSLColor::FromRGBA(shown);
        const HSLColor meant = HSLColor::FromRGBA(own);
        EXPECT_NEAR(seen.GetH(), meant.GetH(), 8) << testing::PrintToString(shown);
        EXPECT_GT(seen.GetS(), meant.GetS() * 0.8f) << "dulled to " << testing::PrintToString(shown);
        glass->DestroyNow();
    }
}

/// What the bites uncover of the chosen stick inside the pop is the flat stick, as wide down low as at the top and
/// joined to the part standing out of it: not its point drawn out long into a needle.
TEST_F(DressedContentTest, TheChosenStickInsideTheFruitPopIsAsWideAllTheWayDown) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#4A2B18" /></Object>)");
    const Ref<SceneObject> mould = Load("Prefabs/GameScene/Bowl/FruitPopMold");
    const Ref<SceneObject> stick = Load("Prefabs/GameScene/Stick/Rose");
    const Ref<SceneObject> popObject = Load("Prefabs/GameScene/Dessert/FruitPop");
    ASSERT_TRUE(mould && stick && popObject);
    stick->SetParent(mould->FindChild("StickPlace"));
    mould->SetActive(false);
    const Ref<FruitPop> pop = popObject->GetComponent<FruitPop>();
    ASSERT_TRUE(pop);
    pop->SetStick(mould->GetComponent<FruitPopMold>());
    // All eaten but the stick.
    for (const char* part : {"Pop/Treat", "Plate"})
        popObject->FindChild(part)->SetActive(false);
    std::vector<Ref<SceneObject>> inside;
    for (const Ref<FadesWhenEaten>& part : popObject->GetComponentsInChildren<FadesWhenEaten>())
        inside.push_back(&part->GetObject());
    ASSERT_FALSE(inside.empty());
    Bounds drawn = inside.front()->GetComponent<Renderer>()->GetBounds();
    for (const Ref<SceneObject>& part : inside)
        drawn.Encapsulate(part->GetComponent<Renderer>()->GetBounds());
    const Bounds standing = popObject->FindChild("Pop/Stick")->GetComponent<Renderer>()->GetBounds();
    EXPECT_GE(drawn.GetMax().y, standing.GetMin().y - 2) << "a gap between the stick and what runs inside the pop";
    const Testing::ScreenPicture shown = Testing::Screenshot("fruit-pop-stick-inside");
    for (const Ref<SceneObject>& part : inside)
        part->SetActive(false);
    const Testing::ScreenPicture bare = Testing::DrawScreen();
    const auto width = [&](float share) {
        const float y = standing.GetMin().y - share * (standing.GetMin().y - drawn.GetMin().y);
        int changed = 0;
        for (float x = drawn.GetMin().x - 4; x <= drawn.GetMax().x + 4; x += 1)
            if (glm::distance(shown.At({x, y}).ToVector(), bare.At({x, y}).ToVector()) > 0.1f) ++changed;
        return changed;
    };
    const int top = width(0.1f);
    ASSERT_GT(top, 10) << "no stick drawn inside the pop";
    for (const float share : {0.4f, 0.6f, 0.75f})
        EXPECT_GE(width(share), top * 0.8f) << "the stick is " << width(share) << " units wide " << share * 100
                                            << " % of the way down inside the pop, against " << top << " at its top";
}

/// Left alone on the counter, the sugar shakes after five seconds, for 0.8 s, and its shadow stays where it lay.
TEST_F(DressedContentTest, ASackLeftAloneShakesOnTimeOverItsShadow) {
    const Ref<SceneObject> sugar = Load("Prefabs/GameScene/Ingredient/Sugar");
    ASSERT_TRUE(sugar);
    const Ref<RecipeItem> item = sugar->GetComponent<RecipeItem>();
    const Ref<Shadow> shadow = item->GetShadow();
    ASSERT_TRUE(shadow);
    StepSeconds(0.4f);
    EXPECT_EQ(AlphaOf(shadow), 0) << "it waits for the sack to be shown";
    item->ActivateShadow();
    StepSeconds(0.4f);
    EXPECT_EQ(AlphaOf(shadow), 1);

    InactivityManager* prompts = InactivityManager::Instance();
    prompts->ClearList();
    prompts->AddInactivityObject(sugar);
    prompts->StartInactivityObject();
    const Vector3 rest = sugar->GetPosition();
    float farthest = 0;
    for (float t = 0; t < 4.9f; t += 0.1f) {
        StepSeconds(0.1f);
        farthest = std::max(farthest, glm::distance(sugar->GetPosition(), rest));
    }
    EXPECT_EQ(farthest, 0) << "it waits five seconds";
    for (float t = 0; t < 0.7f; t += 0.05f) {
        StepSeconds(0.05f);
        farthest = std::max(farthest, glm::distance(sugar->GetPosition(), rest));
    }
    EXPECT_GT(farthest, 1);
    StepSeconds(0.4f);
    EXPECT_LT(glm::distance(sugar->GetPosition(), rest), 0.01f) << "and settles back where it stood";
    prompts->StopAllInactivityObjects();
    prompts->ClearList();

    // Held and lifted, the sack leaves its shadow on the counter line; the shadow never turns with it.
    const float counterLine = shadow->GetObject().GetPosition().y;
    shadow->IsDragged = true;
    Step();
    sugar->SetPosition(rest + Vector3(120, 80, 0));
    StepSeconds(0.1f);
    EXPECT_NEAR(shadow->GetObject().GetPosition().y, counterLine, 0.01f);
    EXPECT_NEAR(shadow->GetObject().GetPosition().x, rest.x + 120, 1);
    sugar->SetRotation(glm::angleAxis(0.6f, Vector3(0, 0, 1)));
    Step();
    EXPECT_NEAR(glm::angle(shadow->GetObject().GetRotation()), 0, 1e-4f);
}

/// The layer cakes stand on the counter on their stand's foot: the shadow lies under the foot, behind it, outside the
/// cake that is eaten, and shows once the cake is.
TEST_F(DressedContentTest, TheLayerCakesCastTheirShadowUnderTheirStand) {
    for (const char* name : {"LayerCake", "ChocolateLayerCake", "PrincessLayerCake"}) {
        const Ref<SceneObject> cake = Load(fmt::format("Prefabs/GameScene/Dessert/{}", name));
        ASSERT_TRUE(cake);
        const Ref<Shadow> shadow = cake->GetComponent<RecipeItem>()->GetShadow();
        ASSERT_TRUE(shadow) << name << " casts no shadow";
        const Ref<SceneObject> stand = cake->FindChild("Stand");
        ASSERT_TRUE(stand);
        const Vector3 under = shadow->GetObject().GetPosition();
        EXPECT_LT(under.y, stand->GetPosition().y - 25) << name << ": the shadow lies at the foot's base";
        EXPECT_GT(under.z, stand->GetPosition().z) << name << ": and behind the stand";
        EXPECT_FALSE(cake->FindChild("Cake")->FindDescendant("Shadow")) << name << ": bites take no shadow away";
        cake->GetComponent<RecipeItem>()->ActivateShadow();
        StepSeconds(0.4f);
        EXPECT_EQ(AlphaOf(shadow), 1) << name;
        cake->DestroyNow();
    }
}

/// As it shows, the step screens' next button pops up from small past its size and back; then it breathes by a
/// twentieth of its size about every 1.26 s, swells in its glow now and then, and it is one of the things that nudge
/// when the child waits.
TEST_F(DressedContentTest, TheNextButtonBreathesOnceShown) {
    const Ref<SceneObject> scene = Load("Prefabs/GameScene/Step/StepScene");
    ASSERT_TRUE(scene);
    const Ref<SceneObject> next = scene->FindChild("NextButton");
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->GetComponent<InactivityObject>());
    EXPECT_TRUE(next->GetComponent<BakingPulseHint>());
    const Ref<SceneObject> button = next->FindChild("Face");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->GetComponent<PulseNextButtonAnimation>());
    next->SetActive(true);
    Step();
    EXPECT_LT(button->GetLocalScale().x, 0.5f);
    float popped = 0;
    for (int frame = 0; frame < std::lround(0.44f / Time::FRAME); ++frame) {
        Step();
        popped = std::max(popped, button->GetLocalScale().x);
    }
    EXPECT_GT(popped, 1.12f);
    float smallest = 2, largest = 0;
    std::vector<float> scales;
    const auto period = static_cast<size_t>(std::lround(1.2566f / Time::FRAME));
    for (size_t frame = 0; frame < 2 * period; ++frame) {
        Step();
        scales.push_back(button->GetLocalScale().x);
        smallest = std::min(smallest, scales.back());
        largest = std::max(largest, scales.back());
    }
    EXPECT_NEAR(largest, 1.05f, 0.005f);
    EXPECT_NEAR(smallest, 0.95f, 0.005f);
    // A period later it is as large as it was.
    EXPECT_NEAR(scales[10], scales[10 + period], 0.005f);
    EXPECT_NEAR(scales[40], scales[40 + period], 0.005f);
}

using AddState = IngredientAnimation::eAddIngredientState;

int ShownSprites(const SceneObject& holder) {
    return static_cast<int>(std::ranges::count_if(
        holder.GetComponentsInChildren<Sprites::KeltoSprite>(eSearch::INCLUDE_INACTIVE),
        [](const Ref<Sprites::KeltoSprite>& sprite) { return sprite->GetObject().IsActiveInHierarchy(); }));
}

template <class Kind>
bool Is(const Ref<IngredientAnimation>& animation) {
    return dynamic_cast<const Kind*>(animation.Get()) != nullptr;
}

/// The ingredients of every recipe's steps, by name, with the template that the step loads for each.
std::map<std::string, Ref<IngredientObject>> RecipeIngredients() {
    std::map<std::string, Ref<IngredientObject>> ingredients;
    for (const std::string& key : Resources::ListKeys("XML/Recipes/")) {
        const XmlNode* document = Documents::FindResource(key);
        const std::string name = key.substr(key.rfind('/') + 1);
        if (!document || document->Name != "recipe" || name.starts_with("Test")) continue;
        const Recipe recipe(name, key);
        for (const std::shared_ptr<RecipeStep>& step : recipe.GetRecipeSteps()) {
            if (const auto* adding = dynamic_cast<const AddIngredientsRecipeStep*>(step.get())) {
                for (const auto& [type, entries] : adding->ToAddIngredientsList())
                    if (!ingredients.contains(type))
                        ingredients[type] =
                            RecipeAssetsLoader::LoadAssetItem<IngredientObject>(type, adding->IngredientTemplatePath());
            } else if (const auto* choosing = dynamic_cast<const ChooseIngredientRecipeStep*>(step.get())) {
                for (const auto& [type, entry] : choosing->ToChooseIngredientsList())
                    if (!ingredients.contains(type))
                        ingredients[type] = RecipeAssetsLoader::LoadAssetItem<IngredientObject>(type);
            }
        }
    }
    return ingredients;
}

/// Each ingredient goes into the bowl as its kind does: a liquid pours in a stream or in drops, a powder puffs with
/// sparkles or runs as grains, and a solid tumbles in pieces, falls, is spooned or cracked in, or is cut in by taps.
/// None keeps the plain tilt that shows nothing going in, and what pours shows and is heard while it pours.
TEST_F(DressedContentTest, EveryIngredientOfARecipeGoesInAsItsKindDoes) {
    using eIngredientCategory = BakingEnums::eIngredientCategory;
    std::map<std::string, eIngredientCategory> categories;
    const XmlNode* table = Documents::FindResource("XML/Recipes/Ingredients");
    ASSERT_TRUE(table);
    for (const XmlNode* row : table->FindChildren("ingredient"))
        if (const std::optional<Ingredient> ingredient = Ingredient::ReadRow(*row))
            categories[ingredient->GetIngredientType()] = ingredient->GetIngredientCategory();

    const std::map<std::string, Ref<IngredientObject>> ingredients = RecipeIngredients();
    EXPECT_GE(ingredients.size(), 20u);
    for (const auto& [type, ingredient] : ingredients) {
        ASSERT_TRUE(ingredient) << type << " has no template";
        ASSERT_TRUE(categories.contains(type)) << type << " is not in the ingredient table";
        // A block that each tap cuts a piece from drops its own pieces in, with no pouring animation.
        if (ingredient.As<DoughvaleButter>()) continue;
        const Ref<IngredientAnimation> animation =
            ingredient->GetObject().GetComponentInChildren<IngredientAnimation>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(animation) << type << " has no animation";
        const SceneObject& holder = animation->GetObject();
        const bool liquid = Is<LiquidAnimation>(animation) || Is<LiquidDropsAnimation>(animation) ||
                            Is<DoughvaleSpriteAnimation>(animation);
        const bool pieces = Is<ParticleAnimation>(animation);
        const bool powder = Is<PowderAnimation>(animation);
        // Dropped whole, or spooned or cracked in.
        const bool whole = Is<IngredientDropAnimation>(animation) || Is<SpoonAnimation>(animation);
        switch (categories.at(type)) {
        case eIngredientCategory::LIQUID: EXPECT_TRUE(liquid) << type << " does not pour as a liquid"; break;
        case eIngredientCategory::POWDER: EXPECT_TRUE(powder || pieces) << type << " does not pour as a powder"; break;
        case eIngredientCategory::SOLID: EXPECT_TRUE(pieces || whole) << type << " does not go in as a solid"; break;
        case eIngredientCategory::OTHER: break;
        }
        if (pieces) {
            EXPECT_TRUE(holder.GetComponentInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE))
                << type << " has no pieces to pour";
        }
        if (powder) {
            EXPECT_TRUE(holder.GetComponentInChildren<SparkleManager>(eSearch::INCLUDE_INACTIVE))
                << type << " puffs without sparkles";
        }
        if (Is<LiquidAnimation>(animation)) {
            EXPECT_TRUE(holder.GetComponentInChildren<CycleAnimation>(eSearch::INCLUDE_INACTIVE))
                << type << " has no stream";
        }
        // Poured for a moment, what it pours shows: a stream, drops or pieces in the air. It is heard too, from the
        // animation itself unless the jug that tips it sounds its own pour.
        if (!liquid && !pieces) continue;
        Step();
        const int shownBefore = ShownSprites(holder);
        Testing::HeardClips heard;
        animation->StartAnimation();
        for (int frame = 0; frame < 120 && animation->GetAddIngredientState() != AddState::ADDING; ++frame)
            Step();
        ASSERT_EQ(animation->GetAddIngredientState(), AddState::ADDING) << type << " never pours";
        StepSeconds(0.4f);
        if (!ingredient.As<TiltableIngredientObject>()) {
            EXPECT_TRUE(heard.Any()) << type << " pours in silence";
        }
        if (pieces) {
            EXPECT_GT(holder.GetComponentInChildren<ParticleSystem>()->GetParticleCount(), 0)
                << type << " pours nothing";
        } else if (const auto* drops = dynamic_cast<const LiquidDropsAnimation*>(animation.Get())) {
            EXPECT_TRUE(std::ranges::any_of(drops->GetDrops(),
                                            [](const Ref<SceneObject>& drop) { return drop->IsActiveInHierarchy(); }))
                << type << " lets no drop fall";
        } else {
            EXPECT_GT(ShownSprites(holder), shownBefore) << type << " pours no stream";
        }
        animation->StopAnimation();
        StepSeconds(0.5f);
    }
}

/// The chosen item of a tray stands in a golden rim that reaches past its grown picture; the rim goes when another is
/// chosen.
TEST_F(DressedContentTest, TheChosenItemOfATrayStandsInAGoldenRim) {
    Build(
        R"(<Object position="0 0 -1000"><Camera backgroundColor="#4A2B18" cullingMask="Everything, -TextOutline" /></Object>)");
    const Ref<SceneObject> item = Load("Prefabs/GameScene/Tray/ScrollDataItem/DefaultScrollDataItem");
    ASSERT_TRUE(item);
    const Ref<DoughvaleScrollDataItem> data = item->GetComponent<DoughvaleScrollDataItem>();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->GetSpriteOutline()) << "the tray's items have no outline";
    const Ref<SceneObject> picture = data->ToBeDisplayed;
    ASSERT_TRUE(picture);
    const Testing::ScreenPicture plain = Testing::DrawScreen();
    data->HighlightItem(true);
    const Testing::ScreenPicture chosen = Testing::Screenshot("tray-item-rim");
    // Just outside the grown sack's sides, where the counter showed before.
    const Bounds box = picture->GetComponent<Renderer>()->GetBounds();
    int rim = 0;
    for (const Vector2& point : {Vector2(box.GetMin().x - 3, box.Center.y), Vector2(box.GetMax().x + 3, box.Center.y),
                                 Vector2(box.Center.x, box.GetMax().y + 3)}) {
        const Color before = plain.At(point), after = chosen.At(point);
        if (after.r > 0.8f && after.g > 0.6f && after.b < after.g && before.r < 0.5f) ++rim;
    }
    EXPECT_GE(rim, 2) << "no golden rim around the chosen item";
    data->HighlightItem(false);
    const Testing::ScreenPicture again = Testing::DrawScreen();
    EXPECT_LT(again.GetChangeFrom(plain, {-150, -150, 300, 300}), 0.01f) << "the rim stays once another is chosen";
}

/// Every sticker of a decorating tray, in every recipe, sits in the tray over a shadow that its drag can leave behind.
TEST_F(DressedContentTest, EveryStickerOfADecoratingTraySitsOverItsShadow) {
    int trays = 0;
    for (const std::string& key : Resources::ListKeys("XML/Recipes/")) {
        const XmlNode* document = Documents::FindResource(key);
        const XmlNode* steps = document && document->Name == "recipe" ? document->FindChild("steps") : nullptr;
        if (!steps) continue;
        for (const XmlNode& step : steps->Children) {
            const XmlNode* element = step.FindChild("Tray");
            if (!element || step.Name != "Decorating") continue;
            ++trays;
            const BakingTrayData tray(*element);
            for (const auto& [tab, list] : tray.GetScrollDatas()) {
                SCOPED_TRACE(key + " " + tab);
                const Ref<ScrollDataItem> item = RecipeAssetsLoader::LoadAsset<ScrollDataItem>(
                    list->GetScrollItemPrefab(), BakingTrayDataController::SCROLL_DATA_ITEM_FOLDER);
                ASSERT_TRUE(item && item->ToBeDisplayed);
                const Ref<DoughvaleDragSprite> sticker =
                    item->ToBeDisplayed->GetComponentInChildren<DoughvaleDragSprite>(eSearch::INCLUDE_INACTIVE);
                ASSERT_TRUE(sticker && sticker->GetShadow()) << "the sticker has no shadow";
                const Ref<Renderer> shadow = sticker->GetShadow()->GetComponent<Renderer>();
                ASSERT_TRUE(shadow && shadow->GetSharedMaterial());
                EXPECT_TRUE(shadow->GetSharedMaterial()->HasProperty("_PositionTop"))
                    << "the tray's ends cannot clip the shadow";
                item->GetObject().DestroyNow();
            }
        }
    }
    EXPECT_GE(trays, 12);
}

/// Every sticker that a decorating tray offers stays on the dessert once the step is done: the step carries over
/// only the stickers of its own kind and those that are eaten, and a figure of another kind was left behind, gone from
/// the drink that the card's photo shows it on.
TEST_F(DressedContentTest, EveryStickerOfADecoratingTrayStaysOnTheDessert) {
    int stickers = 0;
    for (const std::string& key : Resources::ListKeys("XML/Recipes/")) {
        const XmlNode* document = Documents::FindResource(key);
        const XmlNode* steps = document && document->Name == "recipe" ? document->FindChild("steps") : nullptr;
        if (!steps) continue;
        for (const XmlNode& step : steps->Children) {
            const XmlNode* element = step.FindChild("Tray");
            if (step.Name != "Decorating" || !element) continue;
            const std::string kind = step.GetAttribute("decorativeType").value_or("");
            for (const XmlNode& tab : element->Children)
                for (const XmlNode& listed : tab.Children) {
                    const std::string name = listed.GetAttribute("name").value_or("");
                    const XmlNode* sticker = Documents::FindResource("Prefabs/Stickers/" + name);
                    ASSERT_TRUE(sticker) << key << ": no sticker " << name;
                    ++stickers;
                    const std::string layer = sticker->GetAttribute("layer").value_or("");
                    EXPECT_TRUE(layer == "Eatable" || layer == kind)
                        << key << ": the " << layer << " " << name << " is left behind by a step that keeps " << kind;
                }
        }
    }
    EXPECT_GE(stickers, 12 * 5);
}

/// What pours out of a tipped bowl or jug runs from the one stream kept for the screen's shape: it is the stream that
/// the pour switches on, and the other two stay off.
TEST_F(DressedContentTest, APourRunsFromTheStreamKeptForTheScreensShape) {
    for (const char* name : {"PourableBowl", "BatterBowl", "JuiceJug", "BlenderPourJar"}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> bowl = Load(std::string("Prefabs/GameScene/Bowl/") + name);
        ASSERT_TRUE(bowl);
        const Ref<DynamicMixture> mixture = bowl->GetComponentInChildren<DynamicMixture>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(mixture);
        const Ref<ParticleTransferAnimation> stream = mixture->GetTransferAnimation().As<ParticleTransferAnimation>();
        ASSERT_TRUE(stream);
        const Ref<DynamicMixtureParticleDeviceController> shapes =
            stream->GetObject().GetComponent<DynamicMixtureParticleDeviceController>();
        ASSERT_TRUE(shapes) << "the stream is not chosen by the screen's shape";
        const std::vector<Ref<ParticleSystem>> systems =
            stream->GetObject().GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE);
        ASSERT_EQ(systems.size(), 3u);
        ASSERT_TRUE(shapes->GetChosen());
        EXPECT_EQ(stream->GetParticleSystem(), shapes->GetChosen());
        for (const Ref<ParticleSystem>& system : systems)
            EXPECT_EQ(system->GetObject().IsActiveSelf(), system == shapes->GetChosen());
        stream->StartAnimation();
        StepSeconds(0.2f);
        EXPECT_GT(shapes->GetChosen()->GetParticleCount(), 0) << "nothing runs out";
    }
}

/// The confetti that rains while a step is cheered falls in the bakery's colours: each piece takes one of them as it
/// starts, and none is left white.
TEST_F(DressedContentTest, TheConfettiFallsInTheBakerysColours) {
    const Ref<SceneObject> confetti = Load("Prefabs/GameScene/Confetti/ConfettiMaker");
    ASSERT_TRUE(confetti);
    const Ref<ParticleSystem> system = confetti->GetComponent<ParticleSystem>();
    ASSERT_TRUE(system);
    ASSERT_TRUE(confetti->GetComponent<RandomColorParticles>()) << "the confetti is not coloured";
    system->Play();
    StepSeconds(1);
    std::map<uint32_t, int> colours;
    for (const Particle& particle : system->GetParticles()) {
        const Color c = particle.StartColor;
        EXPECT_FALSE(c.r == 1 && c.g == 1 && c.b == 1) << "a white piece";
        ++colours[(std::lround(c.r * 255) << 16) | (std::lround(c.g * 255) << 8) | std::lround(c.b * 255)];
    }
    ASSERT_GT(system->GetParticleCount(), 20);
    EXPECT_GE(colours.size(), 4u) << "the pieces are not mixed";
}

/// The blended smoothie shows through the shape of its jar, which the pouring step reads from the jar; the mask
/// hides nothing of the smoothie itself, upright or tipped.
TEST_F(DressedContentTest, TheSmoothieShowsThroughTheShapeOfItsJar) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#4A2B18" /></Object>)");
    const Ref<SceneObject> jar = Load("Prefabs/GameScene/Bowl/BlenderPourJar");
    ASSERT_TRUE(jar);
    const std::vector<Ref<WorldSpaceMask>> masks =
        jar->GetComponentsInChildren<WorldSpaceMask>(eSearch::INCLUDE_INACTIVE);
    ASSERT_EQ(masks.size(), 1u) << "the jar has no shape for its smoothie";
    const Ref<WorldSpaceMask> mask = masks.front();
    ASSERT_TRUE(mask->GetMaskTexture());
    SceneObject& smoothie = mask->GetObject();
    smoothie.GetParent()->GetComponent<Volume>()->SetRatio(1);
    for (const float tilt : {0.f, 40.f}) {
        SCOPED_TRACE(tilt);
        jar->FindChild("Body/Content/Tilt")->SetLocalRotation(glm::angleAxis(glm::radians(tilt), Vector3(0, 0, 1)));
        smoothie.SetActive(true);
        Step();
        const Testing::ScreenPicture shown = Testing::DrawScreen();
        smoothie.SetActive(false);
        const Testing::ScreenPicture hidden = Testing::DrawScreen();
        const Bounds box = smoothie.GetComponent<Renderer>()->GetBounds();
        EXPECT_GT(shown.GetChangeFrom(hidden, {box.Center.x - 30, box.Center.y - 60, 60, 120}), 0.9f)
            << "the mask hides the smoothie";
    }
    // Where the jar's shape is not, nothing of it shows.
    const Ref<SceneObject> away = Build(R"(<Object position="400 0 0" />)");
    mask->SetMask(away, mask->GetMaskTexture());
    smoothie.SetActive(true);
    Step();
    const Testing::ScreenPicture masked = Testing::DrawScreen();
    smoothie.SetActive(false);
    const Testing::ScreenPicture hidden = Testing::DrawScreen();
    const Bounds box = smoothie.GetComponent<Renderer>()->GetBounds();
    EXPECT_EQ(masked.GetChangeFrom(hidden, {box.Center.x - 30, box.Center.y - 60, 60, 120}), 0);
}

}

/// What the lifted blender jar holds, smoothie or crushed ice in juice, is shaded in its own colour as it was in the
/// blender, rather than tinted over its grey, which showed strawberry slush dark maroon.
TEST_F(DressedContentTest, ThePouringJarShowsWhatItHoldsInItsOwnColour) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#4A2B18" /></Object>)");
    for (const char* name : {"BlenderPourJar", "SlushPourJar"}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> jar = Load(std::string("Prefabs/GameScene/Bowl/") + name);
        ASSERT_TRUE(jar);
        const Ref<DynamicMixture> mixture = jar->GetComponentInChildren<DynamicMixture>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(mixture);
        const Ref<WorldSpaceMask> mask = jar->GetComponentInChildren<WorldSpaceMask>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(mask);
        SceneObject& fill = mask->GetObject();
        Step(); // the empty jar starts
        const Color strawberry(0.95f, 0.41f, 0.53f, 1);
        mixture->UpdateContentAverageTint(1, 0, strawberry);
        fill.SetActive(true);
        fill.GetComponent<Renderer>()->SetEnabled(true);
        const Testing::ScreenPicture picture = Testing::DrawScreen();
        const Bounds box = fill.GetComponent<Renderer>()->GetBounds();
        // Right of the shine, below the top's chips: the body's mid grey.
        const Color body = picture.At({box.Center.x + 20, box.Center.y - 10});
        EXPECT_THAT(body, Testing::IsColor(strawberry, 0.15f)) << "seen through the jar's glass";
        jar->Destroy();
        Step();
    }
}

namespace {

/// The add-ins of the smoothie, as its tray offers them.
std::vector<std::string> SmoothieAddIns() {
    std::vector<std::string> names;
    const XmlNode* recipe = Documents::FindResource("XML/Recipes/BerrySmoothie");
    if (!recipe) return names;
    std::vector<std::pair<const XmlNode*, bool>> open{{recipe, false}};
    while (!open.empty()) {
        const auto [node, inAddIns] = open.back();
        open.pop_back();
        const bool addIns = inAddIns || node->GetAttribute("stepNickName") == "AddIns";
        if (addIns && node->Name == "ScrollItem") names.push_back(node->GetAttribute("name").value_or(""));
        for (const XmlNode& child : node->Children)
            open.emplace_back(&child, addIns);
    }
    return names;
}

}

/// Each add-in of the smoothie shows what goes into the jar while its jar tips: a spread runs from the lip as a rope,
/// thins and lets go, and seeds, nuts, squares and leaves tumble out of the lip. None only tips its jar and shows
/// nothing going in.
TEST_F(DressedContentTest, EverySmoothieAddInShowsWhatGoesInWhileItsJarTips) {
    using Sprites::Animations::KeltoAnimatedSprite;
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
    const std::vector<std::string> addIns = SmoothieAddIns();
    EXPECT_GE(addIns.size(), 9u);
    int spreads = 0;
    for (const std::string& name : addIns) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> item = Load("Prefabs/GameScene/Ingredient/" + name);
        ASSERT_TRUE(item);
        const Ref<IngredientAnimation> animation =
            item->GetComponentInChildren<IngredientAnimation>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(animation);
        const IngredientAnimation& kind = *animation.Get();
        EXPECT_NE(typeid(kind), typeid(GenericDropIngredientAnimation)) << name << " shows nothing going in";
        // A jar is opened before it tips, and closed again once it stands.
        const Ref<SceneObject> lid = item->FindChild("Jar/Tilt/Lid");
        ASSERT_TRUE(lid) << name << " has no lid of its own";
        const auto lidShows = [&] { return Testing::IsDrawn(*lid->GetComponent<Renderer>()); };
        Step();
        EXPECT_TRUE(lidShows()) << name << " stands open";
        if (Is<ParticleAnimation>(animation)) {
            const Ref<ParticleSystem> pieces = item->GetComponentInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE);
            ASSERT_TRUE(pieces);
            Step();
            animation->StartAnimation();
            for (int frame = 0; frame < 120 && animation->GetAddIngredientState() != AddState::ADDING; ++frame)
                Step();
            ASSERT_EQ(animation->GetAddIngredientState(), AddState::ADDING);
            EXPECT_FALSE(lidShows()) << name << " pours with its lid on";
            StepSeconds(0.3f);
            EXPECT_GT(pieces->GetParticleCount(), 3) << name << " pours nothing";
            Testing::Screenshot("Ingredients/" + name + "-pouring");
            animation->StopAnimation();
            StepSeconds(0.8f);
            EXPECT_EQ(pieces->GetParticleCount(), 0) << name << " pours on after its jar tipped back";
            EXPECT_TRUE(lidShows()) << name << " stays open";
        }
        if (!Is<DoughvaleSpriteAnimation>(animation)) {
            item->Destroy();
            Step();
            continue;
        }
        ++spreads;
        const Ref<KeltoAnimatedSprite> stream =
            item->GetComponentInChildren<KeltoAnimatedSprite>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(stream);
        Step();
        EXPECT_FALSE(stream->GetObject().IsActiveInHierarchy()) << "the stream shows before the jar tips";
        animation->StartAnimation();
        for (int frame = 0; frame < 120 && animation->GetAddIngredientState() != AddState::ADDING; ++frame)
            Step();
        ASSERT_EQ(animation->GetAddIngredientState(), AddState::ADDING);
        Step();
        EXPECT_FALSE(lidShows()) << name << " pours with its lid on";
        EXPECT_TRUE(stream->GetObject().IsActiveInHierarchy()) << "nothing runs from the lip";
        EXPECT_EQ(stream->GetCurrentSprite(), "SpreadStreamBegin1");
        // Down in a rope, which runs on for as long as the jar pours.
        StepSeconds(1.2f);
        EXPECT_TRUE(stream->GetCurrentSprite().starts_with("SpreadStreamLoop")) << stream->GetCurrentSprite();
        Testing::Screenshot("Ingredients/" + name + "-pouring");
        animation->StopAnimation();
        StepSeconds(0.1f);
        EXPECT_TRUE(stream->GetCurrentSprite().starts_with("SpreadStreamEnd")) << "the rope does not thin away";
        StepSeconds(0.8f);
        EXPECT_FALSE(stream->GetObject().IsActiveInHierarchy()) << "the stream hangs on after the pour";
        EXPECT_TRUE(lidShows()) << name << " stays open";
        item->Destroy();
        Step();
    }
    EXPECT_GE(spreads, 2);
}

/// The chocolate's bar slides over its tipped plate row by row while the squares tumble off, and each row goes as it
/// passes the plate's low edge; the plate comes back empty.
TEST_F(DressedContentTest, TheChocolateBarSlidesOffItsPlateRowByRow) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
    for (const char* name : {"Chocolate", "WhiteChocolate"}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> item = Load(std::string("Prefabs/GameScene/Ingredient/Melting/") + name);
        ASSERT_TRUE(item);
        const Ref<IngredientAnimation> animation =
            item->GetComponentInChildren<IngredientAnimation>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(Is<BowlParticleAnimation>(animation)) << name << " does not slide its bar off";
        const Ref<SceneObject> bar = item->FindDescendant("Bar");
        ASSERT_TRUE(bar);
        std::vector<Ref<SceneObject>> rows;
        for (const Ref<SceneObject>& row : bar->GetChildren())
            if (row->GetComponent<Sprites::KeltoSprite>()) rows.push_back(row);
        ASSERT_EQ(rows.size(), 3u);
        const auto shown = [&] {
            return std::ranges::count_if(rows, [](const Ref<SceneObject>& row) { return row->IsActiveInHierarchy(); });
        };
        Step();
        const float start = rows.back()->GetLocalPosition().x;
        animation->StartAnimation();
        for (int frame = 0; frame < 120 && animation->GetAddIngredientState() != AddState::ADDING; ++frame)
            Step();
        ASSERT_EQ(animation->GetAddIngredientState(), AddState::ADDING);
        EXPECT_EQ(shown(), 3) << "a row is gone before the plate tips";
        StepSeconds(0.3f);
        Testing::Screenshot(std::string("Ingredients/") + name + "-sliding");
        EXPECT_LT(rows.back()->GetLocalPosition().x, start - 20) << "the bar stays where it lay";
        EXPECT_LT(shown(), 3) << "no row slides off the plate";
        EXPECT_GT(shown(), 0) << "the whole bar is gone at once";
        StepSeconds(1.f);
        EXPECT_EQ(shown(), 0) << "rows stay on the plate while it pours";
        animation->StopAnimation();
        StepSeconds(0.5f);
        EXPECT_FALSE(bar->IsActiveInHierarchy()) << "the plate does not come back empty";
        item->Destroy();
        Step();
    }
}

/// The slush's bowl of ice shows its heap of cubes until it has tipped them into the jar, and comes back empty: the
/// cubes lie in the jar, not in the bowl that slides away too.
TEST_F(DressedContentTest, TheIceBowlComesBackEmptyOnceItsCubesAreIn) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
    const Ref<SceneObject> item = Load("Prefabs/GameScene/Ingredient/Ice");
    ASSERT_TRUE(item);
    const Ref<IngredientAnimation> animation =
        item->GetComponentInChildren<IngredientAnimation>(eSearch::INCLUDE_INACTIVE);
    ASSERT_TRUE(animation);
    const Ref<SceneObject> heap = item->FindDescendant("Heap");
    ASSERT_TRUE(heap) << "the bowl's cubes are part of its own picture";
    Step();
    EXPECT_TRUE(heap->IsActiveInHierarchy()) << "the bowl comes to the jar empty";
    animation->StartAnimation();
    for (int frame = 0; frame < 120 && animation->GetAddIngredientState() != AddState::ADDING; ++frame)
        Step();
    ASSERT_EQ(animation->GetAddIngredientState(), AddState::ADDING);
    StepSeconds(1.f);
    animation->StopAnimation();
    StepSeconds(0.5f);
    Testing::Screenshot("Ingredients/Ice-poured");
    EXPECT_FALSE(heap->IsActiveInHierarchy()) << "the bowl comes back still full of the cubes it tipped in";
    item->Destroy();
    Step();
}

/// Each tub of ice cream is known by the picture on its front, which shows its own flavour: the plain tub too, which
/// showed nothing, so that a child who cannot read could not tell what it held.
TEST_F(DressedContentTest, EachIceCreamTubShowsItsOwnFlavour) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
    struct Tub {
        const char* Prefix;
        const char* Flavour;
    };
    for (const Tub& flavoured :
         {Tub{"Strawberry", "Strawberry"}, Tub{"Mint", "Mint"}, Tub{"Chocolate", "Chocolate"}, Tub{"", "Vanilla"}}) {
        SCOPED_TRACE(flavoured.Flavour);
        const Ref<SceneObject> tub =
            Load(std::string("Prefabs/GameScene/DessertLayerIngredients/") + flavoured.Prefix + "IceCream");
        ASSERT_TRUE(tub);
        const Ref<SceneObject> badge = tub->FindDescendant("Badge");
        ASSERT_TRUE(badge) << "the tub shows no picture of what it holds";
        const Ref<Sprites::KeltoSprite> picture = badge->GetComponent<Sprites::KeltoSprite>();
        ASSERT_TRUE(picture);
        EXPECT_NE(picture->GetCurrentSprite().find(flavoured.Flavour), std::string::npos)
            << "the tub shows " << picture->GetCurrentSprite();
        Step();
        Testing::Screenshot(std::string("Ingredients/") + flavoured.Flavour + "IceCream");
        tub->Destroy();
        Step();
    }
}

/// The chocolate squares in the saucepan, dark or white, stand whole while the stirring has not yet warmed them, then
/// slump and melt away through their animator, and stay melted.
TEST_F(DressedContentTest, TheSaucepansChocolateSquaresSlumpAndMeltAwayOnceWarmed) {
    for (const char* key : {"Prefabs/GameScene/SpecialIngredient/Saucepan/Chocolate",
                            "Prefabs/GameScene/SpecialIngredient/Saucepan/WhiteChocolate"}) {
        const Ref<SceneObject> item = Load(key);
        ASSERT_TRUE(item);
        const Ref<MeltingSpecialIngredient> chocolate = item->GetComponent<MeltingSpecialIngredient>();
        ASSERT_TRUE(chocolate) << key;
        ASSERT_TRUE(item->FindChild("Piece")->GetComponent<MeltingFallingAnimator>())
            << key << " melts without its animator";
        const Ref<SceneObject> piece = item->FindChild("Piece/Root");
        ASSERT_TRUE(piece) << key;
        Step();
        chocolate->OnMixed(0.1f);
        StepSeconds(0.5f);
        EXPECT_EQ(piece->GetLocalScale().x, 1) << key << " melts before it is warm";
        chocolate->OnMixed(0.3f);
        StepSeconds(0.4f);
        EXPECT_GT(piece->GetLocalScale().x, 1.1f) << key << " does not slump";
        EXPECT_LT(piece->GetLocalScale().y, 0.85f) << key << " does not slump";
        StepSeconds(2);
        EXPECT_LT(piece->GetLocalScale().x, 0.05f) << key << " does not melt away";
        EXPECT_LT(piece->GetLocalScale().y, 0.05f) << key << " does not melt away";
        item->Destroy();
        Step();
    }
    for (const LogEntry& entry : GetLog())
        EXPECT_LT(entry.Level, eLogLevel::WARNING) << entry.GetText();
}

/// What covers the whole screen, the dimming behind a popup, the white the landing page comes out of and the testers'
/// sheet, reaches from one edge of the widest screen to the other and no further; the screen change's mask reaches
/// past them.
class ScreenWideContentTest : public Testing::ManualEngineTest {};

TEST_F(ScreenWideContentTest, WhatCoversTheScreenReachesBothEdgesOfTheWidestScreen) {
    Options.WindowSize = {1664, 768};
    Start();
    const auto expectScreenWide = [](const Ref<SceneObject>& quad, const std::string& what) {
        ASSERT_TRUE(quad) << what;
        EXPECT_NEAR(quad->GetWorldScale().x, 1664, 1) << what;
        EXPECT_NEAR(quad->GetWorldScale().y, 768, 1) << what;
    };
    expectScreenWide(Instantiate(Resources::Load<SceneObject>("Prefabs/Flow/Overlay")), "the popups' dimming");
    struct Quad {
        const char* Scene;
        const char* Path;
    };
    for (const Quad quad : {Quad{"LandingPage", "LandingPage/WhiteScreen"}, Quad{"DebugMenu", "DebugMenu/Sheet"}}) {
        const auto load = Scenes::Load(quad.Scene);
        ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }, 2)) << quad.Scene;
        expectScreenWide(SceneObject::Find(quad.Path), quad.Path);
    }
    // The screen change's mask is widened by the spread of the supported shapes, to past the widest screen's edges,
    // and keeps its height.
    const Ref<SceneObject> mask = Instantiate(Resources::Load<SceneObject>("Prefabs/Transitions/SceneTransition"));
    ASSERT_TRUE(mask);
    EXPECT_NEAR(mask->GetLocalScale().x, 1700, 1) << "the screen change's mask leaves the screen's edges uncovered";
    EXPECT_EQ(mask->GetLocalScale().y, 800);
}

/// The kitchen's way home darkens under the finger, shows pale while the step may not be left, and is whole again
/// once it may.
TEST_F(DressedContentTest, TheHomeButtonDarkensUnderTheFingerAndShowsPaleWhileItMayNotBePressed) {
    CameraManager::Init();
    Step();
    const Ref<SceneObject> home = Build(R"(<Object template="Prefabs/Buttons/Home" position="0 0 -2" />)");
    ASSERT_TRUE(home);
    const Ref<UIButtonColor> button = home->GetComponent<UIButtonColor>();
    ASSERT_TRUE(button) << "the home button does not tint";
    const Ref<KeltoSprite> face = home->FindChild("Face")->GetComponent<KeltoSprite>();
    Step();
    const Vector2 at = Vector2(home->GetPosition());
    Press(at);
    Step();
    const Color down = face->GetColor();
    EXPECT_LT(down.r, 0.95f) << "no darker under the finger";
    EXPECT_FLOAT_EQ(down.a, 1);
    Release();
    Step();
    EXPECT_EQ(face->GetColor(), Color(1, 1, 1, 1));
    button->SetEnabled(false);
    EXPECT_NEAR(face->GetColor().a, 0.6f, 0.001f);
    Press(at);
    Step();
    EXPECT_NEAR(face->GetColor().a, 0.6f, 0.001f) << "a press on it while it may not be pressed changes it";
    Release();
    button->SetEnabled(true);
    EXPECT_EQ(face->GetColor(), Color(1, 1, 1, 1));
}

/// A jug tipped over the bowl sounds its pour a beat at a time while it pours, the clips in turn, and falls silent
/// when it is set upright.
TEST_F(DressedContentTest, ATippedJugSoundsItsPourABeatAtATime) {
    struct Jug {
        const char* Key;
        std::vector<std::string> Beats;
    };
    const Jug jugs[] = {
        {"Prefabs/GameScene/Ingredient/Juice", {"Glug1", "Glug2", "Glug3"}},
        {"Prefabs/GameScene/Ingredient/StrawberryJuice", {"Glug1", "Glug2", "Glug3"}},
        {"Prefabs/GameScene/Ingredient/LemonSyrup", {"Drip1", "Drip2", "Drip3"}},
    };
    const Ref<AudioManager> audio = AudioManager::Instance();
    for (const Jug& jug : jugs) {
        const Ref<SceneObject> item = Load(jug.Key);
        ASSERT_TRUE(item);
        const Ref<TiltableIngredientObject> tiltable = item->GetComponent<TiltableIngredientObject>();
        ASSERT_TRUE(tiltable) << jug.Key;
        ASSERT_TRUE(item->GetComponentInChildren<DoughvaleSequentialSFX>()) << jug.Key << " pours in silence";
        Step();
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (const std::string& beat : jug.Beats)
            clips.push_back(Resources::Load<AudioClip>("Audio/SFX/" + beat));
        const auto sounding = [&] {
            std::vector<std::string> heard;
            for (size_t i = 0; i < clips.size(); ++i)
                if (audio->IsSFXPlaying(clips[i])) heard.push_back(jug.Beats[i]);
            return heard;
        };
        using eEvent = IngredientObject::eIngredientObjectEvent;
        tiltable->NotifyObservers(eEvent::POUR_INGREDIENT_START);
        std::vector<std::string> order;
        for (int frame = 0; frame < std::lround(0.6f / Time::FRAME); ++frame) {
            Step();
            for (const std::string& name : sounding())
                if (std::ranges::find(order, name) == order.end()) order.push_back(name);
        }
        EXPECT_EQ(order, jug.Beats) << jug.Key;
        tiltable->NotifyObservers(eEvent::POUR_INGREDIENT_PAUSED);
        StepSeconds(0.5f);
        EXPECT_TRUE(sounding().empty()) << jug.Key << " goes on sounding once upright";
        item->Destroy();
        Step();
    }
}

/// On the widest screen the next button keeps to the lower right corner, clear of what the step works on, and above the
/// tray where a step has one; the customer who watches the child eat stands larger.
class WideStepTest : public Testing::ManualEngineTest {};

TEST_F(WideStepTest, TheNextButtonKeepsToTheCornerOfTheWidestScreen) {
    Options.WindowSize = {1664, 768};
    Start();
    const Ref<SceneObject> step = Instantiate(Resources::Load<SceneObject>("Prefabs/GameScene/Step/StepScene"));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->FindChild("NextButton")->GetLocalPosition(), Vector3(660, -290, -5));
    for (const char* scene : {"DecoratingStep", "SprinklesStep"}) {
        const auto load = Scenes::Load(scene);
        ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }, 2)) << scene;
        const Ref<SceneObject> root = SceneObject::Find(scene);
        ASSERT_TRUE(root) << scene;
        const Ref<SceneObject> next = root->FindChild("NextButton");
        ASSERT_TRUE(next) << scene;
        EXPECT_EQ(next->GetLocalPosition(), Vector3(660, -130, -5)) << scene;
    }
    // The customer who watches the child eat or drink stands larger where the screen leaves room beside the treat.
    for (const char* scene : {"EatingStep", "DrinkStep"}) {
        const auto load = Scenes::Load(scene);
        ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }, 2)) << scene;
        const Ref<SceneObject> root = SceneObject::Find(scene);
        ASSERT_TRUE(root) << scene;
        EXPECT_EQ(root->FindChild("PuppetAnchor")->GetLocalScale(), Vector3(0.8f, 0.8f, 1)) << scene;
    }
}

/// A phone's screen is smaller in the hand than a tablet's: there the new desserts' board stands larger and its words
/// are set in a larger type, where they keep their size in the world rather than stretch with the board; on a tablet
/// the board stands as it is set out.
class DeviceFittingTest : public Testing::ManualEngineTest {};

TEST_F(DeviceFittingTest, TheNewDessertsBoardStandsLargerOnAPhone) {
    struct Screen {
        Vector2Int Size;
        float BoardScale;
        int WordsSize;
    };
    for (const Screen& screen : {Screen{{1024, 768}, 1, 29}, Screen{{1080, 720}, 1, 29}, Screen{{1152, 720}, 1.08f, 31},
                                 Screen{{1280, 720}, 1.16f, 33}, Screen{{1664, 768}, 1.16f, 33}}) {
        Options.WindowSize = screen.Size;
        RunLaunch([&] {
            CameraManager::Init();
            Step();
            const auto load = Scenes::Load("NewDessertsPopup");
            ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }, 2));
            const Ref<SceneObject> board = SceneObject::Find("NewDessertsPopup/Board");
            ASSERT_TRUE(board);
            EXPECT_NEAR(board->GetLocalScale().x, screen.BoardScale, 1e-4f) << screen.Size.x;
            EXPECT_NEAR(board->GetLocalScale().y, screen.BoardScale, 1e-4f) << screen.Size.x;
            const Ref<SceneObject> words = board->FindChild("Text01");
            EXPECT_EQ(words->GetComponent<TextMesh>()->GetFontSize(), screen.WordsSize) << screen.Size.x;
            EXPECT_NEAR(words->GetWorldScale().x, 1, 1e-4f) << screen.Size.x << ": the words stretch with the board";
        });
    }
}

/// Over the pour button, the device that the child may tip instead is the one in the child's hands: a tablet up to
/// 3:2, a phone on a wider screen. It tips over now and then.
TEST_F(DeviceFittingTest, ThePourHintTipsTheDeviceInTheChildsHands) {
    for (const auto& [size, isTablet] :
         {std::pair{Vector2Int{1024, 768}, true}, std::pair{Vector2Int{1080, 720}, true},
          std::pair{Vector2Int{1152, 720}, false}, std::pair{Vector2Int{1560, 720}, false}}) {
        Options.WindowSize = size;
        RunLaunch([&] {
            CameraManager::Init();
            Step();
            const Ref<SceneObject> hint = Resources::Load<SceneObject>("Prefabs/GameScene/Hints/PourTiltHint");
            ASSERT_TRUE(hint);
            const Ref<SceneObject> shown = Instantiate(hint);
            const Ref<SceneObject> device = shown->FindChild("TiltButton/Device");
            ASSERT_TRUE(device && device->GetComponent<ShowHideFromDeviceType>()) << "the hint shows no device";
            EXPECT_EQ(device->FindChild("Tablet")->IsActiveSelf(), isTablet) << size.x;
            EXPECT_EQ(device->FindChild("Phone")->IsActiveSelf(), !isTablet) << size.x;
            float most = 0;
            for (int frame = 0; frame < 200; ++frame, Step())
                most = std::max(most, std::abs(device->GetLocalEulerAngles().z));
            EXPECT_GT(most, 10) << "the device never tips";
        });
    }
}

/// A treat that waits to be dipped shows an arrow bowing from it over into the pot; of two treats that wait, one
/// arrow shows at a time, and the other's once the first has gone.
TEST_F(DressedContentTest, ATreatWaitingToBeDippedShowsTheWayIntoThePotOneArrowAtATime) {
    struct Treat {
        Ref<DippingController> Controller;
        Ref<Renderer> Arrow;
    };
    std::vector<Treat> treats;
    for (const char* key : {"Prefabs/GameScene/Dessert/FruitPop", "Prefabs/GameScene/Dessert/CandyApple"}) {
        const Ref<SceneObject> treat = Load(key);
        ASSERT_TRUE(treat);
        const Ref<CurveHint> hint = treat->GetComponentInChildren<CurveHint>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(hint) << key << " shows no way into the pot";
        treats.push_back(
            {treat->GetComponent<DippingController>(), hint->GetObject().FindChild("Arrow")->GetComponent<Renderer>()});
        ASSERT_TRUE(treats.back().Controller) << key;
    }
    Step();
    // The arrow bows from the treat's picture, where a finger pressed at its tail takes the treat, rather than from
    // its edge or the empty counter beside it.
    const auto startsOnTheTreat = [&](size_t i) {
        constexpr float FINGER = 40;
        const Ref<BoxCollider> area =
            treats[i].Controller->GetObject().GetComponentInChildren<BoxCollider>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(area) << i;
        const Bounds arrow = treats[i].Arrow->GetBounds();
        const Bounds touch = area->GetBounds();
        // It points away from the treat, into the pot: its tail is the end nearest the treat.
        const bool pointsLeft = arrow.Center.x < touch.Center.x;
        const float tail = pointsLeft ? arrow.GetMax().x : arrow.GetMin().x;
        EXPECT_GE(tail, touch.GetMin().x + FINGER) << i << ": the arrow starts beside the treat";
        EXPECT_LE(tail, touch.GetMax().x - FINGER) << i << ": the arrow starts beside the treat";
    };
    const auto shown = [&] {
        std::vector<size_t> which;
        for (size_t i = 0; i < treats.size(); ++i)
            if (treats[i].Arrow->GetObject().IsActiveInHierarchy() &&
                treats[i].Arrow->GetMaterial()->GetColor().a > 0.9f)
                which.push_back(i);
        return which;
    };
    // A hidden arrow is switched off, so that it adds nothing to the treat's drawn size, where the stickers go.
    const auto switchedOff = [&] {
        return std::ranges::none_of(treats, [](const Treat& treat) { return treat.Arrow->GetObject().IsActiveSelf(); });
    };
    EXPECT_TRUE(switchedOff()) << "an arrow is on before the treat waits";
    for (const Treat& treat : treats)
        treat.Controller->SetIsActive(true);
    ASSERT_TRUE(StepUntil([&] { return !shown().empty(); }, 6)) << "no arrow shows while the treats wait";
    const std::vector<size_t> first = shown();
    ASSERT_EQ(first.size(), 1u) << "one arrow at a time";
    startsOnTheTreat(first[0]);
    treats[first[0]].Controller->SetIsActive(false);
    StepSeconds(0.6f);
    EXPECT_TRUE(shown().empty()) << "the arrow stays once its treat is taken";
    EXPECT_TRUE(StepUntil([&] { return shown() == std::vector<size_t>{1 - first[0]}; }, 12)) << "the other never shows";
    startsOnTheTreat(1 - first[0]);
    treats[1 - first[0]].Controller->SetIsActive(false);
    EXPECT_TRUE(StepUntil(switchedOff, 4)) << "an arrow stays on once its treat is dipped";
}

/// The stream of a pour stands still while the game is paused and ripples on from there once it goes on.
TEST_F(DressedContentTest, APoursStreamStandsStillWhileTheGameIsPaused) {
    for (const char* key : {"Prefabs/GameScene/Ingredient/Juice", "Prefabs/GameScene/Ingredient/Milk"}) {
        const Ref<SceneObject> item = Load(key);
        ASSERT_TRUE(item);
        const Ref<ClipCycleAnimation> cycle =
            item->GetComponentInChildren<ClipCycleAnimation>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(cycle) << key;
        const Ref<SceneObject> stream = cycle->GetObject().FindChild("Stream");
        ASSERT_TRUE(stream) << key;
        ASSERT_TRUE(stream->GetComponent<PausableAnimationComponent>()) << key << " ripples on through a pause";
        stream->SetActive(true);
        const Ref<ClipPlayer> player = stream->GetComponent<ClipPlayer>();
        player->Play("cycle");
        Step(3);
        PauseManager::Instance()->Pause();
        Step();
        const float held = player->GetState("cycle")->GetTime();
        Step(10);
        EXPECT_FLOAT_EQ(player->GetState("cycle")->GetTime(), held) << key;
        PauseManager::Instance()->Resume();
        Step(3);
        EXPECT_NE(player->GetState("cycle")->GetTime(), held) << key << " stays still after the pause";
        item->Destroy();
        Step();
    }
}

/// As a jug or carton stops pouring and tips back, the last of its stream leaves the lip and falls into the bowl: its
/// top comes down at once while its foot stays where it lands, and none of it hangs in the air where the lip was.
TEST_F(DressedContentTest, APoursStreamEndsByFallingIntoTheBowl) {
    for (const char* key : {"Prefabs/GameScene/Ingredient/Juice", "Prefabs/GameScene/Ingredient/Milk"}) {
        const Ref<SceneObject> item = Load(key);
        ASSERT_TRUE(item);
        const Ref<ClipCycleAnimation> cycle =
            item->GetComponentInChildren<ClipCycleAnimation>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(cycle) << key;
        const Ref<SceneObject> stream = cycle->GetObject().FindChild("Stream");
        ASSERT_TRUE(stream) << key;
        cycle->Play();
        StepSeconds(0.6f);
        const Bounds pouring = Testing::GetDrawnBounds(*stream);
        const float length = pouring.Size.y;
        ASSERT_GT(length, 100) << key << " pours a stream";
        cycle->Stop();
        StepSeconds(0.1f);
        const Bounds ending = Testing::GetDrawnBounds(*stream);
        EXPECT_LT(ending.GetMax().y, pouring.GetMax().y - length / 3)
            << key << ": the end of the stream still hangs from the lip as it tips back";
        EXPECT_NEAR(ending.GetMin().y, pouring.GetMin().y, length * 0.05f) << key << ": its foot leaves the bowl";
        StepSeconds(0.3f);
        EXPECT_TRUE(Testing::GetDrawnBounds(*stream).Size.y < 12 || !stream->IsActiveInHierarchy())
            << key << ": a stream is left once it has run out";
        item->Destroy();
        Step();
    }
}

/// Cream is too thick to pour as the milk's stretched stream: its drawn ribbon swells over the spout, ripples frame by
/// frame for as long as the carton pours, thins away once it tips back, and takes the cream's colour.
TEST_F(DressedContentTest, TheCreamRunsFromItsCartonInADrawnRibbon) {
    using Sprites::Animations::KeltoAnimatedSprite;
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFF3E0" /></Object>)");
    const Ref<SceneObject> item = Load("Prefabs/GameScene/Ingredient/Cream");
    ASSERT_TRUE(item);
    const Ref<IngredientAnimation> animation =
        item->GetComponentInChildren<IngredientAnimation>(eSearch::INCLUDE_INACTIVE);
    ASSERT_TRUE(Is<LiquidAnimation>(animation));
    const Ref<KeltoCycleAnimation> ribbon =
        item->GetComponentInChildren<KeltoCycleAnimation>(eSearch::INCLUDE_INACTIVE);
    ASSERT_TRUE(ribbon) << "the cream pours as a stretched picture";
    const Ref<KeltoAnimatedSprite> frames = ribbon->GetObject().GetComponent<KeltoAnimatedSprite>();
    ASSERT_TRUE(frames);
    Step();
    const SceneObject& shown = ribbon->GetObject();
    EXPECT_FALSE(shown.IsActiveInHierarchy()) << "the ribbon hangs from the carton before it tips";
    EXPECT_EQ(shown.GetComponent<Renderer>()->GetMaterial()->GetColor(), Color::FromBytes(0xFF, 0xF4, 0xE6));
    animation->StartAnimation();
    for (int frame = 0; frame < 120 && animation->GetAddIngredientState() != AddState::ADDING; ++frame)
        Step();
    ASSERT_EQ(animation->GetAddIngredientState(), AddState::ADDING);
    Step();
    EXPECT_TRUE(shown.IsActiveInHierarchy()) << "nothing runs from the spout";
    EXPECT_TRUE(frames->GetCurrentSprite().starts_with("CreamStreamStart")) << frames->GetCurrentSprite();
    std::set<std::string> ripples;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        if (frames->GetCurrentSprite().starts_with("CreamStreamCycle")) ripples.insert(frames->GetCurrentSprite());
    }
    EXPECT_GE(ripples.size(), 3u) << "the ribbon stands still while it pours";
    EXPECT_TRUE(frames->GetCurrentSprite().starts_with("CreamStreamCycle"))
        << "the ribbon stops while the carton pours";
    Testing::Screenshot("Ingredients/Cream-pouring");
    animation->StopAnimation();
    StepSeconds(0.1f);
    EXPECT_TRUE(frames->GetCurrentSprite().starts_with("CreamStreamEnd"))
        << "the ribbon does not thin away: " << frames->GetCurrentSprite() << " " << shown.IsActiveInHierarchy();
    StepSeconds(0.6f);
    EXPECT_FALSE(shown.IsActiveInHierarchy()) << "the ribbon hangs on after the pour";
}

/// A spoon that waits in its bowl to be taken pulses rings of light around its handle, twice a showing, until the child
/// takes it.
TEST_F(DressedContentTest, ASpoonWaitingInItsBowlPulsesUntilItIsTaken) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#EDBE86" /></Object>)");
    for (const char* key :
         {"Prefabs/GameScene/RecipeItem/DoughnutBatterSpoon", "Prefabs/GameScene/RecipeItem/TartFruitSpoon"}) {
        const Ref<SceneObject> item = Load(key);
        ASSERT_TRUE(item);
        const Ref<PulsingHintAnimation> hint =
            item->GetComponentInChildren<PulsingHintAnimation>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(hint) << key << " waits without a pulse";
        const Ref<SceneObject> rings = hint->GetObject().FindChild("Pulse");
        ASSERT_TRUE(rings);
        const Ref<BowlAndSpoon> spoon = item->GetComponent<BowlAndSpoon>();
        ASSERT_TRUE(spoon);
        Step();
        EXPECT_FALSE(rings->IsActiveSelf()) << key << " pulses before it waits";
        spoon->SetIsActive(true);
        float smallest = 10, largest = 0;
        for (int frame = 0; frame < std::lround(2.5f / Time::FRAME); ++frame) {
            Step();
            if (!rings->IsActiveSelf()) continue;
            const float scale = rings->FindChild("First")->GetLocalScale().x;
            smallest = std::min(smallest, scale);
            largest = std::max(largest, scale);
            if (std::abs(scale - 1) < 0.02f)
                Testing::Screenshot(fmt::format("spoon-pulse-{}", spoon->GetObject().GetName()));
        }
        EXPECT_LT(smallest, 0.7f) << key;
        EXPECT_GT(largest, 1.2f) << key << " never swells";
        spoon->SetIsActive(false);
        Step();
        EXPECT_FALSE(rings->IsActiveSelf()) << key << " pulses on once the spoon is taken";
        item->Destroy();
        Step();
    }
}

/// A bowl waiting to be poured is what the child uses next, so once its pour step makes it ready and the child leaves
/// it alone, it shakes where it stands, as the sacks do, and comes to rest on its spot again.
TEST_F(DressedContentTest, ABowlWaitingToPourShakesWhenLeftAlone) {
    for (const char* key : {"Prefabs/GameScene/Bowl/BatterBowl", "Prefabs/GameScene/Bowl/TartDoughBowl"}) {
        const Ref<SceneObject> bowl = Load(key);
        ASSERT_TRUE(bowl);
        const Ref<InactivityObject> nudge = bowl->GetComponentInChildren<InactivityObject>(eSearch::INCLUDE_INACTIVE);
        ASSERT_TRUE(nudge) << key << " never nudges";
        ASSERT_TRUE(bowl->FindChild("Body"));
        EXPECT_EQ(&nudge->GetObject(), bowl->FindChild("Body").Get()) << key << " shakes apart from what is touched";
        const Ref<BowlTransferController> pour = bowl->GetComponent<BowlTransferController>();
        ASSERT_TRUE(pour) << key;
        Step();
        // The pour step makes the bowl ready to be poured, as it waits from the start.
        pour->EnableBowlTransfer(true);
        const Vector3 rest = nudge->GetObject().GetPosition();
        float farthest = 0;
        for (float t = 0; t < 4.9f; t += 0.1f) {
            StepSeconds(0.1f);
            farthest = std::max(farthest, glm::distance(nudge->GetObject().GetPosition(), rest));
        }
        EXPECT_EQ(farthest, 0) << key << " shakes before five seconds";
        for (float t = 0; t < 0.7f; t += 0.05f) {
            StepSeconds(0.05f);
            farthest = std::max(farthest, glm::distance(nudge->GetObject().GetPosition(), rest));
        }
        EXPECT_GT(farthest, 1) << key << " stays still when left alone";
        // It shakes again on the ingredients' beat, about every 5.8 seconds, not at once.
        StepSeconds(0.4f);
        float again = 0;
        for (float t = 0; t < 4.6f; t += 0.1f) {
            StepSeconds(0.1f);
            again = std::max(again, glm::distance(nudge->GetObject().GetPosition(), rest));
        }
        EXPECT_LT(again, 0.01f) << key << " shakes again too soon";
        for (float t = 0; t < 1.2f; t += 0.05f) {
            StepSeconds(0.05f);
            again = std::max(again, glm::distance(nudge->GetObject().GetPosition(), rest));
        }
        EXPECT_GT(again, 1) << key << " shakes only once";
        pour->EnableBowlTransfer(false);
        StepSeconds(0.4f);
        EXPECT_LT(glm::distance(nudge->GetObject().GetPosition(), rest), 0.01f) << key << " rests off its spot";
        bowl->Destroy();
        Step();
    }
}

#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/recipe/RecipeManager.h"

namespace {

/// What melts in the saucepan lies side by side: the butter, tipped in after the chocolate, leaves the squares in
/// sight rather than covering them.
TEST_F(DressedContentTest, TheSaucepansButterLiesBesideTheChocolateItMeltsWith) {
    for (const char* chocolate : {"WhiteChocolate", "Chocolate"}) {
        const Ref<SceneObject> pot = Load("Prefabs/GameScene/Bowl/ChocolatePot");
        ASSERT_TRUE(pot);
        const Ref<Bowl> bowl = pot->GetComponent<Bowl>();
        // As the melting step has it: a cup of chocolate and a quarter of butter.
        RecipeManager::Instance()->AddIngredientToRecipe(chocolate, 1, eIngredientUnit::CUP);
        RecipeManager::Instance()->AddIngredientToRecipe("Butter", 0.25f, eIngredientUnit::CUP);
        bowl->AddIngredient(chocolate, 1);
        bowl->AddIngredient("Butter", 0.25f);
        Step();
        const auto piecesOf = [&](const std::string& type) {
            const Ref<SpecialIngredient> piece = bowl->GetBowlContentController()->GetLastAddedSpecialIngredient(type);
            return piece ? Testing::GetDrawnBounds(piece->GetObject()) : Bounds();
        };
        const Bounds squares = piecesOf(chocolate), butter = piecesOf("Butter");
        ASSERT_GT(squares.Size.x, 0) << chocolate << " left no squares in the pan";
        ASSERT_GT(butter.Size.x, 0) << "the butter left nothing in the pan";
        const float shared = std::max(0.0f, std::min(squares.GetMax().x, butter.GetMax().x) -
                                                std::max(squares.GetMin().x, butter.GetMin().x));
        EXPECT_LT(shared, squares.Size.x / 3) << "the butter covers the " << chocolate;
        pot->Destroy();
        Step();
    }
}

TEST_F(DressedContentTest, EachCupcakesRisenDomeLiesUnderItsFrosting) {
    const Ref<SceneObject> cakes = Load("Prefabs/GameScene/Dessert/BakedCupcakes");
    ASSERT_TRUE(cakes);
    Step();
    const Ref<SceneObject> anchor = cakes->FindChild("Cakes/IcingAnchor");
    ASSERT_TRUE(anchor);
    const Ref<SceneObject> icing = Load("Prefabs/GameScene/IcingCanvas/CupcakeIcing");
    ASSERT_TRUE(icing);
    icing->SetPosition(anchor->GetPosition());
    const std::shared_ptr<Texture2D> swirls = Resources::Load<Texture2D>("Textures/Icing/CupcakeSwirls");
    ASSERT_TRUE(swirls);
    const Bounds canvas = icing->FindChild("Canvas")->GetComponent<Renderer>()->GetBounds();
    const auto frosted = [&](Vector2 point) {
        const Vector2 uv = (point - Vector2(canvas.GetMin())) / Vector2(canvas.Size);
        return swirls->GetPixelBilinear(uv.x, uv.y).a > 0.5f;
    };
    for (int cup = 1; cup <= 6; ++cup) {
        const Ref<SceneObject> dome = cakes->FindChild(fmt::format("Cakes/Cup{}/Content/Rising/Picture", cup));
        const Ref<SceneObject> full = cakes->FindChild(fmt::format("Cakes/Cup{}/Content/Rising/Full", cup));
        ASSERT_TRUE(dome && full);
        // Risen in the oven as far as it goes.
        dome->SetLocalPosition(full->GetLocalPosition());
        dome->SetLocalScale(full->GetLocalScale());
        const Bounds drawn = dome->GetComponent<Renderer>()->GetBounds();
        // The dome's round top, a little inside its outline: what shows of it must be frosted.
        const Vector2 base(drawn.Center.x, drawn.GetMin().y);
        const Vector2 reach(drawn.Size.x / 2 - 6, drawn.Size.y - 6);
        for (int step = 1; step < 12; ++step) {
            const float angle = glm::pi<float>() * static_cast<float>(step) / 12;
            const Vector2 point = base + Vector2(std::cos(angle) * reach.x, std::sin(angle) * reach.y * 0.75f + 6);
            EXPECT_TRUE(frosted(point)) << "cup " << cup << ": the dome shows at " << point.x << ", " << point.y;
        }
    }
}

/// The sheen that pressing leaves on the crispy slab, once all of it is pressed, covers the slab to its outline: its
/// picture was narrower at the back than at the front, so that the unpressed mix showed in both back corners from
/// the press to the cut.
TEST_F(DressedContentTest, TheCrispySlabsPressedSheenCoversTheWholeSlab) {
    const Ref<SceneObject> slab = Load("Prefabs/GameScene/Dessert/CrispySlab");
    ASSERT_TRUE(slab);
    Step();
    const std::shared_ptr<Texture2D> sheen = Resources::Load<Texture2D>("Textures/Press/PressedMix");
    ASSERT_TRUE(sheen);
    const Bounds pressed = slab->FindChild("Press")->GetComponent<Renderer>()->GetBounds();
    const Bounds whole = slab->FindChild("Whole")->GetComponent<Renderer>()->GetBounds();
    // The slab's top a little inside its outline and its rounded corners.
    constexpr float INSIDE = 14;
    const Vector2 low = Vector2(whole.GetMin()) + INSIDE, high = Vector2(whole.GetMax()) - INSIDE;
    std::vector<std::string> bare;
    for (int row = 0; row <= 8; ++row)
        for (int column = 0; column <= 20; ++column) {
            const Vector2 point = low + (high - low) * Vector2(column / 20.0f, row / 8.0f);
            const Vector2 uv = (point - Vector2(pressed.GetMin())) / Vector2(pressed.Size);
            if (sheen->GetPixelBilinear(uv.x, uv.y).a < 0.1f)
                bare.push_back(fmt::format("({:.0f}, {:.0f})", point.x, point.y));
        }
    EXPECT_THAT(bare, testing::IsEmpty()) << "the pressed slab shows no sheen there";
}

/// The crispy mix lies inside its pan, against its walls: the pan's inside narrowed toward the back more than the slab
/// did, so that the slab's back corners lay over the pan's side walls from the press to the cut.
/// Stirred, the crispy mix goes on shaking a moment while its pan slides away: it goes along with the pan inside its
/// rim, where it was held back toward where the pan had been and stood out over the rim on the side it left.
TEST_F(DressedContentTest, AShakingMixGoesAlongWithItsSlidingPan) {
    const Ref<SceneObject> pan = Load("Prefabs/GameScene/Bowl/CrispySaucepan");
    ASSERT_TRUE(pan);
    const Ref<ScalableMixture> mixture = pan->GetComponentInChildren<ScalableMixture>();
    const Ref<SceneObject> mix = pan->FindChild("Content/Mix/Picture");
    const Ref<SceneObject> rest = pan->FindChild("Content/Mix/Empty");
    ASSERT_TRUE(mixture && mix && rest);
    mixture->SetShakeIntensity(1);
    float farthest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // As the step's items slide out, some 500 units a second.
        if (frame >= 30) pan->SetPosition(pan->GetPosition() + Vector3(-8, 0, 0));
        mixture->ShakeMixedPowderVolume();
        Step();
        farthest = std::max(farthest, glm::distance(Vector2(mix->GetPosition()), Vector2(rest->GetPosition())));
    }
    EXPECT_LT(farthest, ScalableMixture::SHAKE_POSITION_FACTOR + 1.5f) << "the mix is left behind by its pan";
}

TEST_F(DressedContentTest, TheCrispySlabLiesInsideItsPansWalls) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#4A2B18" /></Object>)");
    const Ref<SceneObject> slab = Load("Prefabs/GameScene/Dessert/CrispySlab");
    ASSERT_TRUE(slab);
    Step();
    const Ref<SceneObject> whole = slab->FindChild("Whole");
    const Bounds outline = whole->GetComponent<Renderer>()->GetBounds();
    for (const char* part : {"Whole", "Press", "Front"})
        slab->FindChild(part)->SetActive(false);
    const Testing::ScreenPicture pan = Testing::Screenshot("crispy-pan-inside");
    // Just inside the slab's edges and its rounded corners, the bare pan shows its light inside, not its grey walls
    // nor what lies beyond them.
    constexpr float EDGE = 4, CORNER = 10;
    const Vector2 low = Vector2(outline.GetMin()) + EDGE, high = Vector2(outline.GetMax()) - EDGE;
    std::vector<Vector2> points;
    for (int step = 0; step <= 20; ++step) {
        const float x = low.x + CORNER + (high.x - low.x - 2 * CORNER) * step / 20.0f;
        const float y = low.y + CORNER + (high.y - low.y - 2 * CORNER) * step / 20.0f;
        points.insert(points.end(), {{x, low.y}, {x, high.y}, {low.x, y}, {high.x, y}});
    }
    for (const float cornerX : {low.x + CORNER, high.x - CORNER})
        for (const float cornerY : {low.y + CORNER, high.y - CORNER})
            points.push_back(Vector2(cornerX, cornerY) +
                             Vector2(cornerX < 0 ? -1 : 1, cornerY < 0 ? -1 : 1) * (CORNER * 0.7071f));
    std::vector<std::string> over;
    for (const Vector2& point : points) {
        const Color shown = pan.At(point + Vector2(slab->GetPosition()));
        if (std::min({shown.r, shown.g, shown.b}) < 0.74f)
            over.push_back(fmt::format("({:.0f}, {:.0f})", point.x, point.y));
    }
    EXPECT_THAT(over, testing::IsEmpty()) << "the slab lies over the pan's walls there";
}

/// What an icing canvas counts as iced lies on the icing it draws: a child who ices every ring as it looks has iced
/// what the step counts, where points over the holes and between the rings kept the step from ever being done.
TEST_F(DressedContentTest, EveryPointAnIcingCountsLiesOnTheIcingItDraws) {
    struct Icing {
        const char* Canvas;
        const char* Picture;
    };
    constexpr Icing ICINGS[] = {{"DoughnutGlaze", "Textures/Icing/DoughnutGlaze"}};
    for (const Icing& icing : ICINGS) {
        const Ref<SceneObject> prefab = Load(std::string("Prefabs/GameScene/IcingCanvas/") + icing.Canvas);
        ASSERT_TRUE(prefab);
        Step();
        const Ref<Gameplay::Drawing::CanvasEvaluation> evaluation =
            prefab->FindChild("Canvas/Evaluation")->GetComponent<Gameplay::Drawing::CanvasEvaluation>();
        const std::shared_ptr<Texture2D> picture = Resources::Load<Texture2D>(icing.Picture);
        ASSERT_TRUE(evaluation && picture) << icing.Canvas;
        evaluation->GenerateCheckpoints();
        ASSERT_GT(evaluation->GetCheckPointCount(), 0) << icing.Canvas;
        const Bounds canvas = prefab->FindChild("Canvas")->GetComponent<Renderer>()->GetBounds();
        int off = 0;
        for (const auto& checkpoint : evaluation->GetCheckpoints()) {
            const Vector2 uv = (checkpoint.Position - Vector2(canvas.GetMin())) / Vector2(canvas.Size);
            if (picture->GetPixelBilinear(uv.x, uv.y).a <= 0.5f) ++off;
        }
        EXPECT_EQ(off, 0) << icing.Canvas << ": " << off << " of " << evaluation->GetCheckPointCount()
                          << " points counted where no icing is drawn";
    }
}

}

#include "game/steps/finishing/SprinklesCanvas.h"

namespace Kelto::Baking::DressedContentTests {

/// The sprinkles that fall from the finger of the hand showing the sprinkling land on the cake's top, where they fell
/// past the front of the icing and down the sponge's side.
TEST_F(DressedContentTest, TheCakeHandsFallingSprinklesLandOnTheIcing) {
    Build(R"(<Object position="0 0 -1000"><Camera backgroundColor="#FFFFFF" /></Object>)");
    const Ref<SceneObject> icing = Load("Prefabs/GameScene/IcingCanvas/CakeIcing");
    ASSERT_TRUE(icing);
    Step();
    const Ref<SprinklesCanvas> canvas = icing->FindChild("Sprinkles")->GetComponent<SprinklesCanvas>();
    ASSERT_TRUE(canvas && canvas->GetFallingSprinkles());
    canvas->SetFallingSprinkles("Rainbow");
    canvas->StartHint();
    // The top is drawn as an oval that fills its box.
    const Bounds top = canvas->GetSprinkledArea();
    const Vector2 middle(top.Center), half(top.GetExtents());
    int fell = 0;
    float furthest = 0;
    Vector2 worst{0};
    for (float elapsed = 0; elapsed < 6; elapsed += Time::FRAME) {
        Step();
        for (const Particle& particle : canvas->GetFallingSprinkles()->GetParticles()) {
            const Vector2 off = (Vector2(particle.Position) - middle) / half;
            ++fell;
            if (glm::length(off) > furthest) {
                furthest = glm::length(off);
                worst = Vector2(particle.Position);
            }
        }
    }
    EXPECT_GT(fell, 0) << "no sprinkles fell from the hand";
    EXPECT_LE(furthest, 1) << "a sprinkle falls off the top, at " << worst.x << ", " << worst.y << ", for a top from "
                           << top.GetMin().x << ", " << top.GetMin().y << " to " << top.GetMax().x << ", "
                           << top.GetMax().y;
}

}
