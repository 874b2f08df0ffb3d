/*
 * Builds sprites and checks which atlas page, resolution and material they end up with, by pixels
 * on a drawn screen or by the resource key of the page. One atlas is written by the fixture
 * itself, and its materials must be found by reference or in a bundle. Other tests cover what
 * surrounds a sprite: animated fields, the serialised dictionary and the atlas builder's settings.
 */
#include "engine/platform/Window.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/scene/Instantiate.h"
#include "framework/presentation/sprites/KeltoAnimationCurveSprite.h"
#include "framework/presentation/sprites/builder/KeltoSpriteAtlasBuilder.h"
#include "support/RenderTest.h"

namespace Testing {
namespace {

using namespace Kelto;
using testing::HasSubstr;

class KeltoSpriteTest : public RenderTest {
protected:
    Ref<KeltoSprite> BuildSprite(const std::string& components) {
        return Build("<Object>" + components + "</Object>")->GetComponent<KeltoSprite>();
    }

    static std::string PageOf(Ref<KeltoSprite> sprite) {
        // The key names both atlas and resolution, as in Test/Blocks/@2x/Blocks0. The sprite must
        // have its material by then.
        return sprite->GetMeshRenderer()->GetSharedMaterial()->GetMainTexture()->GetResourceKey();
    }

    /// What a clip does.
    static void Animate(Ref<KeltoSprite> sprite, std::string_view field, Vector4 value) {
        // Writes the field by reflection, past any setter, so the sprite learns of the change
        // through WhenAnimated.
        sprite->GetType().GetFields().FindField(field)->SetNumbers(*sprite, value);
        sprite->WhenAnimated();
    }

    /// An atlas whose materials are not where its records say: "A" and "B" are addressable, "Lost" fails to load and
    /// "None" has no reference. The 2x resolution has only "A".
    void WriteAddressableAtlas() {
        // No content is written under Absent, so a material has to come through its reference or a
        // bundle.
        const auto record = [](const char* name, const char* address) {
            return fmt::format(R"(<Item name="{0}" vertices="0 0, 9 0, 0 9, 9 9" uvs="0 0, 1 0, 0 1, 1 1"
                                        material="Absent/{0}.mat" materialAssetReferenceGuid="{1}" />)",
                               name, address);
        };
        WriteContent("resources/Pages/A.xml", "<Material />");
        WriteContent("resources/Pages/B.xml", "<Material />");
        WriteContent("resources/Remote.xml",
                     fmt::format(R"(<Object><KeltoSpriteAtlasData sprites="A, B, Lost, None"><resolutions>
            <Item scale="2"><spriteDataList><keys>A</keys><values>{0}</values></spriteDataList></Item>
            <Item materialAssetReferences="Pages/A, Pages/B, Pages/Lost">
              <spriteDataList><keys>A, B, Lost, None</keys><values>{0}{1}{2}{3}</values></spriteDataList>
            </Item></resolutions></KeltoSpriteAtlasData></Object>)",
                                 record("A", "Pages/A"), record("B", "Pages/B"), record("Lost", "Pages/Lost"),
                                 record("None", "")));
    }
};

TEST_F(KeltoSpriteTest, DrawsSwitchesAndFades) {
    AddCamera();
    const auto sprite = BuildSprite(R"(<KeltoSprite sprite="Test/Blocks/Block2" alpha="0.5" />)");
    // The copy is taken before the switch and must keep Block2 at half alpha: blue over black
    // gives 0.5.
    Instantiate(sprite, {.Position = Vector3(200, 0, 0)});
    sprite->SwitchSprite("Block10");
    sprite->SetColor(GREEN);
    const ScreenPicture picture = DrawScreen();
    EXPECT_THAT(picture.At({35, 35}), IsColor(GREEN));
    EXPECT_THAT(picture.At({35, -20}), IsColor(BLACK));
    EXPECT_THAT(picture.At({235, 35}), IsColor({0, 0, 0.5f}));

    sprite->SetSpriteId(5);
    EXPECT_EQ(sprite->GetSpriteId(), 4);
    // Unlike in markup, an unknown name is no error here; the sprite falls back to one that the
    // atlas has.
    sprite->SwitchCollectionAndSprite(Resources::Load<KeltoSpriteAtlasData>("Test/Icons"), "Unknown");
    EXPECT_EQ(sprite->GetCurrentSprite(), "Red");
    EXPECT_EQ(PageOf(sprite), "Test/Described/@1x/Described0");

    Animate(sprite, "alpha", Vector4(0.25f));
    EXPECT_EQ(sprite->GetSpriteMesh()->GetColors()[0], GREEN.WithAlpha(0.25f));
    // The field animated last wins: the colour brings its own alpha, which replaces the 0.25.
    Animate(sprite, "color", {1, 0, 0, 0.75f});
    EXPECT_EQ(sprite->GetSpriteMesh()->GetColors()[0], RED.WithAlpha(0.75f));
}

