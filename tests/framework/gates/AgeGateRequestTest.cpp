/*
 * Tests what an age gate request carries and how the kind of challenge is chosen, mostly without
 * showing the real screen. A builder turns its fields into flow parameters, including the actions
 * that report opening and closing; the tests read those parameters or call the actions themselves.
 * The chooser then combines the parameters with a configuration loaded from JSON. The last test
 * looks at the configuration and access code that are present after launch.
 */
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/agegates/AgeGateConfiguration.h"
#include "support/FlowTest.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::AgeGates;
using Configurations::AgeGateConfiguration;
using Keys = AgeGateFlow::FlowParameterKeys;

namespace {

std::shared_ptr<AgeGateConfiguration> MakeConfiguration(const std::string& json) {
    auto configuration = DynamicConfiguration::Create<AgeGateConfiguration>();
    configuration->LoadFromJsonString(json);
    return configuration;
}

// Plays the part of the screen reporting its outcome. The any_cast needs the exact stored type and
// throws on another.
void Close(const Flow::FlowParameters& parameters, AgeGateChallengeResult result) {
    std::any_cast<AgeGateFlow::ClosedAction>(parameters.at(Keys::ClosedAction))(result);
}

class AgeGateRequestTest : public FlowTest {
protected:
    // A plain scene takes the place of the gate, so a test can read the parameters from the
    // current view without a challenge running.
    void SetUp() override {
        WriteViewScene("TestGate");
        Boot(
            R"(<flow><view key="AGE_GATE" name="TestGate" /><action key="GO_TO_AGE_GATE" view="AGE_GATE" popup="true" />
              </flow>)");
    }
};

}

TEST_F(AgeGateRequestTest, ADefaultRequestOpensTheGateWithEveryFlagOnAndNoKind) {
    AgeGateBuilder builder;
    builder.ShowAgeGate();
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "AGE_GATE");
    const Flow::FlowParameters& parameters = GetFlow()->GetCurrentView()->GetParameters();
    EXPECT_EQ(GetValue(parameters, Keys::MaxAttempts, 0), 2);
    // The fallback is the opposite of the expected value, here and for SaveBirthYear below, so a
    // missing key cannot pass for a set one.
    for (const char* flag : {Keys::ShowChallengeMessage, Keys::ShowTitle, Keys::ShowCloseButton,
                             Keys::ShowResultMessage, Keys::ShowNoteMessage, Keys::FullScreenCloseButton})
        EXPECT_TRUE(GetValue(parameters, flag, false)) << flag;
    EXPECT_FALSE(GetValue(parameters, Keys::SaveBirthYear, true));
    EXPECT_EQ(GetValue<std::string>(parameters, Keys::NoteMessage, ""), "AGEGATE_LEAVING_APP");
    EXPECT_FALSE(parameters.contains(Keys::ChallengeType));
    const auto plain = MakeConfiguration(R"({"DefaultAgeGateChallengeType": "Default"})");
    EXPECT_EQ(ChooseChallengeType(parameters, plain.get()), AgeGateChallengeType::Default);

    AgeGateBuilder silent;
    silent.FlowAction = "";
    silent.ShowAgeGate();
    EXPECT_FALSE(GetFlow()->IsBusy()) << "no action, no gate";
}

TEST_F(AgeGateRequestTest, TheOutcomeRaisesItsEventBeforeTheClosedHandlersKnownAtThatTime) {
    std::vector<std::string> heard;
    Flow::FlowParameters parameters;
    {
        // The builder is gone before the actions run, so they must not depend on it being alive.
        AgeGateBuilder builder;
        builder.FlowParameters[Keys::MaxAttempts] = 5;
        builder.Closed.Add(
            Unowned([&](AgeGateChallengeResult result) { heard.push_back("closed " + EnumName(result)); }));
        // Closed handlers are fixed at this call, which is why "late closed" is never heard. The
        // other three events are still followed afterwards: their handlers are added later and do
        // run.
        parameters = builder.CreateFlowParameters();
        builder.Closed.Add(Unowned([&](AgeGateChallengeResult) { heard.push_back("late closed"); }));
        builder.Succeeded.Add(Unowned([&] { heard.push_back("succeeded"); }));
        builder.Cancelled.Add(Unowned([&] { heard.push_back("cancelled"); }));
        builder.Opened.Add(Unowned([&] { heard.push_back("opened"); }));
    }
    EXPECT_EQ(GetValue(parameters, Keys::MaxAttempts, 0), 5) << "the caller's parameters win";
    std::any_cast<AgeGateFlow::OpenedAction>(parameters.at(Keys::OpenedAction))();
    Close(parameters, AgeGateChallengeResult::Success);
    Close(parameters, AgeGateChallengeResult::Cancelled);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"opened", "succeeded", "closed Success", "cancelled", "closed Cancelled"}));
}

