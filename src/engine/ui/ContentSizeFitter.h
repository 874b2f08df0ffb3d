/*
 * Declares a layout component that resizes its own rectangle, with an independent mode for each
 * axis.
 */
#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

enum class eFitMode { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };
// Repeats the enum's values, so a new mode belongs in both lists.
ENUM_NAMES(eFitMode, UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE)

/// Sizes its own rectangle to what the elements on its object ask for.
class ContentSizeFitter : public UiBehaviour, public ILayoutSelfController {
public:
    static void Describe(Fields<ContentSizeFitter>& fields);

    eFitMode GetHorizontalFit() const { return m_HorizontalFit; }
    // Only marks the layout for a rebuild; the size changes when a layout pass reaches Fit.
    void SetHorizontalFit(eFitMode mode);
    eFitMode GetVerticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(eFitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void Fit(eAxis axis);
    void MarkDirty();

    // By default neither axis is touched.
    eFitMode m_HorizontalFit = eFitMode::UNCONSTRAINED;
    eFitMode m_VerticalFit = eFitMode::UNCONSTRAINED;
};

}
