/*
 * Declares a component that holds fixed answers to the layout's questions. The getters return
 * stored fields without any calculation, and the setters mark the layout for rebuilding.
 */
#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

/// Overrides what the other elements on its object ask of the layout. A size below 0 is unset.
class LayoutElement : public UiBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    static void Describe(Fields<LayoutElement>& fields);

    bool IsIgnoringLayout() const override { return m_IgnoreLayout; }
    void SetIgnoringLayout(bool isIgnoring);
    float GetMinWidth() const override { return m_MinWidth; }
    void SetMinWidth(float width);
    float GetMinHeight() const override { return m_MinHeight; }
    void SetMinHeight(float height);
    float GetPreferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float width);
    float GetPreferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float height);
    float GetFlexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float width);
    float GetFlexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float height);
    int GetLayoutPriority() const override { return m_LayoutPriority; }
    void SetLayoutPriority(int priority);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void MarkDirty();

    bool m_IgnoreLayout = false;
    // Starts unset, as do the sizes below, so a fresh element leaves the decision to the others on
    // its object.
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;
    // Above the interface's default of 0, so a size set here wins over one from, say, an Image.
    // With 80 here and a sprite 200 wide, the preferred width is 80; left at -1, it is 200.
    int m_LayoutPriority = 1;
};

}
