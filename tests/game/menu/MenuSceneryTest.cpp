#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Content.h"
#include "engine/resources/Documents.h"
#include "engine/resources/ObjectReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/menu/mainmenu/MainMenuScroller.h"
#include "game/presentation/rendering/PostProcessing.h"
#include "support/EngineTest.h"

namespace Doughvale::MainMenu {

namespace {

using MenuSceneryTest = Testing::EngineTest;

std::string SpriteOf(const Ref<SceneObject>& scene, const char* path) {
    return scene->FindChild(path)->GetComponent<KeltoSprite>()->GetCurrentSprite();
}

/// The ambience gives a formattable sprite its ambient picture, leaves one that already shows it, switches the others
/// to one picture, and puts every sprite back as it was.
TEST_F(MenuSceneryTest, TheAmbienceSwitchesItsSpritesAndPutsThemBack) {
    const Ref<SceneObject> scene = Build(R"(<Object>
        <MainMenuBackground parallaxValue="0.5" backgroundAnchor="Wall">
          <sprites>
            <Item sprites="Lamp, Lit" spriteName="{0}Pressed" />
            <Item sprites="Sign" isFormattable="false" spriteName="Home" />
          </sprites>
        </MainMenuBackground>
        <Object name="Wall" />
        <Object name="Lamp"><KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Next" /></Object>
        <Object name="Lit"><KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="NextPressed" /></Object>
        <Object name="Sign"><KeltoSprite atlasData="SpriteAtlas/Buttons/ButtonsData" currentSprite="Play" /></Object>
      </Object>)");
    const Ref<MainMenuBackground> background = scene->GetComponent<MainMenuBackground>();
    background->EnableAmbience();
    EXPECT_EQ(SpriteOf(scene, "Lamp"), "NextPressed");
    EXPECT_EQ(SpriteOf(scene, "Lit"), "NextPressed");
    EXPECT_EQ(SpriteOf(scene, "Sign"), "Home");
    background->DisableAmbience();
    EXPECT_EQ(SpriteOf(scene, "Lamp"), "Next");
    // The sprite that kept its picture was not remembered, so the lamp's old name is the only one given back.
    EXPECT_EQ(SpriteOf(scene, "Lit"), "NextPressed");
    EXPECT_EQ(SpriteOf(scene, "Sign"), "Play");

    background->Move({100, 0, 0});
    EXPECT_EQ(scene->FindChild("Wall")->GetPosition().x, 50);
}

/// The shipped menu keeps its evening: a picture effect of the menu's own camera shown on a renderer, and an evening
/// picture in its atlas for every sprite that the ambience switches. A missing picture would show the atlas's first.
TEST_F(MenuSceneryTest, TheShippedMenuHasItsEveningEffectAndItsEveningPictures) {
    const Engine::ContentFile* file = Engine::Content::Find("scenes/MainMenu.xml");
    ASSERT_TRUE(file);
    SceneObject& shelf = Engine::World::GetTemplateShelf();
    Engine::ObjectReader(Engine::Documents::Get(*file)).ReadInto(shelf);
    const Ref<SceneObject> menu = shelf.GetChildren().back();
    ASSERT_EQ(menu->GetName(), "MainMenu");

    const Ref<MainMenuBackground> background = menu->FindChild("Bakery")->GetComponent<MainMenuBackground>();
    ASSERT_TRUE(background);
    const auto effect = background->GetAmbience().As<Kelto::Baking::PostProcessing::SimpleRendererUpdate>();
    ASSERT_TRUE(effect) << "the menu's ambience has a picture effect";
    ASSERT_TRUE(effect->GetPostProcessCamera());
    EXPECT_EQ(effect->GetPostProcessCamera()->GetComponent<Camera>(),
              menu->FindChild("MenuCamera")->GetComponent<Camera>());
    EXPECT_TRUE(effect->GetRenderer());

    ASSERT_FALSE(background->GetAmbienceSprites().empty());
    for (const MainMenuBackground::AmbienceSprite& entry : background->GetAmbienceSprites()) {
        ASSERT_FALSE(entry.Sprites.empty());
        for (const Ref<KeltoSprite>& sprite : entry.Sprites) {
            ASSERT_TRUE(sprite);
            const std::string evening = entry.IsFormattable
                                            ? fmt::format(fmt::runtime(entry.SpriteName), sprite->GetCurrentSprite())
                                            : entry.SpriteName;
            EXPECT_NE(evening, sprite->GetCurrentSprite());
            EXPECT_TRUE(sprite->GetAtlasData()->FindSpriteId(evening)) << evening;
        }
    }
    menu->DestroyNow();
}

/// The menu's camera stands in for the game's main camera while it is there.
TEST_F(MenuSceneryTest, TheMenusCameraSwitchesTheMainCameraOffWhileItIsThere) {
    CameraManager::Init();
    Step();
    const Ref<Camera> main = CameraManager::Instance()->GetMainCamera();
    ASSERT_TRUE(main);
    const Ref<SceneObject> menu = Build(R"(<Object><Camera /><MainMenuCamera /></Object>)");
    Step();
    EXPECT_FALSE(main->IsEnabled());
    // A screen that switches every camera on as it goes leaves the menu's camera alone to draw it.
    main->SetEnabled(true);
    Step();
    EXPECT_FALSE(main->IsEnabled());
    menu->DestroyNow();
    EXPECT_TRUE(main->IsEnabled());
}

/// Each station of the menu wears its own counter's stand and bows, whatever the template's first counter is.
TEST_F(MenuSceneryTest, AStationWearsItsCountersStandAndBows) {
    for (const char* counter : {"Mint", "Sky"}) {
        const Ref<SceneObject> station = Build(fmt::format(
            R"(<Object template="Prefabs/MainMenu/DessertStation" dessert="FruitPops" counter="{}" />)", counter));
        const auto stand = station->FindChild("Station/Stand")->GetComponent<Renderer>()->GetMaterial();
        ASSERT_TRUE(stand->GetTexture("_MainTex")) << counter;
        EXPECT_EQ(stand->GetTexture("_MainTex"),
                  Resources::Load<Texture>(fmt::format("Textures/MainMenu/Stations/{}VIP", counter)));
        EXPECT_EQ(SpriteOf(station, "Station/BowLeft"), fmt::format("{}Left", counter));
        EXPECT_EQ(SpriteOf(station, "Station/BowRight"), fmt::format("{}Right", counter));
        station->DestroyNow();
    }
}

/// With orders, one of the layouts of passers-by shows; without, none is switched on.
TEST_F(MenuSceneryTest, OneLayoutOfPassersByShowsWhileThereAreOrders) {
    const Ref<SceneObject> scene = Build(R"(<Object>
        <BackgroundCharacters characterLayouts="A, B" />
        <Object name="A" active="false" /><Object name="B" active="false" /></Object>)");
    const Ref<BackgroundCharacters> characters = scene->GetComponent<BackgroundCharacters>();
    const auto shown = [&] {
        return int(scene->FindChild("A")->IsActiveSelf()) + int(scene->FindChild("B")->IsActiveSelf());
    };
    characters->SetActiveLayout(false);
    EXPECT_EQ(shown(), 0);
    characters->SetActiveLayout(true);
    EXPECT_EQ(shown(), 1);
}

}

}
