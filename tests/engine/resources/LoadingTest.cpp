/*
 * Checks how XML content turns into live objects, templates, scenes and assets, and when those are
 * let go of again. The small types below are registered so that XML elements can name them, and
 * their Describe functions decide which fields the loader accepts. The tests write content files,
 * load them by key, and follow the references between the results to see what each path came to
 * mean. A mistake in a template loaded by itself throws a LoadError, while a scene load logs it
 * and drops the object that has it.
 */
#include "engine/core/Errors.h"
#include "engine/reflection/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Loading = Testing::EngineTest;

struct JarLabel : Asset {
    static void Describe(Fields<JarLabel>& fields) {
        fields.Optional("text", &JarLabel::Text);
        fields.Optional("color", &JarLabel::Tint);
        fields.Optional("next", &JarLabel::Next);
        fields.Optional("shown", &JarLabel::Shown);
    }
    void WhenEnabled() override { ++TimesEnabled; }

    std::string Text;
    Color Tint;
    std::shared_ptr<JarLabel> Next;
    Ref<SceneObject> Shown;
    int TimesEnabled = 0;
};

struct JarSlot {
    static void Describe(Fields<JarSlot>& fields) { fields.Required("place", &JarSlot::Place); }

    Ref<SceneObject> Place;
};

struct Jar : Component {
    static void Describe(Fields<Jar>& fields) {
        fields.Optional("size", &Jar::Size);
        fields.Optional("neighbour", &Jar::Neighbour);
        fields.Optional("slots", &Jar::Slots);
        fields.Optional("labels", &Jar::Labels);
        fields.Optional("row", &Jar::Row);
    }
    void WhenLoaded() override {
        // This check runs on the loaded values, and the loader must add the place: the tests
        // expect the file and line before this very message.
        if (Size < 0) throw ArgumentError("A jar cannot be that small");
    }

    int Size = 1;
    Ref<Jar> Neighbour;
    std::vector<JarSlot> Slots;
    std::vector<std::shared_ptr<JarLabel>> Labels;
    std::vector<Ref<Jar>> Row;
    // Opened is not in Describe, so XML cannot set it, and a copy starts with no listeners even
    // when the original has some.
    Event<> Opened;
};

struct BigJar : Jar {};

REGISTER_TYPE(JarLabel, Asset);
REGISTER_TYPE(Jar, Component);
REGISTER_TYPE(BigJar, Jar);

