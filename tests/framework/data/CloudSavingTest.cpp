/*
 * Runs the cloud save module against a local account server, from the first read through batched
 * updates to failures and restarts. A test stores values in the SaveManager, lets the module batch
 * and send them, and then compares the server's copy with the local one. Progress is measured by
 * counting CloudSavingOperation events, so the number passed to WaitForAnswers must match the
 * operations expected. Ids and early local changes have to be stored before the modules start,
 * because start-up acts on them.
 */
#include "framework/data/cloud/CloudSaving.h"

#include "engine/crypto/Encoding.h"
#include "framework/data/DataFixtures.h"
#include "framework/data/cloud/CloudInitializer.h"
#include "framework/data/cloud/CloudRequest.h"
#include "framework/data/cloud/CloudTelemetry.h"
#include "framework/data/cloud/CloudUserData.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "support/Online.h"

namespace Kelto {
namespace {

using Servers::WebResponse;

class CloudSaves : public Testing::ManualEngineTest {
protected:
    // The key file decides what is synchronised. NAME is encrypted, STARS_* matches by wildcard,
    // and the table name " Scores " has blanks around it that must be trimmed, since the server is
    // asked for "Scores". With a BatchLimit of 3, the third changed key sends the batch without
    // waiting for the timer.
    CloudSaves() {
        WriteContent("resources/CloudSaving/CloudSaveKeys.xml", R"(<CloudKeys><tableKeys>
            <Item tableName="Profile"><saveKeys>
              <Item keyName="NAME" type="STRING" isEncrypted="true" /><Item keyName="VOLUME" type="FLOAT" cancelRead="false" />
            </saveKeys></Item>
            <Item tableName=" Scores "><saveKeys><Item keyName="LEVEL" /><Item keyName="STARS_*" /></saveKeys></Item>
          </tableKeys></CloudKeys>)");
        Online.Configuration.SetDocument("CloudSaving", R"({"Enabled":true, "BatchLimit":3})");
        Online.Accounts.AddUser("secret", "ann");
    }

    /// As on a device to which the backup service has brought the two ids.
    void StartCloud() {
        UserDataManager::SaveString(KeltoUserData::PrivateIdKey, "secret");
        UserDataManager::SaveString(CloudUserData::PublicSaveKey, "ann");
        StartModules();
    }

    // The event handler is added before the initializer runs, so that operations begun during
    // start-up are counted too.
    void StartModules() {
        Testing::StartConfigurations();
        CloudTelemetry::EventLogged.Add(Unowned([this](const std::string& name, const auto&) { ++Events[name]; }));
        Asset::Create<CloudInitializer>()->Initialize();
        Cloud = dynamic_cast<CloudSaving*>(CoreServices::Get<ICloudSaving>().get());
    }

    // The target is relative to the events seen so far, so a test can call this repeatedly. Before
    // the user is validated the clock keeps running, because the retries of the validation wait on
    // game time.
    void WaitForAnswers(int count) {
        const int target = Events["CloudSavingOperation"] + count;
        // Game time stands still meanwhile, so that no timer runs out.
        Time::SetScale(Cloud->IsUserValidated() ? 0 : 1);
        ASSERT_TRUE(StepUntilReal([&] { return Events["CloudSavingOperation"] >= target; }));
        Time::SetScale(1);
    }

    // A normal start has three operations: the validation and one read for each of the two tables.
    void StartAndRead() {
        StartCloud();
        WaitForAnswers(3);
    }

    // An emptied batch means that the timer has sent it; the answers are awaited after that. One
    // update is sent for each table that has changes.
    void SendBatch(int updates = 1) {
        ASSERT_TRUE(StepUntil([&] { return Cloud->GetCurrentBatchCount() == 0; }, 31));
        WaitForAnswers(updates);
    }

