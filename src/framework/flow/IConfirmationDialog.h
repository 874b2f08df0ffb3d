#pragma once

namespace Kelto::Flow {

/// Asks whether to leave the app.
class IConfirmationDialog {
public:
    virtual ~IConfirmationDialog() = default;

    virtual void Show() = 0;
};

}