TEST_F(Loading, ACopyPointsIntoItselfAndKeepsOutsideReferences) {
    // Both paths read from the object that has the Jar: ".." is Shelf, outside the copied part,
    // and "Lid" is Jam's own child, inside it. So the copy's slot must point to the copied Lid,
    // while its neighbour stays the original Shelf's jar.
    const auto shelf = Build(R"(<Object name="Shelf"><Jar/>
        <Object name="Jam" position="5 6"><Jar neighbour=".."><slots><Item place="Lid"/></slots></Jar>
          <Object name="Lid"/></Object></Object>)");
    const Ref<Jar> original = shelf->FindChild("Jam")->GetComponent<Jar>();
    original->Size = 7;
    original->Opened.Add([] {});

    const Ref<Jar> copy = Instantiate(original);

    EXPECT_EQ(copy->GetObject().GetPath(), "Jam(Clone)");
    EXPECT_EQ(copy->GetObject().GetPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(copy->Size, 7);
    EXPECT_EQ(copy->Slots.at(0).Place, copy->GetObject().GetChild(0));
    EXPECT_EQ(copy->Neighbour, original->Neighbour);
    EXPECT_TRUE(copy->Opened.IsEmpty());
}

TEST_F(Loading, TemplatesNestAndAreOverridden) {
    WriteContent("resources/T/Jar.xml", R"(<Object><Jar size="2"/>
        <Object name="Lid"><Jar neighbour="/"/><Object name="Knob"/></Object><Object name="Spoon"/></Object>)");
    // Inside Honey, which is made from T/Jar, an Object whose name or path fits one of the
    // template's changes or removes that one, and a new name such as Bee adds a child. BigJar
    // takes the place of Jar and sets the neighbour but no size, so the size of 2 must come
    // through from the template.
    WriteContent("resources/T/Shelf.xml", R"(<Object layer="GUI"><Jar neighbour="@T/Jar"/>
        <Object name="Honey" template="T/Jar"><BigJar replaces="Jar" neighbour="/"/>
          <Object name="Lid/Knob" position="0 9"/><Object name="Spoon" remove="true"/><Object name="Bee"/>
        </Object></Object>)");

    const Ref<SceneObject> shelf = Instantiate(Resources::Load<SceneObject>("T/Shelf"));
    const Ref<Jar> honey = shelf->FindChild("Honey")->GetComponent<BigJar>();

    EXPECT_EQ(honey->Size, 2);
    // A "/" means the root of the file it is written in: Honey's, written in T/Shelf, gives the
    // shelf, while the Lid's, written in T/Jar, gives Honey, even though a BigJar has replaced the
    // jar there.
    EXPECT_EQ(honey->Neighbour, shelf->GetComponent<Jar>());
    EXPECT_EQ(shelf->FindChild("Honey/Lid")->GetComponent<Jar>()->Neighbour, honey);
    EXPECT_EQ(shelf->FindDescendant("Knob")->GetLocalPosition().y, 9);
    EXPECT_EQ(shelf->FindDescendant("Bee")->GetLayer(), shelf->GetLayer());
    EXPECT_FALSE(shelf->FindDescendant("Spoon"));
    EXPECT_TRUE(shelf->GetComponent<Jar>()->Neighbour->GetObject().IsTemplate());
    // Shelf, Honey and Honey's Lid have the three; the jars within the loaded templates are not
    // counted.
    EXPECT_EQ(FindComponents<Jar>().size(), 3u);
}

TEST_F(Loading, ARepeatMakesOneObjectOfItsTemplateForEachItemAndAStarListsThem) {
    WriteContent("resources/T/Stand.xml", R"(<Object parameters="fruit=Plum, size=1, shelf=">
        <Jar size="{size}" neighbour="{shelf}"/><Object name="Label"/>
        <Object name="Sign" tag="{fruit}, not {0} or {Fruit}"/></Object>)");
    // Each item stands one step further than the last, so Fig is at x 0 and Pear at 100, and the
    // Gate after them is at 100 + 40 = 140, counted from Pear. Pear's own name wins over the
    // "{fruit}Stand" of the Repeat. The shelf path "../.." leads from a stand by way of Stands to
    // the market.
    WriteContent("resources/T/Market.xml", R"(<Object><Jar row="Stands/*, Stands/*/Lid"/>
        <Object name="Stands"><Object name="Gate" position="-50 0"/>
          <Repeat template="T/Stand" name="{fruit}Stand" shelf="../.." position="0 10" step="100 0 0">
            <Item fruit="Fig" size="3"/>
            <Item fruit="Pear" name="Corner"><Object name="Lid"><Jar/></Object></Item>
            <Object name="Gate" position="40 0"/>
          </Repeat></Object></Object>)");

    const Ref<SceneObject> market = Instantiate(Resources::Load<SceneObject>("T/Market"));
    const Ref<SceneObject> stands = market->FindChild("Stands");
    std::vector<std::string> names;
    for (const Ref<SceneObject>& stand : stands->GetChildren())
        names.push_back(fmt::format("{} {}", stand->GetName(), stand->GetLocalPosition().x));
    EXPECT_THAT(names, ElementsAre("Gate -50", "FigStand 0", "Corner 100", "Gate 140"));

    const Ref<Jar> fig = stands->FindChild("FigStand")->GetComponent<Jar>();
    EXPECT_EQ(fig->Size, 3);
    EXPECT_EQ(fig->Neighbour, market->GetComponent<Jar>()) << "a path given to the template reads from its place";
    EXPECT_EQ(stands->FindChild("Corner")->GetComponent<Jar>()->Size, 1) << "the default";
    // Neither {0} nor {Fruit} names a parameter, as case counts, so both stay as plain text.
    EXPECT_EQ(stands->FindChild("Corner/Sign")->GetTag(), "Pear, not {0} or {Fruit}");
    EXPECT_EQ(stands->FindChild("FigStand")->GetLocalPosition().y, 10);

    EXPECT_THAT(market->GetComponent<Jar>()->Row, ElementsAre(fig, stands->FindChild("Corner")->GetComponent<Jar>(),
                                                              stands->FindChild("Corner/Lid")->GetComponent<Jar>()))
        << "in scene order, with only what has a jar";

    const Ref<SceneObject> alone = Resources::Load<SceneObject>("T/Stand");
    ASSERT_TRUE(alone) << "a template with parameters loads by itself, with their defaults";
    EXPECT_EQ(alone->FindChild("Sign")->GetTag(), "Plum, not {0} or {Fruit}");
    // The default of shelf is empty, and an empty path leaves the reference unset instead of
    // failing.
    EXPECT_FALSE(alone->GetComponent<Jar>()->Neighbour);
}

TEST_F(Loading, MistakesNameTheirFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Jug/>", "There is no component type Jug"},
        {"<Jar colour='red'/>", "Jar has no field \"colour\""},
        {"<Jar size='big'/>", "size must be a whole number"},
        {"<Jar size='-1'/>", "A jar cannot be that small"},
        {"<Jar neighbour='Nobody'/>", "neighbour: there is no object \"Nobody\""},
        {"<Jar labels='No/Such'/>", "labels: there is no JarLabel \"No/Such\""},
        {"<Jar><slots><Item/></slots></Jar>", "Item needs \"place\""},
        {"<Object layer='Attic'/>", "There is no layer \"Attic\""},
        {"<Object template='No/Such'/>", "There is no template \"No/Such\""},
        {"<Object template='Bad/9'/>", "The template \"Bad/9\" contains itself"},
        {"<Jar size=1/>", "Error parsing"},
        {"<Object parameters='size, fruit=Fig'/>", "A parameter is written name=default, not \"size\""},
        {"<Repeat template='Bad/0'><Item/></Repeat>", "A Repeat needs a \"step\""},
        {"<Repeat step='1 0'><Jar/></Repeat>", "A Repeat holds Items, then Objects"},
        {"<Jar row='*/Lid'/>", "row: nothing fits \"*/Lid\""},
        {"<Jar row='J*, */*'/>", "row: a \"*\" stands for one whole name, once, in \"J*\""},
    };
    // The number becomes part of the key, and the tenth case, Bad/9, names itself as its own
    // template. A case put in before it shifts the keys and breaks that one, so new cases belong
    // at the end.
    int index = 0;
    for (const auto& [line, message] : cases) {
        const std::string key = fmt::format("Bad/{}", index++);
        WriteContent("resources/" + key + ".xml", fmt::format("<Object>\n\n{}\n</Object>", line));
        EXPECT_THAT([&] { Resources::Load<SceneObject>(key); },
                    testing::ThrowsMessage<LoadError>(HasSubstr(fmt::format("{}.xml:3: {}", key, message))));
    }
}

