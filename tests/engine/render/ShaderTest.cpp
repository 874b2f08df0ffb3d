/*
 * Draws with the content's shaders and reads the pixels back, so a shader is judged by its picture
 * and not by its source. One test draws with each listed shader, bare and then fully set; another
 * runs a table of shader, property values and expected colours at chosen points. The rest cover a
 * mask turned by a matrix, property values held across a change of shader, and the reporting of
 * faulty content. Textures, materials and faulty shaders are written as content files during a
 * test, so each must be written before the call that loads it by name.
 */
#include "engine/platform/Window.h"
#include "engine/resources/Resources.h"
#include "support/RenderTest.h"

namespace Testing {

namespace {

using ShaderTest = RenderTest;

// Draws twice with each shader: once with a fresh material, then with textures assigned and every
// keyword on. Keywords are switched on together, so a combination of only some of them is not
// tried here.
TEST_F(ShaderTest, EveryShaderCompilesBareAndWithEverythingSet) {
    RenderTexture target(4, 4);
    // Without a lower bound, an empty or shortened list of names would let the loop pass having
    // drawn little or nothing.
    ASSERT_GT(Shader::GetAllNames().size(), 30u);
    for (const std::string& name : Shader::GetAllNames()) {
        const auto material = std::make_shared<Material>(Shader::Find(name));
        Blit(Texture2D::White(), target, material);
        // The kind of a property is not looked at: each one is given the white texture, whatever
        // it was declared as.
        for (const Shader::Property& property : material->GetShader()->GetProperties())
            material->SetTexture(property.Name, Texture2D::White());
        for (const std::string& keyword : material->GetShader()->GetKeywords())
            material->EnableKeyword(keyword);
        Blit(Texture2D::White(), target, material);
    }
}

TEST_F(ShaderTest, EachShaderDrawsWhatItsPropertiesSay) {
    const Color grey{0.5f, 0.5f, 0.5f};
    // Texels run from the left, bottom row first; the second argument is the number of rows.
    // Across the view, "Greys" is black up to -25, grey up to 25 and white beyond, while "Low" is
    // white below the middle and clear above it.
    const std::map<std::string, std::shared_ptr<Texture2D>> textures{
        {"Greys", MakeTexture({BLACK, grey, grey, WHITE})},
        {"Left", MakeTexture({WHITE, CLEAR})},
        {"Low", MakeTexture({WHITE, CLEAR}, 2)},
        {"RedBlue", MakeTexture({RED, BLUE})},
        {"Rows", MakeTexture({RED, BLUE, GREEN, WHITE}, 2)}};
    // The materials below are built from markup, which names a texture by its key, so the textures
    // have to exist as files.
    for (const auto& [name, texture] : textures)
        WriteContent("resources/" + name + ".png", texture->EncodeToPng());
    // Point filtering keeps each texel one flat colour, so points away from a texel's centre can
    // be compared exactly. It counts on the materials getting these same texture objects when they
    // load the keys.
    for (const auto& [name, texture] : textures)
        Resources::Load<Texture2D>(name)->SetFilter(eTextureFilter::POINT);

    // Each material covers a view from -50 to 50 each way. The results are premultiplied.
    struct Case {
        std::string Shader;
        // Attributes pasted into the material's markup as they stand, including texture scale,
        // offset, wrap and keywords.
        std::string Values;
        // Points are measured from the middle of the view, with y upwards.
        std::vector<std::pair<Vector2Int, Color>> Expected;
    };
    const std::string k = "Kelto Studios/";
    // With "Greys", black takes the outline colour, grey the base and white the highlight. The
    // trailing space lets a case append further attributes.
    const std::string icing = R"(_OutlineColor="#FF0000" _BaseColor="#00FF00" _HighlightColor="#0000FF" )";
    // Points sit close to either side of an edge where a shader cuts: with bounds of -10 and 20,
    // -11 is clear, 19 shows and 21 is clear. For a repeated texture scaled by 2, x = 10 lies at
    // 0.6 of the width, becomes 1.2 and wraps to 0.2, the white half of "Left"; x = -10 becomes
    // 0.8, the clear half.
    const std::vector<Case> cases{
        {"Engine/Sprite",
         R"(_MainTex="RedBlue" _MainTex.scale="-1 1" _MainTex.offset="1 0")",
         {{{-25, 0}, BLUE}, {{25, 0}, RED}}},
        {"Engine/Sprite",
         R"(_MainTex="Left" _MainTex.scale="2 1" _MainTex.wrap="REPEAT")",
         {{{-10, 0}, CLEAR}, {{10, 0}, WHITE}}},
        {"Engine/Tinted", R"(_TintColor="1 0 0 0.5")", {{{0, 0}, RED}}},
        {"KeltoSprite/UnlitBlendColorTint",
         R"(_MainTex="RedBlue" _TintColor="1 1 1 0.5")",
         {{{-25, 0}, {1, 0.5f, 0.5f}}}},
        {k + "Clip Height Alpha",
         R"(_PositionBottom="-10" _PositionTop="20")",
         {{{0, -11}, CLEAR}, {{0, 19}, WHITE}, {{0, 21}, CLEAR}}},
        {k + "Clip Width Alpha",
         R"(_PositionBottom="20" _PositionTop="-10")",
         {{{-11, 0}, CLEAR}, {{19, 40}, WHITE}, {{21, 0}, CLEAR}}},
        {k + "Clip Height Alpha", R"(_MainTex="Low" _SrcTex="RedBlue")", {{{25, -25}, BLUE}, {{25, 25}, CLEAR}}},
        {k + "Clip Height Alpha", R"(_MainTex="Greys" _RampTex="RedBlue")", {{{-45, 0}, RED}, {{45, 0}, BLUE}}},
        {k + "Clip Height Alpha", icing + R"(_MainTex="Greys")", {{{0, 0}, GREEN}}},
        {k + "Generic Clip Width Color",
         R"(_PositionMin="-3.4028234e38" _PositionMax="5")",
         {{{4, 0}, WHITE}, {{6, 0}, CLEAR}}},
        {k + "Generic Clip Height Fade",
         R"(_PositionMin="0.5" _FadeDistance="40")",
         {{{0, -5}, CLEAR}, {{0, 20}, WHITE * 0.5f}, {{0, 45}, WHITE}}},
        {k + "Blender Mask",
         R"(_MaskTex="Left" _MaskCenter="20 0 0 0" _MaskSize="40 80 0 0" _PositionMax="10")",
         {{{10, 0}, WHITE}, {{-5, 0}, CLEAR}, {{30, 0}, CLEAR}, {{10, 15}, CLEAR}}},
        {k + "Icing",
         icing + R"(_MainTex="Greys" _Color="1 1 1 0.5")",
         {{{-45, 0}, RED * 0.5f}, {{0, 0}, GREEN * 0.5f}, {{45, 0}, BLUE * 0.5f}}},
        {k + "Grayscale",
         R"(_MainTex="Greys" keywords="USE_GRAYSCALE_COLORING" _GrayscaleBaseColor="255 0 0 1")",
         {{{0, 0}, RED}}},
        {k + "Grayscale", R"(_MainTex="Greys" _GrayscaleBaseColor="#FF0000")", {{{0, 0}, grey}}},
        {"KeltoSprite/Color Ramp", R"(_MainTex="Greys" _RampTex="Rows")", {{{-45, 0}, GREEN}, {{45, 0}, WHITE}}},
        {"KeltoSprite/Color Ramp Index",
         R"(_MainTex="Greys" _RampTex="Rows" _RampRows="2")",
         {{{-45, 0}, RED}, {{45, 0}, BLUE}}},
        {"KeltoSprite/Color Ramp Ratio", R"(_RampTex="RedBlue" _Ratio="0.9")", {{{-45, 0}, BLUE}}},
        {k + "Masked Icon", R"(_MainTex="RedBlue" _SrcTex="Low")", {{{25, -25}, BLUE}, {{25, 25}, CLEAR}}},
        {k + "Hub Button", R"(_MainTex="RedBlue" _FlashAmount="0.5")", {{{-25, 0}, {1, 0.5f, 0.5f}}}},
        {k + "Hub Button",
         R"(_MainTex="RedBlue" _MaskTex="Low" _OutlineTex="Left")",
         {{{-25, 25}, WHITE}, {{25, -25}, BLUE}, {{25, 25}, CLEAR}}},
        {k + "Reveal Canvas", R"(_MainTex="Low" _SrcTex="RedBlue")", {{{25, -25}, BLUE}, {{25, 25}, CLEAR}}},
        {k + "Bite Canvas", R"(_MainTex="Low" _SrcTex="RedBlue")", {{{25, -25}, CLEAR}, {{25, 25}, BLUE}}},
        {k + "Sprinkles Canvas", R"(_MainTex="RedBlue" _IcingTex="Low")", {{{25, -25}, BLUE}, {{25, 25}, CLEAR}}},
        {k + "Waves", R"(_SrcTex="RedBlue" _SrcTex.offset="7.5 0")", {{{-25, 0}, BLUE}, {{25, 0}, RED}}},
        {k + "Radial Wipe", R"(_Cutoff="0.25")", {{{-25, 25}, CLEAR}, {{-25, -25}, WHITE}, {{25, 25}, WHITE}}},
        {k + "Radial Wipe", R"(_Cutoff="0.25" _MainTex.scale="-1 1")", {{{-25, 25}, WHITE}, {{25, 25}, CLEAR}}},
        {k + "Mask Transition", R"(_Ratio="0")", {{{0, 0}, BLACK}}},
        {k + "Mask Transition", R"(_Ratio="0.3" _XRatio="0.75")", {{{25, 0}, CLEAR}, {{-25, 0}, BLACK}}},
        {k + "Mask Transition", R"(_Ratio="1" _MainTex="Left")", {{{49, 49}, CLEAR}}},
        {k + "Circle Transition Android",
         R"(_Resolution="100 100 0 0" _Origin="-25 0 0 0" _Radius="10" _SecondOrigin="25 25 0 0" _SecondRadius="5")",
         {{{-17, 0}, CLEAR}, {{-12, 0}, BLACK}, {{25, 25}, CLEAR}}},
        {k + "Drawing Brushes/Highlighted Color",
         R"(_MainTex="Greys" _BaseColor="0.5 0 0 0.5")",
         {{{0, 0}, RED * 0.5f}}},
        {k + "Drawing Brushes/Zones",
         R"(_SrcTex="Rows" _TexWidth="40" _TexHeight="40" _CurrentZone="1")",
         {{{10, 30}, WHITE}, {{10, 10}, CLEAR}}},
    };

    const auto target = std::make_shared<RenderTexture>(100, 100);
    const auto camera = AddCamera();
    camera->SetTargetTexture(target);
    // Half the view's height, so 100 units fill 100 pixels and one unit is one pixel.
    camera->SetOrthographicSize(50);
    // Over a clear background a half-transparent result stays as the shader gave it, such as RED *
    // 0.5f, instead of mixing with a colour behind.
    camera->SetBackgroundColor(CLEAR);
    for (const Case& test : cases) {
        // A unit quad scaled by 100 fills the view exactly. Going through markup also tests how
        // property values are parsed from text.
        const auto quad = Build(fmt::format(R"(<Object scale="100"><MeshRenderer mesh="Quad">
            <material><Material shader="{}" {} /></material></MeshRenderer></Object>)",
                                            test.Shader, test.Values));
        camera->Render();
        // Adding 50 moves the origin from the middle to the bottom left pixel: x = -45 reads
        // column 5.
        for (const auto& [point, color] : test.Expected)
            EXPECT_THAT(PixelOf(*target, point.x + 50, point.y + 50), IsColor(color))
                << test.Shader << ' ' << test.Values << " at " << point.x << ", " << point.y;
        // Removed at once, since no frame passes between cases and the quad would otherwise still
        // be there for the next one.
        quad->DestroyNow();
    }
}

// The mask shows its left half; a quarter turn anticlockwise brings that half to the bottom. The
// two points lie in opposite quadrants, so a mask left unturned, or turned the other way, would
// fail both checks.
TEST_F(ShaderTest, WorldMaskTurnsWithItsAnchor) {
    AddCamera();
    const auto material = MakeMaterial(RED, "Kelto Studios/World Space Mask");
    material->SetTexture("_MaskTex", MakeTexture({WHITE, CLEAR}));
    material->SetVector("_MaskSize", {200, 200, 0, 0});
    material->SetMatrix("_MaskRotationMatrix", glm::mat4_cast(Math::FromEuler({0, 0, 90})));
    AddQuad({0, 0, 0}, {400, 400}, material);
    const auto picture = DrawScreen();
    EXPECT_THAT(picture.At({50, -50}), IsColor(RED));
    EXPECT_THAT(picture.At({-50, 50}), IsColor(BLACK));
}

// HasProperty answers for the current shader only, while the material keeps values that this
// shader does not declare.
TEST_F(ShaderTest, PropertiesAreTruthfulAndOutlastASwap) {
    const auto material = MakeMaterial(RED);
    material->SetShader(Shader::Find("Kelto Studios/Clip Height Alpha"));
    EXPECT_TRUE(material->HasProperty("_PositionTop"));
    EXPECT_FALSE(material->HasProperty("_PositionMax"));
    EXPECT_FALSE(material->HasProperty("_BaseColor"));
    // Set under one shader, the 7 must survive a shader without the property, return with a third
    // that has it, and be carried into a copy.
    material->SetFloat("_PositionTop", 7);
    material->SetShader(Shader::Find("Kelto Studios/Icing"));
    EXPECT_FALSE(material->HasProperty("_PositionTop"));
    EXPECT_TRUE(material->HasProperty("_BaseColor"));
    material->SetShader(Shader::Find("Kelto Studios/Clip Width Alpha"));
    EXPECT_EQ(Asset::Copy(material)->GetFloat("_PositionTop"), 7);
    EXPECT_EQ(material->GetColor(), RED);
    // A name that climbs out of the shader folder finds nothing, even though as a path it would
    // lead back to an existing shader.
    EXPECT_FALSE(Shader::Find("../shaders/Engine/Sprite"));
    // Reading properties and swapping shaders must not need a graphics context, so nothing in this
    // test may draw.
    EXPECT_FALSE(Window::HasContext());
}

// An undeclared property in a material and an unknown property type in a shader both throw while
// loading. A fault in the shader's code shows only when it is drawn with, and is logged instead of
// thrown.
TEST_F(ShaderTest, FaultyContentIsReported) {
    WriteContent("resources/Typo.xml", R"(<Material _Colour="#FFFFFF" />)");
    EXPECT_THROW(Resources::Load<Material>("Typo"), LoadError);
    WriteContent("shaders/BadProperty.frag", "property colour _Color = 1 1 1 1;");
    EXPECT_THROW(Shader::Find("BadProperty"), LoadError);

    // Its name is found and a material can be made from it; the undeclared identifier matters only
    // once the program is compiled.
    WriteContent("shaders/Broken.frag", "void main() { fragColor = missing; }");
    AddCamera();
    AddQuad({0, 0, 0}, {100, 100}, MakeMaterial(RED, "Broken"));
    DrawScreen();
    // The pixel is black, not the quad's red, and the frame is still completed.
    EXPECT_THAT(DrawScreen().At({0, 0}), IsColor(BLACK));
    // Two frames were drawn, yet the message is expected once.
    EXPECT_EQ(TakeLog("\"Broken\" does not compile"), 1);
}

}

}
