#pragma once

#include "game/presentation/hints/GestureHints.h"
#include "game/steps/revealing/IcingRecipeStep.h"
#include "game/steps/revealing/RevealingStepView.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Kelto::Baking {

class IcingTool;

/// The child picks an icing colour in the tray and paints it over the dessert; each colour used is recorded.
class IcingStepViewBase : public RevealingStepViewBase {
public:
    static constexpr const char* EVENT_ICING_START = "ICING_START";
    static constexpr const char* EVENT_ICING_STOP = "ICING_STOP";
    static constexpr const char* ITEM_TAG = "IcingObject";

    Ref<IcingRecipeStep> GetIcingStep() const { return static_cast<IcingRecipeStep*>(m_RecipeStep.get()); }
    /// The first scene anchor of the step's icing anchor type.
    Ref<SceneObject> FindAnchor() const;

    /// Gives the tool and the canvases the colours of the tray's selected item.
    virtual void SetInitialCanvasColor(Ref<ApplianceTool> tool);
    void SetCanvasColor(Ref<UI::Scrollers::ScrollDataItem> dataItem) override;
    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnCanvasTouched(Ref<RevealingCanvas> canvas) override;
    void OnCanvasTouchEnded(Ref<RevealingCanvas> canvas) override;
    void LoadAndPlaceButtons() override;
    /// The next button shows, and each covered canvas is iced all over where the strokes left it bare, in the icing
    /// nearest to each bare part: a cupcake counted as iced wears its icing to the top of its dome.
    void OnRevealingCompleted() override;

protected:
    void WhenCreated() override;

    bool AcceptsStep(const RecipeStep& step) const override {
        return dynamic_cast<const IcingRecipeStep*>(&step) != nullptr;
    }
    void InitAppliance(Ref<ApplianceTool> tool) override;
    void OnDisplayCompleted() override;
    bool IsHeldStillOverCanvas() const override;
    /// The icing keeps no see-through rim once covered, which its canvases are read back for.
    bool IsReadBackOnceCovered() const override { return true; }
    float GetHeldStillReach(const RevealingCanvas& canvas) const override;
    /// Over bare icing the whole gesture; once some of it is iced, the hand goes along what is still bare only, so
    /// that a top that looks done but lacks its frill shows the frill's way.
    std::vector<Vector3> GetRubbingStrokes(const RevealingCanvas& canvas) const override;

    Ref<IcingTool> GetIcingTool() const;

private:
    /// The inline colour of each icing chosen in this step, by its id.
    std::map<std::string, Color> m_IcingColours;
};

/// The icing screen of the scenes.
class IcingStepView : public IcingStepViewBase {};

/// The child spreads grease over a pan with one tool; the step goes on by itself once the pan is covered.
class GreaseStepViewBase : public RevealingStepViewBase {
public:
    static constexpr const char* ITEM_TAG = "GreaseObject";

    Ref<GreaseRecipeStep> GetGreaseStep() const { return static_cast<GreaseRecipeStep*>(m_RecipeStep.get()); }

    void LoadAndPlaceButtons() override {}
    void OnRevealingCompleted() override;

protected:
    void WhenCreated() override;

    bool AcceptsStep(const RecipeStep& step) const override {
        return dynamic_cast<const GreaseRecipeStep*>(&step) != nullptr;
    }
    void OnItemDisplayStarted() override;
    void AfterFrame() override;
    /// What greases is the tool: a finger that lands anywhere on what is to be greased takes the tool there, which
    /// comes under it, is heard and greases where it goes, rather than the bare finger greasing in silence while the
    /// tool lies beside it.
    void KeepCanvasTouchArea();
    /// The spray greases under its nozzle for as long as it is held there.
    bool IsHeldStillOverCanvas() const override;
    /// To and fro along the rows of what is still to grease, a tool's width apart, from the top down: over a tray of
    /// hollows the butter goes along each row of hollows rather than over the bare strips between them.
    std::vector<Vector3> GetRubbingStrokes(const RevealingCanvas& canvas) const override;

private:
    /// A second touch area of the tool's, over the canvases, while the tool waits beside them.
    Ref<BoxCollider> m_CanvasTouchArea;
};

/// The grease screen of the scenes.
class GreaseStepView : public GreaseStepViewBase {};

}