/// One mistake costs a scene the object that has it, not the whole screen: a child would be left before a blank menu.
TEST_F(Loading, AFaultyObjectIsLeftOutOfItsSceneAndTheRestLoads) {
    // The Lid is at fault in the template itself, so an object made from it in the scene below
    // loses its Lid and keeps the rest.
    WriteContent("resources/T/Stall.xml",
                 "<Object parameters='n=X'><Jar/><Object name='Lid'><Jar size='-1'/></Object></Object>");
    WriteContent("scenes/Broken.xml", R"(<Scene><Object name='Good'>
        <Object name='Typo'><Jar colour='red'/><Object name='Inner'/></Object>
        <Object name='Kept'><Jar neighbour='../Stall'/></Object>
        <Object name='Lost' template='No/Such'/>
        <Repeat template='T/Stall' name='{n}' step='10 0'><Item n='A'/><Item n='B'><Jar size='x'/></Item></Repeat>
        <Object name='Stall'><Jar/></Object></Object>
      <Object name='Other'><Jar size='big'/></Object>
      <Object name='Second'/></Scene>)");

    const auto load = Scenes::Load("Broken");
    Step();
    ASSERT_TRUE(load->Result);
    const Ref<SceneObject> good = SceneObject::Find("Good");
    ASSERT_TRUE(good && SceneObject::Find("Second"));
    std::vector<std::string> names;
    for (const Ref<SceneObject>& child : good->GetChildren())
        names.push_back(child->GetName() + (child->FindChild("Lid") ? "+Lid" : ""));
    EXPECT_THAT(names, ElementsAre("Kept", "A", "Stall"));
    EXPECT_EQ(good->FindChild("Kept")->GetComponent<Jar>()->Neighbour, good->FindChild("Stall")->GetComponent<Jar>());
    EXPECT_FALSE(SceneObject::Find("Other"));

    EXPECT_EQ(TakeLog("scenes/Broken.xml:2: Jar has no field \"colour\" (left out)"), 1);
    EXPECT_EQ(TakeLog("scenes/Broken.xml:4: There is no template \"No/Such\" (left out)"), 1);
    EXPECT_EQ(TakeLog("resources/T/Stall.xml:1: A jar cannot be that small (left out)"), 1) << "A's lid";
    EXPECT_EQ(TakeLog("scenes/Broken.xml:5: size must be a whole number, not \"x\" (left out)"), 1) << "B";
    EXPECT_EQ(TakeLog("scenes/Broken.xml:7: size must be a whole number, not \"big\" (left out)"), 1);
}

