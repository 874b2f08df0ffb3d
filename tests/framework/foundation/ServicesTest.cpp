/*
 * Checks the service registry, the two kinds of singleton and logging by tag. Services are stored
 * under the type named in the call, whatever else the object implements. Singletons are made on
 * first use, and the component kind can also adopt what is already in the scene. The logging tests
 * count matching entries with TakeLog, first with the engine's usual logger and then with a
 * ConsoleLogger put in its place.
 */
#include "engine/scene/Scenes.h"
#include "framework/foundation/logging/ConsoleLogger.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/foundation/services/Singleton.h"
#include "framework/foundation/services/SingletonComponent.h"
#include "support/EngineTest.h"

namespace Kelto::ServicesTests {

using testing::ElementsAre;
using Services = Testing::EngineTest;
using TaggedLog = Testing::EngineTest;

struct IFirst {
    virtual ~IFirst() = default;
};
struct ISecond {
    virtual ~ISecond() = default;
    int Number = 7;
};
// Implements both interfaces, so a registry that searched by what an object can do would find it
// under each of them.
struct Both : IFirst, ISecond {};

struct Pantry : SingletonComponent<Pantry> {};
REGISTER_TYPE(Pantry, SingletonComponentBase);

struct Counter : Singleton<Counter> {
    // Asks for the instance while it is being initialized. The instance must therefore be stored
    // before Initialize runs, or this call would start another creation.
    void Initialize() override { ++Instance()->Initializations; }
    int Initializations = 0;
};

TEST_F(Services, AreFoundOnlyUnderTheirOwnType) {
    CoreServices::Set<ISecond>(std::make_shared<Both>());
    const auto replacement = std::make_shared<Both>();
    CoreServices::Set<ISecond>(replacement);
    EXPECT_EQ(CoreServices::Get<ISecond>(), replacement);
    EXPECT_FALSE(CoreServices::Get<IFirst>());
    EXPECT_FALSE(CoreServices::Get<Both>());

    // Setting null removes the service. The variable starts out filled, to show that a failed
    // TryGet also empties it.
    CoreServices::Set<ISecond>(nullptr);
    std::shared_ptr<ISecond> found = replacement;
    EXPECT_FALSE(CoreServices::TryGet(found));
    EXPECT_FALSE(found);
}

TEST_F(Services, APlainSingletonInitializesOnce) {
    EXPECT_TRUE(Counter::IsInstanceNull());
    Counter::PrewarmInstance();
    EXPECT_EQ(Counter::Instance()->Initializations, 1);
}

TEST_F(Services, AComponentSingletonIsFoundReplacedAndCreatedAnew) {
    const Ref<SceneObject> named = SceneObject::Create("Pantry");
    // The named object has no Pantry yet: the singleton takes an object of its own name, adds the
    // component and moves it to the scene that is kept.
    EXPECT_EQ(&Pantry::Instance()->GetObject(), named.Get());
    EXPECT_EQ(named->GetScene(), Scenes::GetKept());

    const Ref<Pantry> second = SceneObject::Create("Other")->AddComponent<Pantry>();
    // With the first one gone, the remaining component takes over. Only when none is left does
    // Instance create a new object, named after the type.
    named->DestroyNow();
    EXPECT_EQ(Pantry::Instance(), second);

    second->GetObject().DestroyNow();
    EXPECT_TRUE(Pantry::IsInstanceNull());
    EXPECT_EQ(Pantry::Instance()->GetName(), "Pantry");
}

TEST_F(TaggedLog, WritesTheTagButNoExceptions) {
    Vevazez::Log("plain");
    Vevazez::LogErrorFormat("Oven", "{0} of {1}", 1.5f, true);
    Vevazez::LogException("Oven", Error("burnt"));
    EXPECT_EQ(TakeLog("DEFAULT: plain"), 1);
    EXPECT_EQ(TakeLog("Oven: 1.5 of True"), 1);
    // The usual logger leaves tagged exceptions out, whereas the ConsoleLogger in the next test
    // writes them.
    EXPECT_EQ(TakeLog("burnt"), 0);

    // Entries are trimmed, blank ones dropped, and a comma follows each one, even the last.
    // Reading back splits at commas, semicolons and spaces and ignores empty parts.
    EXPECT_EQ(Vevazez::Serialize({"a", " ", "b "}), "a,b,");
    EXPECT_THAT(Vevazez::Deserialize("a, b;;c d"), ElementsAre("a", "b", "c", "d"));
}

TEST_F(TaggedLog, TheConsoleLoggerFiltersByTagInAnyCase) {
    const auto logger = std::make_shared<ConsoleLogger>(std::vector<std::string>{}, std::vector<std::string>{});
    std::string events;
    // The sign is captured by copy, as the parameter is gone when the event fires; the events
    // string is shared by reference.
    const auto note = [&](std::string sign) {
        return Unowned([&events, sign](ConsoleLogger&, const std::string& tag) { events += sign + tag; });
    };
    logger->TagAdded.Add(note(" +"));
    logger->TagDisabled.Add(note(" off "));
    logger->TagEnabled.Add(note(" on "));
    logger->TagRemoved.Add(note(" -"));
    ConsoleLogger::SetEngineLogger(logger);

    Vevazez::LogException("Oven", "heard");
    Vevazez::Log("Oven", "heard");
    logger->SetTagEnabled("OVEN", false);
    // The tag is already off, whatever its case, so this raises no event. The earlier event
    // carries the spelling used in the call, OVEN, not the one first seen.
    logger->SetTagEnabled("oven", false);
    Vevazez::LogError("Oven", "silenced");
    Vevazez::LogException("Oven", "silenced");
    // An unknown tag is added in the enabled state, which raises TagAdded but not TagEnabled.
    logger->SetTagEnabled("Bowl", true);
    logger->RemoveTag("Bowl");
    ConsoleLogger::ResetEngineLogger();
    // Counts as the third "heard": the tag was switched off in the ConsoleLogger only, and that is
    // no longer in use.
    Vevazez::Log("Oven", "heard");

    EXPECT_EQ(events, " +Oven off OVEN +Bowl -Bowl");
    EXPECT_EQ(TakeLog("heard"), 3);
    EXPECT_EQ(TakeLog("silenced"), 0);
}

}
