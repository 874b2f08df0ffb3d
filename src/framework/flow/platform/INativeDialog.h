#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Platforms {

struct NativeDialogButton {
    /// Buttons are shown by rising index.
    int Index = 0;
    /// Shown as it is. A button without one is left out.
    std::optional<std::string> Text{};
    Callback<> Action{};
};

/// The system's own message box. Once shown, it works on without its creator. One without buttons cannot be dismissed.
class INativeDialog {
public:
    virtual ~INativeDialog() = default;

    virtual void SetCancellable(bool isCancellable) = 0;
    /// Whether the title and the message are localization keys.
    virtual void SetLocalized(bool isLocalized) = 0;
    virtual void SetMessage(std::string message) = 0;
    virtual void SetTitle(std::string title) = 0;
    /// Replaces a button of the same index.
    virtual void AddButton(NativeDialogButton button) = 0;
    virtual void Show() = 0;
};

/// The system's own busy sign.
class INativeSpinner {
public:
    virtual ~INativeSpinner() = default;
};

}
