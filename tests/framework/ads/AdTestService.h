/*
 * Provides a scripted ad service and the fixture that boots a game with it. The wrapper creates
 * the handler, which answers load and show calls by the static settings in TestAdScript and logs
 * them in Calls. A successful load puts the id into CachedIds, and the wrapper reads the same set
 * to say whether an entry is loaded. As this state is static it outlives a test, so
 * AdsTest::TearDown restores both answers and empties both collections.
 */
#pragma once

#include "framework/ads/AdHandler.h"
#include "framework/ads/AdWrapper.h"
#include "framework/ads/AdvertisementHelper.h"
#include "support/FlowTest.h"

#include <set>

namespace Kelto::Advertising::Testing {

/// How the small test service answers.
struct TestAdScript {
    // Silent makes no callback at all, so the caller is left waiting, whereas Fail reports a
    // failure at once.
    enum class eAnswer { Answer, Silent, Fail };

    static inline eAnswer Cache = eAnswer::Answer;
    static inline eAnswer Show = eAnswer::Answer;
    /// How long a shown ad stays on screen before the child closes it.
    static inline int FramesOnScreen = 60;
    static inline std::set<std::string> CachedIds;
    static inline std::vector<std::string> Calls;
};

class TestAdsConfiguration : public AdWrapperConfiguration {
public:
    std::string GetKey() const override { return "TestAds"; }
};

class SecondTestAdsConfiguration : public AdWrapperConfiguration {
public:
    std::string GetKey() const override { return "SecondTestAds"; }
};

/// Caches by id, shows by putting its ad "on screen" for a while, as a real service would.
class TestAdHandler : public AdHandler {
protected:
    void LoadInterstitialAd(const std::string& id) override { Load(id); }
    void LoadVideoAd(const std::string& id) override { Load(id); }
    void LoadRewardedAd(const std::string& id) override { Load(id); }

    void CallService() override {
        AdHandler::CallService();
        TestAdScript::Calls.push_back(m_ServiceName + " show " + m_AdBeingProcessed.Id);
        if (TestAdScript::Show == TestAdScript::eAnswer::Fail) return AdShowFailed(RewardResult::None);
        if (TestAdScript::Show == TestAdScript::eAnswer::Silent) return;
        PauseAudio();
        SendStatus(AdvertisementServiceStatus::AdDisplayed);
        // With 60 here, the sixtieth EachFrame after this brings the count to 0 and closes the ad.
        m_FramesLeft = TestAdScript::FramesOnScreen;
    }

    void EachFrame() override {
        AdHandler::EachFrame();
        // A negative count means that no ad is on screen. The short circuit then skips the
        // decrement, so -1 stays as the idle mark.
        if (m_FramesLeft < 0 || --m_FramesLeft > 0) return;
        m_FramesLeft = -1;
        // The id goes before success is reported, so by then the shown ad no longer counts as
        // loaded and has to be cached again.
        TestAdScript::CachedIds.erase(m_AdBeingProcessed.Id);
        UnPauseAudio();
        AdShowSuccess(RewardResult::RewardSucces);
    }

private:
    void Load(const std::string& id) {
        TestAdScript::Calls.push_back(m_ServiceName + " cache " + id);
        if (TestAdScript::Cache == TestAdScript::eAnswer::Answer) {
            TestAdScript::CachedIds.insert(id);
            CacheSuccess(id);
        } else if (TestAdScript::Cache == TestAdScript::eAnswer::Fail) {
            CacheFailed("no fill");
        }
    }

    int m_FramesLeft = -1;
};

// The two wrappers differ only in their configuration key. Both read the one CachedIds set, so an
// id cached by one service counts as loaded for the other too.
template <class Configuration>
class BasicTestAdWrapper : public AdWrapper {
public:
    void Initialize() override {
        AdWrapper::Initialize();
        // Completion is reported only when the base class has left the wrapper initialized.
        if (m_IsInitialized) SetInitComplete();
    }

    eLoadStatus IsInterstitialLoaded(const AdConfig::AdEntry& entry) override { return Loaded(entry); }
    eLoadStatus IsVideoAdLoaded(const AdConfig::AdEntry& entry) override { return Loaded(entry); }
    eLoadStatus IsRewardAdLoaded(const AdConfig::AdEntry& entry) override { return Loaded(entry); }

    using AdWrapper::FrequencyCheck;

protected:
    void CreateInstance() override { GetHandlerInstance<TestAdHandler>(); }
    std::shared_ptr<AdWrapperConfiguration> GetWrapperConfiguration() override {
        return DynamicConfiguration::Create<Configuration>();
    }

private:
    static eLoadStatus Loaded(const AdConfig::AdEntry& entry) {
        return TestAdScript::CachedIds.contains(entry.Id) ? eLoadStatus::Loaded : eLoadStatus::NotLoaded;
    }
};

using TestAdWrapper = BasicTestAdWrapper<TestAdsConfiguration>;
using SecondTestAdWrapper = BasicTestAdWrapper<SecondTestAdsConfiguration>;

/// The whole game, booted with the advertisement documents that a test writes first.
class AdsTest : public ::Testing::FlowTest {
protected:
    void WriteAdvertisementHelper(std::string_view json) {
        WriteContent("resources/Configs/AdvertisementHelper_GooglePlay.json", json);
    }
    void WriteService(const std::string& key, std::string_view json) {
        WriteContent("resources/Configs/" + key + "_GooglePlay.json", json);
    }
    void TearDown() override {
        TestAdScript::Cache = TestAdScript::Show = TestAdScript::eAnswer::Answer;
        TestAdScript::CachedIds.clear();
        TestAdScript::Calls.clear();
        FlowTest::TearDown();
    }
};

}
