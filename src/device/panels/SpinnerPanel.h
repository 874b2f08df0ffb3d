#pragma once

#include "device/panels/Panel.h"

namespace DesktopDevice {

/// A ring of dots that turns while the app is busy. Only the app can close it.
class SpinnerPanel : public Panel {
public:
    void SetShaded(bool isShaded) { m_IsShaded = isShaded; }

protected:
    void Draw(PanelPainter& painter) override;

private:
    bool m_IsShaded = true;
};

}