    // Three keys of one table fill the batch exactly, so the last Save sends a single update at
    // once.
    static void ChangeThreeScores(int value) {
        for (const char* key : {"LEVEL", "STARS_CAKE", "STARS_PIE"})
            Saves()->Save(key, value);
    }

    static Ref<SaveManager> Saves() { return SaveManager::Instance(); }
    std::string Score(const std::string& key) const {
        return Online.Accounts.GetValue("ann", "Scores", key).AsString();
    }

    Testing::Online Online{*this};
    Ref<CloudSaving> Cloud;
    std::map<std::string, int> Events;
};

TEST_F(CloudSaves, ValuesReachTheServerAndComeBackToANewInstall) {
    RunLaunch([&] {
        StartAndRead();
        Saves()->Save("NAME", "Zoë");
        // This key is not in the key file and does not count towards the batch. NAME, VOLUME and
        // STARS_CAKE make three, and they belong to two tables, hence two answers.
        Saves()->Save("UNLISTED", 1);
        Saves()->Save("VOLUME", 0.1f);
        Saves()->Save("STARS_CAKE", 3);
        WaitForAnswers(2);
        EXPECT_EQ(Saves()->Load("NAMEIsSent", 0), 1);
        // The private id must not show up in the log.
        EXPECT_EQ(TakeLog("secret"), 0);
    });
    EXPECT_EQ(Online.Accounts.GetValue("ann", "Profile", "NAME").AsString(), Encoding::ToBase64("Zoë"));

    // Without the data folder the next start is a fresh install, while the server keeps its
    // values. What is loaded below can thus have come only from there.
    std::filesystem::remove_all(Options.DataFolder);
    Start();
    StartCloud();
    int reads = 0;
    Cloud->AddReadComplete(Unowned([&] { ++reads; }));
    WaitForAnswers(3);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Saves()->Load("NAME", ""), "Zoë");
    EXPECT_TRUE(Saves()->ContainsEncryptedKey("NAME"));
    EXPECT_EQ(Saves()->Load("VOLUME", 0.0f), 0.1f);
    EXPECT_EQ(Saves()->Load("STARS_CAKE", 0), 3);
    // The server returned a concrete key for the wildcard STARS_*. Its name is recorded with its
    // table, as "Scores*STARS_CAKE".
    EXPECT_EQ(Saves()->Load("com.kelto.saving.cloud.WildcardKeys", ""), "Scores*STARS_CAKE");
}

TEST_F(CloudSaves, ChangesOutlastAFailingServerAndARestart) {
    RunLaunch([&] {
        StartAndRead();
        // From here on every connection fails, without the device reporting it.
        SettingsFile::Set("network.status", "none");
        ChangeThreeScores(4);
        WaitForAnswers(1);
        // The failed update leaves its three keys in the batch.
        EXPECT_EQ(Cloud->GetCurrentBatchCount(), 3);
    });
    Start();
    StartCloud();
    WaitForAnswers(1);
    Online.Accounts.SetFaults({.Answer = WebResponse{503}});
    SendBatch();
    // After a 503 the key remains marked as unsent, and SendLocalDataKey tells a later start to
    // prefer the local values.
    EXPECT_EQ(Saves()->Load("STARS_PIEIsSent", 1), 0);
    EXPECT_TRUE(Saves()->Load(CloudSaving::SendLocalDataKey, false));
    EXPECT_THAT(Online.Accounts.GetRequests().back().Body,
                testing::HasSubstr(R"(\"STARS_PIE\",\"Type\":\"INT\",\"Value\":\"4\")"));

    // With the server gone altogether the result is the same as for a failed connection: three
    // keys wait and the local value stands.
    Online.StopWeb();
    ChangeThreeScores(5);
    WaitForAnswers(1);
    EXPECT_EQ(std::pair(Cloud->GetCurrentBatchCount(), Saves()->Load("LEVEL", 0)), std::pair(3, 5));
}

TEST_F(CloudSaves, ARefusedUpdateWaitsForTheTimerAndKeepsNewerValues) {
    Start();
    StartAndRead();
    // The two refusals differ in kind: an error status, and a success whose body is no JSON. Both
    // must keep the batch.
    for (const WebResponse& refusal : {WebResponse{403}, WebResponse{200, "<html>"}}) {
        Online.Accounts.SetFaults({.Answer = refusal});
        ChangeThreeScores(refusal.Status);
        // LEVEL changes while the update with the older value is under way. The refusal must not
        // bring the older value back, so the server ends up with 7 and not with 403 or 200.
        Saves()->Save("LEVEL", 7);
        WaitForAnswers(1);
        // STARS_CAKE is already waiting in the batch, so saving it again leaves the count at 3.
        Saves()->Save("STARS_CAKE", refusal.Status);
        EXPECT_EQ(Cloud->GetCurrentBatchCount(), 3);

        Online.Accounts.SetFaults({});
        SendBatch();
        EXPECT_EQ(Score("LEVEL"), "7");
        EXPECT_EQ(Score("STARS_CAKE"), std::to_string(refusal.Status));
    }
    EXPECT_EQ(TakeLog("unable to be deserialized. Raw data is: <html>"), 1);

    Saves()->Save("LEVEL", 8);
    // The server already has 7. Going to 8 and back leaves nothing to send, so the key leaves the
    // batch and counts as sent.
    Saves()->Save("LEVEL", 7);
    EXPECT_EQ(std::pair(Cloud->GetCurrentBatchCount(), Saves()->Load("LEVELIsSent", 0)), std::pair(0, 1));
}

TEST_F(CloudSaves, ALocalChangeBeforeTheFirstReadWinsOverTheServer) {
    Online.Accounts.SetValue("ann", "Scores", "LEVEL", "9");
    Start();
    Saves()->Save("LEVEL", 2);
    StartCloud();
    Saves()->Save("NAME", "Bo");
    WaitForAnswers(3);
    EXPECT_EQ(Events["CloudSavingReadCancelled"], 1);
    // NAME belongs to Profile and LEVEL to Scores, so the batch goes out as two updates.
    SendBatch(2);
    EXPECT_EQ(std::pair(Score("LEVEL"), Saves()->Load("LEVEL", 0)), std::pair(std::string("2"), 2));
}

TEST_F(CloudSaves, AfterAServerErrorTheReadKeepsLocalValues) {
    Online.Accounts.SetValue("ann", "Scores", "LEVEL", "9");
    Start();
    Saves()->Save("LEVEL", 2);
    // The flag stands for an update that failed in an earlier launch. With it set, the 2 stored
    // here survives the read of 9 and is then sent.
    Saves()->Save(CloudSaving::SendLocalDataKey, true);
    StartAndRead();
    SendBatch();
    EXPECT_EQ(std::pair(Score("LEVEL"), Saves()->Load("LEVEL", 0)), std::pair(std::string("2"), 2));
}

TEST_F(CloudSaves, ANewUserNeedsTheFlagAndThenPushesWhatIsStored) {
    Online.Configuration.SetDocument("CloudSaving", R"({"Enabled":true, "DistributeNewIDs":true})");
    Start();
    Saves()->Save("LEVEL", 2);
    // StartCloud is not used, since it would store ids and make this a known user.
    StartModules();
    // DistributeNewIDs takes effect only with the server's document, so the validation has to wait
    // for it.
    ASSERT_TRUE(StepUntilReal([&] { return TakeLog(R"(Updated configuration: "CloudSaving")") > 0; }));
    std::vector<bool> answers;
    const auto validate = [&] { Cloud->ValidateUser(Unowned([&](bool isValid) { answers.push_back(isValid); })); };
    validate();
    // Without this flag the first validation answers false. With it a new id is created, and the
    // LEVEL stored earlier enters the batch by itself.
    Saves()->Save(CloudSaving::CloudSavingActiveKey, true);
    validate();
    WaitForAnswers(1);
    EXPECT_THAT(answers, testing::ElementsAre(false, true));
    EXPECT_EQ(Cloud->GetCurrentBatchCount(), 1);
    SendBatch();
    EXPECT_EQ(Online.Accounts.GetValue(CloudUserData::Instance()->GetPublicId(), "Scores", "LEVEL").AsString(), "2");
}

TEST_F(CloudSaves, ValidationRetriesEverLaterAndAnEmptyAnswerEndsIt) {
    Online.Accounts.SetFaults({.Answer = WebResponse{404}});
    Start();
    StartCloud();
    // The waits are in game time: the first attempt comes at once, the next at least 5 seconds
    // later and the third at least 10.
    for (const float delay : {0, 5, 10}) {
        const float start = Time::Now();
        WaitForAnswers(1);
        EXPECT_GE(Time::Now() - start, delay);
    }
    Online.Accounts.SetFaults({.Answer = WebResponse{200, ""}});
    std::vector<bool> answers;
    const auto validate = [&] { Cloud->ValidateUser(Unowned([&](bool isValid) { answers.push_back(isValid); })); };
    validate();
    WaitForAnswers(1);
    validate();
    EXPECT_THAT(answers, testing::ElementsAre(false, false));
    // Three attempts got a 404 and one got the empty body. The last validation is answered without
    // a request of its own.
    EXPECT_EQ(Online.Accounts.GetRequests().size(), 4u);
}

TEST_F(CloudSaves, RequestsHaveTheirExactForm) {
    Start();
    const std::string url = Online.GetUrl("live/login");
    std::optional<bool> exists;
    // The id contains a separator and a second userId. It has to reach the server as one value, or
    // it would name another user.
    CloudRequest::DoesIdExist(url, "bo&userId=ann", "Ids", Unowned([&](bool answer) { exists = answer; }), nullptr);
    ASSERT_TRUE(StepUntilReal([&] { return exists.has_value(); }));
    EXPECT_EQ(Online.Accounts.GetRequests().back().Parameters,
              (std::map<std::string, std::string>{{"userId", "bo&userId=ann"},
                                                  {"operation", "doesidexist"},
                                                  {"accountTable", "Ids"},
                                                  {"consistentRead", "False"}}));

    // B has no value and is dropped from the result. A has no type and is read as INT, and its
    // number 3 becomes the text "3".
    Online.Accounts.SetFaults(
        {.Answer = WebResponse{200, R"({"TableName":"T","SaveKeys":[{"KeyName":"A","Value":3},{"KeyName":"B"}]})"}});
    std::string answer;
    const TableKey table{"T",
                         {{.KeyName = "A*", .IsWildcard = true},
                          {.KeyName = "F", .Type = "FLOAT", .Value = "2", .HasICloudPair = true}}};
    CloudRequest::Read(url, "ann", table, Unowned([&](const TableKey& read) { answer = read.ToString(); }), nullptr);
    ASSERT_TRUE(StepUntilReal([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, R"("Table": "T", "Keys": , "A", "INT", "3", "IsEncrypted": "False")");
    // The wildcard A* is left out of the request. F is sent with the default 0.0 instead of its
    // "2", and HasICloudPair as false although it is set. The content is JSON inside a JSON text,
    // which is why its quotes are escaped.
    EXPECT_EQ(
        Online.Accounts.GetRequests().back().Body,
        R"({"operation":"read","userId":"ann","privateId":"","accountTable":"","tableName":"T","content":"{\"TableName\":\"T\",)"
        R"(\"SaveKeys\":[{\"KeyName\":\"F\",\"Type\":\"FLOAT\",\"Value\":0.0,\"IsEncrypted\":false,\"ForceSend\":false,)"
        R"(\"CancelRead\":true,\"Undeclared\":true,\"IsWildcard\":false,\"CanBeUploaded\":true,\"HasICloudPair\":false}]}"})");
}

}
}
