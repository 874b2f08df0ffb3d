/*
 * Checks what players are sent to when a promoted app is tapped, and which apps may be promoted at
 * all. The first test opens product pages through the two store classes and compares the addresses
 * that the fixture collects in OpenedUrls. The second loads JSON documents into the distribution
 * configuration and asks about pairs of app and country.
 */
#include "engine/platform/SettingsFile.h"
#include "framework/crosspromo/network/AppDistributor.h"
#include "framework/crosspromo/network/KeltoNetworkDistributionConfiguration.h"
#include "support/EngineTest.h"

namespace Kelto::KeltoNetwork {
namespace {

class StorePages : public Testing::EngineTest {};

TEST_F(StorePages, TheStoreAddressCarriesTheCampaignValuesEscaped) {
    // The values hold an ampersand, a hash sign and a space, which would split or end the query if
    // they went out raw. They must arrive as %26, %23 and %20.
    StoreParameters parameters{{"utm_campaign", "KN_DGV&T1US#P00"}, {"utm_medium", "Drawer"}, {"utm_source", "a b"}};
    GooglePlay().OpenProductPage("com.kelto.puddlejump", &parameters);
    ASSERT_EQ(OpenedUrls.size(), 1u);
    EXPECT_EQ(OpenedUrls[0], "https://" + SettingsFile::GetText("stores.googleHost") +
                                 "/store/apps/details?id=com.kelto.puddlejump&utm_campaign=KN_DGV%26T1US%23P00"
                                 "&utm_medium=Drawer&utm_source=a%20b");

    EXPECT_THROW(GooglePlay().OpenProductPage(std::nullopt, &parameters), ArgumentNullError);
    EXPECT_THROW(GooglePlay().OpenProductPage("com.kelto.puddlejump", nullptr), ArgumentNullError);
    // Only the campaign is given, so medium and source are lacking. That is an ArgumentError,
    // while a null id or null parameters are an ArgumentNullError.
    StoreParameters incomplete{{"utm_campaign", "KN_DGV"}};
    EXPECT_THROW(GooglePlay().OpenProductPage("com.kelto.puddlejump", &incomplete), ArgumentError);
    EXPECT_EQ(OpenedUrls.size(), 1u) << "nothing opens after a refusal";

    StoreParameters apple{{"id", "1234"}};
    // The call writes into the caller's own map: afterwards it holds "mt" and "pt", which were not
    // passed in. The opened address carries the id alone.
    AppleAppStore().OpenProductPage("PDJ", &apple);
    EXPECT_EQ(apple.at("mt"), "8");
    EXPECT_EQ(apple.at("pt"), SettingsFile::GetText("crosspromo.providerToken"));
    EXPECT_EQ(OpenedUrls.back(), "https://" + SettingsFile::GetText("stores.appleHost") + "/app/id1234");
}

TEST_F(StorePages, AnAppIsWithheldOnlyWhereItsBrandIsBlocked) {
    EXPECT_TRUE(KeltoNetworkDistributionUtility::IsAppAvailable("PDJ")) << "everything shows before the document";
    const auto configuration = DynamicConfiguration::Create<KeltoNetworkDistributionConfiguration>();
    // Just PDJ has both a text brand and a list of countries for it. MNM's brand is empty, so the
    // list under the empty name does not apply; SNP's brand is a number; Zoo's countries are a
    // text and not a list; OWO has no brand. Each of these leaves the app available.
    configuration->LoadFromJsonString(R"({"APP_BRANDS": {"PDJ": "Puddle", "MNM": "", "SNP": 4, "TCZ": "Zoo"},
                                          "BRAND_BLOCKED": {"Puddle": ["DE", "FR"], "": ["DE"], "Zoo": "DE"}})");
    for (const auto& [app, country, available] :
         std::initializer_list<std::tuple<const char*, const char*, bool>>{{"PDJ", "DE", false},
                                                                           {"PDJ", "FR", false},
                                                                           {"PDJ", "XX", true},
                                                                           {"MNM", "DE", true},
                                                                           {"SNP", "DE", true},
                                                                           {"TCZ", "DE", true},
                                                                           {"OWO", "DE", true}})
        EXPECT_EQ(configuration->IsAppAvailable(app, country), available) << app << " in " << country;

    // This document has no BRAND_BLOCKED, so Puddle stays blocked in DE. APP_BRANDS is replaced as
    // a whole: OWO is now Puddle and PDJ has no brand left.
    configuration->LoadFromJsonString(R"({"APP_BRANDS": {"OWO": "Puddle"}})");
    EXPECT_FALSE(configuration->IsAppAvailable("OWO", "DE")) << "the blocked brands stay from the last document";
    EXPECT_TRUE(configuration->IsAppAvailable("PDJ", "DE")) << "the brands are replaced";
}

}
}