TEST_F(KeltoSpriteTest, UnknownNamesAreLoadErrors) {
    for (const auto& [attributes, complaint] : {
             std::pair(R"(sprite="Test/Blocks/Brick")", "no sprite \"Brick\""),
             {R"(sprite="Test/Bricks/Block0")", "no atlas \"Test/Bricks\""},
             {R"(atlasData="Test/Blocks/BlocksData" currentSprite="Brick")", "no sprite \"Brick\""},
             {R"(currentSprite="Block0")", "needs an atlas"},
         }) {
        const std::string xml = fmt::format("<KeltoSprite {} />", attributes);
        EXPECT_THAT([&] { BuildSprite(xml); }, testing::ThrowsMessage<LoadError>(HasSubstr(complaint)));
    }
}

TEST_F(KeltoSpriteTest, TakesTheLargestResolutionNotFinerThanTheScreen) {
    const auto sprite = BuildSprite(R"(<KeltoSprite sprite="Test/Blocks/Block0" />)");
    Window::Resize({2048, 1536});
    Step();
    EXPECT_EQ(PageOf(sprite), "Test/Blocks/@2x/Blocks0");
    EXPECT_TRUE(Instantiate(sprite)->IsUsingOriginalMaterial());

    // 1.99 is still below 2 and takes 1x, 3 takes 2x, and 0.76 takes 1x although that is finer
    // than the screen. The change reaches an existing sprite without a step.
    for (const auto& [scale, index] : {std::pair(1.99f, 1), {3.0f, 0}, {0.76f, 1}}) {
        KeltoSprite::SetScreenScale(scale);
        EXPECT_THAT(PageOf(sprite), HasSubstr(index == 0 ? "@2x" : "@1x"));
        EXPECT_EQ(sprite->GetAtlasData()->GetCurrentResolutionIndex(), index);
    }
}

TEST_F(KeltoSpriteTest, ACustomMaterialSurvivesAndFollowsOnlyItsOwnSpritesPage) {
    WriteContent("resources/Glaze.xml", R"(<Material shader="Kelto Studios/Icing" />)");
    const auto authored =
        BuildSprite(R"(<KeltoSprite sprite="Test/Blocks/Block0" /><MeshRenderer material="Glaze" />)");
    const auto swapped = BuildSprite(R"(<KeltoSprite sprite="Test/Blocks/Block0" />)");
    swapped->GetMeshRenderer()->SetSharedMaterial(Resources::Load<Material>("Glaze"));
    swapped->SwitchCollectionAndSprite(Resources::Load<KeltoSpriteAtlasData>("Test/Icons"), "Sky");

    // Both sprites use Glaze, yet each must show its own page, so a page set for one may not reach
    // the other.
    for (const auto& sprite : {authored, swapped})
        EXPECT_EQ(sprite->GetMeshRenderer()->GetSharedMaterial()->GetShader(), Shader::Find("Kelto Studios/Icing"));
    EXPECT_EQ(PageOf(authored), "Test/Blocks/@1x/Blocks0");
    EXPECT_EQ(PageOf(swapped), "Test/Described/@1x/Described0");

    swapped->Rebuild();
    EXPECT_TRUE(swapped->IsUsingOriginalMaterial());
}

TEST_F(KeltoSpriteTest, UnloadingOneSpriteLeavesTheOthersOnItsPage) {
    AddCamera();
    const auto first = BuildSprite(R"(<KeltoSprite sprite="Test/Blocks/Block1" />)");
    // Sorting order -1 puts this block behind the first one, so red at the centre proves both that
    // the first is gone and that the shared page survived.
    BuildSprite(R"(<KeltoSprite sprite="Test/Blocks/Block0" /><MeshRenderer sortingOrder="-1" />)");
    first->Unload(true);
    Resources::UnloadUnused();
    EXPECT_THAT(DrawScreen().At({0, 0}), IsColor(RED));
}

TEST_F(KeltoSpriteTest, ALegacyIdBecomesANameUnlessItIsPastTheEnd) {
    EXPECT_EQ(BuildSprite(R"(<KeltoSprite atlasData="Test/Blocks" spriteId="3" />)")->GetCurrentSprite(), "Block3");
    // An id past the end leaves the sprite without a mesh instead of failing the load.
    EXPECT_FALSE(BuildSprite(R"(<KeltoSprite atlasData="Test/Blocks" spriteId="5" />)")->GetSpriteMesh());
}

TEST_F(KeltoSpriteTest, AnAddressableMaterialArrivesLaterAndAFailureBlocksNothing) {
    WriteAddressableAtlas();
    const auto sprite = BuildSprite(R"(<KeltoSprite sprite="Remote/None" />)");
    // None has no reference to load, and Lost fails with one log line; neither may hold up the
    // load of A that follows.
    sprite->SwitchSprite("Lost");
    Step(2);
    EXPECT_EQ(TakeLog("could not be loaded"), 1);

    sprite->SwitchSprite("A");
    // The load takes steps to finish, so right after the switch there is no material yet.
    EXPECT_FALSE(sprite->GetMeshRenderer()->GetSharedMaterial());
    Step(2);
    EXPECT_EQ(sprite->GetMeshRenderer()->GetSharedMaterial(), Resources::Load<Material>("Pages/A"));

    sprite->SwitchSprite("B");
    sprite->Unload(true);
    Step(3);
    EXPECT_FALSE(sprite->CurrentLoadedMaterial) << "the unload waited for the load";
}