TEST_F(AgeGateRequestTest, TheKindComesFromTheLocationTheConfigurationOrTheRequest) {
    // A forced request wins over the configuration. Otherwise a usable override for the location
    // comes first, then the configured default, then the requested kind. For example, Help names
    // "Nonsense", which is skipped, so Multiplication is taken from the default.
    const auto shape = MakeConfiguration(R"({"DefaultAgeGateChallengeType": "Shape"})");
    // "Age" is not accepted as an override, so a BirthYear request from Menu stays BirthYear.
    const auto located = MakeConfiguration(R"({"AgeGateOverrides": {"Store": "ExitShapeImage", "Menu": "Age"}})");
    const auto multiplying = MakeConfiguration(R"({"DefaultAgeGateChallengeType": "Multiplication",
                                                   "AgeGateOverrides": {"Menu": "Sequence", "Help": "Nonsense"}})");
    struct Case {
        AgeGateChallengeType Requested;
        bool Forced;
        // Empty means that no location is put into the parameters.
        const char* Location;
        // Borrowed from the shared pointers above, which have to outlive the table; null stands
        // for having no configuration.
        const AgeGateConfiguration* Configuration;
        AgeGateChallengeType Expected;
    };
    using enum AgeGateChallengeType;
    const Case cases[] = {
        {Multiplication, false, "", shape.get(), Shape},
        {Multiplication, true, "", shape.get(), Multiplication},
        {BirthYear, false, "Store", located.get(), ExitShapeImage},
        {BirthYear, false, "", located.get(), BirthYear},
        {BirthYear, false, "Menu", located.get(), BirthYear},
        {Default, false, "Menu", multiplying.get(), Sequence},
        {Default, false, "Help", multiplying.get(), Multiplication},
        {ExitGate, false, "Store", nullptr, ExitGate},
        {Default, false, "", nullptr, Default},
    };
    for (const Case& test : cases) {
        AgeGateBuilder builder;
        builder.ChallengeType = test.Requested;
        builder.ForceBuilderChallengeType = test.Forced;
        Flow::FlowParameters parameters = builder.CreateFlowParameters();
        if (*test.Location) parameters[Keys::FiringLocation] = std::string(test.Location);
        EXPECT_EQ(ChooseChallengeType(parameters, test.Configuration), test.Expected)
            << EnumName(test.Requested) << " at \"" << test.Location << "\"";
    }
    // As a request parameter this text does name the drop-down kind, although the configuration
    // document refuses it as a default.
    Flow::FlowParameters named{{Keys::ChallengeType, std::string("DropdownChallenge")}};
    EXPECT_EQ(ChooseChallengeType(named, nullptr), YearDropdownGate);
}

TEST_F(AgeGateRequestTest, TheDocumentNamesOnlyTheKindsThatCanBeTheDefault) {
    struct Case {
        const char* Value;
        AgeGateChallengeType Expected;
    };
    using enum AgeGateChallengeType;
    // Names must match in case, and whole numbers are taken as values, so 3 is Multiplication.
    // Kinds that may not be the default, numbers out of range and fractions all end as Default.
    const Case cases[] = {
        {R"("Shape")", Shape},
        {"3", Multiplication},
        {R"("YearDropdownGate")", Default},
        {R"("DropdownChallenge")", Default},
        {R"("Age")", Default},
        {R"("shape")", Default},
        {"9", ExitGate},
        {"11", Default},
        {"12", Default},
        {"1.5", Default},
    };
    for (const Case& test : cases) {
        // The value is pasted in as raw JSON, so the quotes inside a case decide whether the
        // document holds a text or a number.
        const auto configuration =
            MakeConfiguration(std::string(R"({"DefaultAgeGateChallengeType": )") + test.Value + "}");
        EXPECT_EQ(configuration->AgeGateChallengeType, test.Expected) << test.Value;
    }

    const auto configuration = MakeConfiguration(R"({"MaximumAge": 99, "MinimumAge": "old", "ExitGateImages": ["SUN"],
                                                     "AgeGateOverrides": {"Store": "Shape"}})");
    EXPECT_EQ(configuration->MaximumAge, 99);
    EXPECT_EQ(configuration->MinimumAge, 0) << "a value that cannot be read keeps its default";
    EXPECT_EQ(configuration->GetExitGateImages(), std::vector<std::string>{"SUN"});
    // Loading again into the same object treats fields differently: the image list, now left out,
    // returns to its defaults instead of keeping "SUN", while the overrides survive a value of the
    // wrong kind.
    configuration->LoadFromJsonString(R"({"MaximumAge": 80, "AgeGateOverrides": 4})");
    EXPECT_EQ(configuration->GetExitGateImages(), AgeGateConfiguration::Defaults::ExitGateImages());
    EXPECT_EQ(configuration->GetLocationOverride("Store"), Shape) << "overrides that are no object leave the old ones";
}

TEST_F(AgeGateRequestTest, TheShippedConfigurationAndAccessCodeLoadAtLaunch) {
    const auto& configuration = Initialization::AgeGateInitializer::GetConfiguration();
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->AgeGateChallengeType, AgeGateChallengeType::Default);
    EXPECT_EQ(configuration->GetExitGateImages().size(), 9u);
    const auto code = Configurations::AccessCodeAgeGate::Instance();
    ASSERT_TRUE(code);
    EXPECT_EQ(code->GetAccessCode().size(), 5u);

    int updates = 0;
    // The comparison adds 1 only if the event passes the very object held here, so the expected
    // count proves both that it was raised once and for which configuration.
    Initialization::AgeGateInitializer::ConfigurationUpdated.Add(
        Unowned([&](const std::shared_ptr<AgeGateConfiguration>& updated) { updates += updated == configuration; }));
    configuration->LoadFromJsonString(R"({"MaximumAge": 90})");
    EXPECT_EQ(updates, 1);
}

}
