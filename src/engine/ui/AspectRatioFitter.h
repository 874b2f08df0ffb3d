#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

enum class eAspectMode { NONE, WIDTH_CONTROLS_HEIGHT, HEIGHT_CONTROLS_WIDTH, FIT_IN_PARENT, ENVELOPE_PARENT };
ENUM_NAMES(eAspectMode, NONE, WIDTH_CONTROLS_HEIGHT, HEIGHT_CONTROLS_WIDTH, FIT_IN_PARENT, ENVELOPE_PARENT)

/// Keeps its rectangle at `aspectRatio`, width over height: one side follows the other, or it fits inside its
/// parent, or covers it.
class AspectRatioFitter : public UiBehaviour, public ILayoutSelfController {
public:
    static void Describe(Fields<AspectRatioFitter>& fields);

    eAspectMode GetAspectMode() const { return m_AspectMode; }
    void SetAspectMode(eAspectMode mode);
    float GetAspectRatio() const { return m_AspectRatio; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void Fit();
    void MarkDirty();

    eAspectMode m_AspectMode = eAspectMode::NONE;
    float m_AspectRatio = 1;
};

}