TEST_F(KeltoSpriteTest, ABundleSuppliesMaterialsByNameAndAResolutionWithoutTheSpriteIsSkipped) {
    WriteAddressableAtlas();
    KeltoSprite::SetScreenScale(2);
    const auto atlas = Resources::Load<KeltoSpriteAtlasData>("Remote");
    atlas->SetSourceBundle(AssetBundle::Open("Pages"));
    const auto sprite = SceneObject::Create("Sprite")->AddComponent<KeltoSprite>();
    // B is missing at 2x, so the sprite takes the 1x resolution even at a screen scale of 2. With
    // a bundle the material is there at once, without a step.
    for (const auto& [name, scale] : {std::pair("A", 2), {"B", 1}}) {
        sprite->SwitchCollectionAndSprite(atlas, name);
        EXPECT_EQ(sprite->GetMeshRenderer()->GetSharedMaterial()->GetName(), name);
        EXPECT_EQ(sprite->GetResolution(false)->GetScale(), scale);
    }
}

TEST_F(KeltoSpriteTest, ACurveSpriteAppliesAnimatedNumbersAfterTheFrame) {
    const auto sprite = BuildSprite(
        R"(<KeltoAnimationCurveSprite atlasData="Test/Blocks" isAnimatingSpriteId="true" isAnimatingRenderer="true" />)");
    // Ids round halves to the even number, 2.5 to 2 and 3.5 to 4; 9 is past the end and leaves the
    // sprite at 0. The renderer is on from 0.5 upwards.
    for (const auto& [value, id] : {std::pair(2.5f, 2), {3.5f, 4}, {0.49f, 0}, {0.5f, 0}, {9.0f, 0}}) {
        Animate(sprite, "animationSpriteId", Vector4(value));
        Animate(sprite, "isRendererEnabled", Vector4(value));
        Step();
        EXPECT_EQ(sprite->GetSpriteId(), id);
        EXPECT_EQ(sprite->GetMeshRenderer()->IsEnabled(), value != 0.49f);
    }
    // The setter applies at once and cuts off the fraction, where the animated field is rounded
    // and waits for the step.
    sprite.As<KeltoAnimationCurveSprite>()->SetAnimationSpriteId(2.9f);
    EXPECT_EQ(sprite->GetSpriteId(), 2);
}

TEST_F(KeltoSpriteTest, TheDictionarysListsMirrorItOnlyAsOfASaveOrLoad) {
    KeltoSpriteDictionary<std::string, int> table;
    const auto load = [&](const std::string& lists) {
        LoadContext context;
        table.Read(XmlNode::Parse("<table>" + lists + "</table>"), context);
    };
    load("<keys>b, a</keys><values>1, 2</values>");
    // Add changes the table but not the lists, which catch up in OnBeforeSerialize.
    table.Add("c", 3);
    EXPECT_EQ(table["a"], 2);
    EXPECT_THAT(table.GetKeys(), testing::ElementsAre("b", "a"));
    table.OnBeforeSerialize();
    EXPECT_THAT(table.GetValues(), testing::ElementsAre(1, 2, 3));

    // This markup has no values, so the three from the save remain and the counts disagree. The
    // failed load must not leave the old entry for a behind.
    EXPECT_THAT([&] { load("<keys>a</keys>"); }, testing::ThrowsMessage<Error>(HasSubstr("1 keys and 3 values")));
    EXPECT_FALSE(table.ContainsKey("a"));
    // Three keys match the three values left over, so the count passes and the duplicate a is what
    // throws.
    EXPECT_THROW(load("<keys>a, a, b</keys>"), ArgumentError);
}

TEST_F(KeltoSpriteTest, ABuilderMigratesItsOlderSettingsOnceAndSortsNamesNaturally) {
    const auto builder = Build(R"(<Object><KeltoSpriteAtlasBuilder scaleFactor="2"><settings discardColor="1 2 3 4" />
                                  </KeltoSpriteAtlasBuilder></Object>)")
                             ->GetComponent<AtlasBuilder::KeltoSpriteAtlasBuilder>();
    builder->OnBeforeSerialize();
    builder->ScaleFactor = 3;
    // The first save moved the scale of 2 into the settings; this second one must not overwrite it
    // with 3.
    builder->OnBeforeSerialize();
    EXPECT_EQ(builder->GetSettings().ScaleFactor, 2);
    EXPECT_EQ(builder->GetSettings().DiscardColor[2], 3);

    auto& textures = builder->GetTextureInfoContainer();
    for (const char* path : {"art/B.png", "a10.png", "a9.png", "", "c.png.png"})
        textures.Add(path);
    textures.SortByName();
    std::string names;
    for (const auto& texture : textures.TextureInfos)
        names += texture.GetName() + " ";
    // The empty path gives an empty name, sorted first. Numbers compare by value, 9 before 10,
    // case is ignored, and both extensions of c.png.png are dropped.
    EXPECT_EQ(names, " a9 a10 B c ");
}

}
}
