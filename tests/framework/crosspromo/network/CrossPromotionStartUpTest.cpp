/*
 * Loads the cross-promotion module from content written on the spot, with five small steps that
 * record their names, and checks when they start. Offline the module holds the chain back; a
 * reachability change starts the first two steps, and the advertisement callbacks release the
 * other three. The order in g_Started is therefore the order of the chain.
 */
#include "engine/platform/SettingsFile.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/network/KeltoNetworkCrossPromotionInitializer.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/services/CoreServices.h"
#include "support/EngineTest.h"

namespace Kelto::KeltoNetwork {
namespace {

std::vector<std::string> g_Started;

// GetName gives the resource's file name, which is how five identical files make five different
// entries. OnSuccess is called before returning, so no step holds up the chain and the test needs
// no frames between its signals.
struct StepModule : ModuleInitializer {
    void InitializeModule() override {
        g_Started.push_back(GetName());
        OnSuccess();
    }
    bool IsModuleInitialized() const override { return ScriptableInitializer::IsInitialized(); }
};
REGISTER_TYPE(StepModule, ModuleInitializer);

class CrossPromotionStartUp : public Testing::EngineTest {
protected:
    std::shared_ptr<KeltoNetworkCrossPromotionInitializer> LoadModule() {
        for (const char* name : {"Drawer", "Ads", "Network", "HubButton", "Hub"})
            WriteContent(fmt::format("resources/Steps/{}.xml", name), "<StepModule/>");
        WriteContent("resources/Steps/CrossPromotion.xml", R"(<KeltoNetworkCrossPromotionInitializer
            keltoNetworkInitializer="Steps/Network" advertisementHelperInitializer="Steps/Ads"
            crossPromoInitializer="Steps/Drawer">
              <crossPromoInitializers><Item>Steps/HubButton</Item><Item>Steps/Hub</Item></crossPromoInitializers>
            </KeltoNetworkCrossPromotionInitializer>)");
        return Resources::Load<KeltoNetworkCrossPromotionInitializer>("Steps/CrossPromotion");
    }
};

TEST_F(CrossPromotionStartUp, OfflineItWaitsThenRunsTheChainInOrderOnceTheInternetIsThere) {
    const auto module = LoadModule();
    ASSERT_FALSE(KeltoInternetReachability::Instance()->IsInternetReachable());
    module->Initialize();
    // The qualified call skips the override and reads the base class's flag, so it can be true
    // while the module's own IsInitialized is still false.
    EXPECT_TRUE(module->ScriptableInitializer::IsInitialized()) << "success is reported at once";
    EXPECT_FALSE(module->IsInitialized());
    EXPECT_NE(CoreServices::Get<ICrossPromotionService>()->GetMediaProvider(), nullptr);
    EXPECT_TRUE(g_Started.empty()) << "nothing of the chain starts offline";

    KeltoInternetReachability::Instance()->ReachabilityChanged(true);
    ASSERT_NE(module->GetCreativesConfiguration(), nullptr);
    EXPECT_THAT(g_Started, testing::ElementsAre("Drawer", "Ads"));
    const auto creatives = module->GetCreativesConfiguration();
    KeltoInternetReachability::Instance()->ReachabilityChanged(true);
    EXPECT_EQ(module->GetCreativesConfiguration(), creatives) << "only the first change creates it";

    // Both signals are sent twice and in both orders, yet the remaining steps appear once each: a
    // repeated callback must not start a step again.
    Advertising::AdvertisementHelper::OnServerResponseReceivedCallback();
    Advertising::AdvertisementHelper::AdvertisementsReady();
    Advertising::AdvertisementHelper::AdvertisementsReady();
    Advertising::AdvertisementHelper::OnServerResponseReceivedCallback();
    EXPECT_THAT(g_Started, testing::ElementsAre("Drawer", "Ads", "Network", "HubButton", "Hub"));
}

TEST_F(CrossPromotionStartUp, SmallDevicesCanBeLeftOut) {
    const auto module = LoadModule();
    // The limit includes 512: that device is left out and 513 is let in, while 256 passes once the
    // setting is off. Both inputs change after loading, so IsEnabled has to read them when it is
    // called.
    for (const auto& [disabledOnLowEnd, memory, enabled] : std::initializer_list<std::tuple<bool, const char*, bool>>{
             {true, "512", false}, {true, "513", true}, {false, "256", true}}) {
        module->GetSettings()->DisabledOnLowEnd = disabledOnLowEnd;
        SettingsFile::Set("device.memoryMegabytes", memory);
        EXPECT_EQ(module->IsEnabled(), enabled) << disabledOnLowEnd << " " << memory;
    }
}

}
}