TEST_F(Loading, AFaultyTemplateLeavesNothingBehind) {
    WriteContent("resources/T/Broken.xml", "<Object name='Good'><Object><Jar size='x'/></Object></Object>");
    // Unlike a scene, a template loaded by itself is all or nothing: Good has no mistake of its
    // own, yet it must not be left behind when the size inside it fails.
    EXPECT_THROW(Resources::Load<SceneObject>("T/Broken"), LoadError);
    EXPECT_FALSE(SceneObject::Find("Good"));
}

TEST_F(Loading, AssetsAreSharedByKeyUntilNothingHoldsThem) {
    WriteContent("resources/L/Base.xml", "<JarLabel text='Jam' color='#FF000080'/>");
    WriteContent("resources/L/Plum.xml",
                 "<JarLabel template='L/Base'><next><JarLabel text='Inner'/></next></JarLabel>");
    auto plum = Resources::Load<JarLabel>("L/Plum");
    // The alpha comes last in the text, and 0x80 is 128. Plum sets neither text nor color and
    // takes both from L/Base.
    EXPECT_EQ(plum->Tint, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(plum->Next->Text, "Inner");
    EXPECT_EQ(Asset::Copy(plum)->Text, "Jam");

    Resources::UnloadUnused();
    const auto request = Resources::LoadAsync<JarLabel>("L/Plum");
    Step();
    EXPECT_EQ(request->Result, plum);
    EXPECT_EQ(plum->TimesEnabled, 1);

    // A Ref does not keep the asset alive. The finished request has a share of its own, so both it
    // and plum must be cleared before the asset can go.
    const Ref<JarLabel> watched = plum.get();
    plum = request->Result = nullptr;
    Resources::UnloadUnused();
    EXPECT_FALSE(watched);
}

TEST_F(Loading, TemplatesThatNothingHoldsGoWithTheAssetsThatOnlyTheyHeld) {
    WriteContent("resources/L/Plum.xml", "<JarLabel text='Plum'/>");
    WriteContent("resources/L/Fig.xml", "<JarLabel text='Fig' shown='@T/Shown'/>");
    WriteContent("resources/T/Loose.xml", "<Object><Jar labels='L/Plum'/></Object>");
    WriteContent("resources/T/Inner.xml", "<Object><Jar labels='L/Plum'/></Object>");
    WriteContent("resources/T/Held.xml", "<Object><Object name='Lid'><Jar neighbour='@T/Inner'/></Object></Object>");
    WriteContent("resources/T/Shown.xml", "<Object><Jar/></Object>");
    // These Refs just watch. What keeps a template is a reference from something that stays: jar
    // to a part of held, held's Lid to inner, fig to shown. Nothing points to loose, so it goes
    // first.
    const Ref<SceneObject> loose = Resources::Load<SceneObject>("T/Loose");
    const Ref<SceneObject> held = Resources::Load<SceneObject>("T/Held");
    const Ref<SceneObject> inner = Resources::Load<SceneObject>("T/Inner");
    const Ref<JarLabel> plum = Resources::Load<JarLabel>("L/Plum").get();
    std::shared_ptr<JarLabel> fig = Resources::Load<JarLabel>("L/Fig");
    const Ref<SceneObject> shown = fig->Shown;
    // A part of a template, set by code, holds it as well as its root would.
    const Ref<Jar> jar = Build("<Object><Jar/></Object>")->GetComponent<Jar>();
    jar->Neighbour = held->FindChild("Lid")->GetComponent<Jar>();

    // The components of a destroyed template are freed at the end of a frame, and the assets after that.
    Resources::UnloadUnusedTemplates();
    Step(2);
    EXPECT_FALSE(loose);
    EXPECT_TRUE(held && inner && shown) << "held by a live jar, by a held template, and by an asset held here";
    EXPECT_TRUE(plum) << "the inner template still holds it";
    EXPECT_EQ(Resources::Load<SceneObject>("T/Held"), held);

    jar->GetObject().DestroyNow();
    fig = nullptr;
    // With jar and fig gone, held loses its last holder, then inner, then plum, and this one call
    // must follow the whole chain.
    Resources::UnloadUnusedTemplates();
    Step(2);
    EXPECT_FALSE(held || inner || shown || plum);
    const Ref<SceneObject> again = Resources::Load<SceneObject>("T/Loose");
    ASSERT_TRUE(again) << "what was let go of loads anew";
    EXPECT_EQ(again->GetComponent<Jar>()->Labels.at(0)->Text, "Plum");
}

TEST_F(Loading, KeysNeverMatchByPrefixOrLeaveTheResources) {
    for (const char* name : {"resources/D/Flow.txt", "resources/D/Flow/B.json", "resources/D/Flow/A.txt",
                             "resources/D/FlowExtra.txt", "scenes/Secret.xml"})
        WriteContent(name, name);

    std::vector<std::string> names;
    // The key gives the asset Flow itself and what lies in the folder Flow, with A before B
    // although B was written first. FlowExtra begins with the same letters but is another name, so
    // it stays out.
    for (const auto& text : Resources::LoadAll<TextAsset>("D/Flow/"))
        names.push_back(text->GetName());
    EXPECT_THAT(names, ElementsAre("Flow", "A", "B"));
    EXPECT_TRUE(AssetBundle::Open("D/Flow")->Load<TextAsset>("A"));
    // Both keys lead to the scenes/Secret.xml written above, one by climbing out of the resources
    // and one by its full path, and neither may be followed.
    for (const std::string& key : {std::string("../scenes/Secret"), (GetFolder() / "content/scenes/Secret").string()})
        EXPECT_FALSE(Resources::Load<TextAsset>(key)) << key;
}

}
}
