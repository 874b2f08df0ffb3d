/*
 * Covers calls by name through a bridge: a class or proxy defines methods as lambdas, and a handle
 * calls them with arguments checked at run time. A mismatch of name, argument or result type
 * surfaces as a BridgeError instead of being converted.
 */
#include "engine/platform/Bridge.h"

#include "engine/platform/BridgeProxy.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Bridge, ChecksNamesAndTypes) {
    Bridge::DefineClass("test.Oven").Define("describe", [](int degrees, const std::optional<std::string>& dish) {
        return dish ? std::optional(*dish + " at " + std::to_string(degrees)) : std::nullopt;
    });
    const BridgeHandle oven = Bridge::New("test.Oven");

    EXPECT_EQ(oven->Call<std::string>("describe", 180, "pie"), "pie at 180");
    EXPECT_EQ(oven->Call<std::optional<std::string>>("describe", 180, std::nullopt), std::nullopt);
    // A float is not turned into an int, and the message names the method.
    EXPECT_THAT([&] { oven->Call("describe", 180.0f, "pie"); }, ThrowsMessage<BridgeError>(HasSubstr("Oven.describe")));
    // An optional argument still has to be passed, as nullopt.
    EXPECT_THROW(oven->Call("describe", 180), BridgeError);
    // An empty result cannot be returned as a plain int.
    EXPECT_THROW(oven->Call<int>("describe", 180, std::nullopt), BridgeError);
    EXPECT_THROW(oven->Call("explode"), BridgeError);
    EXPECT_THROW(oven->Get<int>("degrees"), BridgeError);
    EXPECT_THROW(Bridge::New("test.Oven", 1), BridgeError);
    EXPECT_THROW(Bridge::GetClass("test.Fridge"), BridgeError);
}

TEST(Bridge, AProxyIgnoresCallsAfterItsEnd) {
    int total = 0;
    BridgeHandle heldByPlugin;
    {
        BridgeProxy proxy("test.Listener");
        proxy.Define("add", [&](int amount) { total += amount; });
        heldByPlugin = proxy.GetHandle();
        heldByPlugin->Call("add", 2);
    }
    // The handle outlives its proxy. This call must neither throw nor reach the lambda, so the
    // total stays 2 rather than 5.
    heldByPlugin->Call("add", 3);
    EXPECT_EQ(total, 2);
}

}
}
