/*
 * Stands in for Android's native dialogs with panels drawn by the game. The app builds a dialog
 * through the bridge, sets its texts and buttons, and then calls `run`; the setters only fill a
 * stored content, which reaches the screen at `run`. A pressed button goes back to the app's proxy
 * by its index, through `CallBackLater`. The spinner is simpler: its methods share one panel.
 */
#include "device/Plugins.h"
#include "device/panels/DialogPanel.h"
#include "device/panels/SpinnerPanel.h"
#include "engine/core/Strings.h"

namespace DesktopDevice {

namespace {

constexpr const char* DIALOG_CLASS = "com.kelto.platforms.android.AndroidDialog";
constexpr const char* SPINNER_CLASS = "com.kelto.platforms.android.AndroidSpinnerDialog";

class NativeDialog : public BridgeObject {
public:
    NativeDialog() : BridgeObject(DIALOG_CLASS) {
        Define("setProxy", [this](const BridgeHandle& proxy) {
            m_Content.OnPressed = [proxy](int index) { CallBackLater(proxy, "OnButtonPressed", {index}); };
        });
        Define("setTitle", [this](const std::string& title) { m_Content.Title = title; });
        Define("setMessage", [this](const std::string& message) { m_Content.Message = message; });
        Define("setCancelable", [this](bool isCancellable) { m_Content.IsCancellable = isCancellable; });
        Define("setDismissable", [this](bool isDismissable) { m_IsDismissable = isDismissable; });
        Define("setButtons", [this](const std::string& labels, const std::string& delimiter) {
            if (delimiter.size() != 1) throw BridgeError("The delimiter must be one character.");
            // An empty text means no buttons, so it is kept from `Split`. "Yes|No" with the
            // delimiter "|" gives two, with the indices 0 and 1.
            m_Content.Buttons = labels.empty() ? std::vector<std::string>() : Strings::Split(labels, delimiter[0]);
        });
        Define("run", [this] { Run(); });
        Define("dismiss", [this] { Dismiss(); });
    }

private:
    void Run() {
        // Closes the panel of an earlier run first, as `m_Panel` is about to be replaced and could
        // no longer reach it.
        Dismiss();
        // The panel gets a copy, so the stored content stays whole for another `run`, and later
        // setter calls leave a shown dialog as it is.
        DialogPanel::Content content = m_Content;
        // Both flags must allow it: cancellable but not dismissable gives a dialog that cannot be
        // cancelled.
        content.IsCancellable &= m_IsDismissable;
        m_Panel = std::make_shared<DialogPanel>(std::move(content));
        m_Panel->Show();
    }

    void Dismiss() {
        // There is no panel before the first `run`, so an early `dismiss` does nothing.
        if (m_Panel) m_Panel->Close();
    }

    DialogPanel::Content m_Content;
    bool m_IsDismissable = true;
    std::shared_ptr<DialogPanel> m_Panel;
};

BridgeHandle MakeSpinner() {
    auto spinner = std::make_shared<BridgeObject>(SPINNER_CLASS);
    const auto panel = std::make_shared<SpinnerPanel>();
    // The spinner's proxy has no methods to call.
    spinner->Define("setProxy", [](const BridgeHandle&) {});
    spinner->Define("setOverlayVisible", [=](bool isVisible) { panel->SetShaded(isVisible); });
    spinner->Define("run", [=] { panel->Show(); });
    spinner->Define("dismiss", [=] { panel->Close(); });
    return spinner;
}

}

void InstallDialogClasses() {
    Bridge::DefineClass(DIALOG_CLASS).Define(Bridge::Constructor, [] {
        return BridgeHandle(std::make_shared<NativeDialog>());
    });
    Bridge::DefineClass(SPINNER_CLASS).Define(Bridge::Constructor, [] { return MakeSpinner(); });
}

}
