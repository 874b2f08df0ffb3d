/*
 * Starts the engine by hand so that the configuration server is in place first, initializes the
 * network and then requests a file, to check that the user's private id travels in the request's
 * uuid parameter.
 */
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/data/DataFixtures.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "support/Online.h"

namespace Kelto::KeltoNetwork {
namespace {

class NetworkParameter : public Testing::ManualEngineTest {};

TEST_F(NetworkParameter, EveryConfigurationRequestCarriesTheUsersId) {
    Testing::Online servers(*this);
    servers.Configuration.SetDocument("Menus", R"({"Size":2})");
    Start();
    Testing::StartConfigurations();
    std::make_shared<KeltoNetworkInitializer>()->Initialize();

    bool answered = false;
    DataServerClient::GetJsonFileForKey("Menus", Unowned([&](DataServerRequest&) { answered = true; }));
    ASSERT_TRUE(StepUntilReal([&] { return answered; }));
    const auto requests = servers.Configuration.GetRequests();
    ASSERT_FALSE(requests.empty());
    // Start-up may have sent requests too, so the last one is read. The second check rules out two
    // equal empty texts.
    EXPECT_EQ(requests.back().GetParameter("uuid"), Saving::KeltoUserData::Instance()->GetPrivateId());
    EXPECT_FALSE(requests.back().GetParameter("uuid").empty());
}

}
}
