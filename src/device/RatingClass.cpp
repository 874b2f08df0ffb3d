#include "device/Plugins.h"
#include "device/panels/DialogPanel.h"

namespace DesktopDevice {

namespace {

constexpr const char* REVIEW_CLASS = "com.RateThisApp.RateThisAppWrapper";

/// The store's review sheet. It tells the app nothing: whether a review was left stays the store's business.
BridgeHandle MakeReviewWrapper() {
    auto wrapper = std::make_shared<BridgeObject>(REVIEW_CLASS);
    wrapper->Define("TryRate", [] {
        DialogPanel::Content content;
        content.Title = "Store review";
        content.Message = "The store would ask here for a rating of this app.";
        content.Buttons = {"Not now", "Send"};
        std::make_shared<DialogPanel>(std::move(content))->Show();
    });
    return wrapper;
}

}

void InstallRatingClass() {
    Bridge::DefineClass(REVIEW_CLASS).Define(Bridge::Constructor, [] { return MakeReviewWrapper(); });
}

}
