#pragma once

#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"
#include "framework/ui/components/scrollers/draggable/DraggableScrollItemController.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/trays/DoughvaleTrayController.h"
#include "game/recipe/views/RecipeStepView.h"
#include "game/steps/revealing/DoughvaleIcingStepView.h"
#include "game/steps/revealing/IcingRecipeStep.h"

namespace Engine {
class AudioClip;
class Texture2D;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

class SprinklesCanvas;
class SpriteOutline;

/// The child sprinkles the iced dessert. "canvasParent" names the part of the dessert under which its sprinkles
/// canvases are; without it, every sprinkles canvas of the scene takes part.
class SprinklesRecipeStep : public RecipeStep {
public:
    static constexpr const char* CANVAS_PARENT_KEY = "canvasParent";

    void LoadStep(const XmlNode& element) override;
    /// Nothing until some sprinkles went on.
    std::string GetInstruction() const override;

    const std::string& CanvasParent() const { return m_CanvasParent; }

    /// What composite formatting without arguments makes of a text: doubled braces become single ones. A text with a
    /// placeholder or a stray brace is given back as it is.
    static std::string FormatWithoutArguments(const std::string& text);

private:
    std::string m_CanvasParent;
};

/// Serves only to name the game's sprinkles screen; no recipe file makes one.
class DoughvaleSprinklesRecipeStep : public IcingRecipeStep {};

/// Where the sprinkles step shows the dessert, and how large its sprinkles are.
class SprinklesSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<SprinklesSceneSetup>& fields);

    Ref<SceneObject> GetDessertAnchor() const { return m_DessertAnchor; }
    /// The scale of the sprinkles: the override, or else the dessert anchor's.
    float InitScale() const;

private:
    Ref<SceneObject> m_DessertAnchor;
    float m_OverrideAnchorScale = 1;
};

/// A tray item of sprinkles: the stamp and its size.
class ISprinklesDataItem {
public:
    virtual ~ISprinklesDataItem() = default;

    virtual float GetBrushScale() const = 0;
    virtual std::shared_ptr<Texture2D> GetBrushTexture() const = 0;
};

class SprinklesDataItem : public UI::Scrollers::DraggableScrollDataItem, public ISprinklesDataItem {
public:
    static void Describe(Fields<SprinklesDataItem>& fields);

    float GetBrushScale() const override { return m_BrushScale; }
    std::shared_ptr<Texture2D> GetBrushTexture() const override { return m_BrushTexture; }

private:
    float m_BrushScale = 1;
    std::shared_ptr<Texture2D> m_BrushTexture;
};

/// The game's sprinkles in the tray; it keeps the game items' 0.8 scale at rest and 1.1 when chosen.
class DoughvaleSprinklesScrollDataItem : public DoughvaleScrollDataItem, public ISprinklesDataItem {
public:
    static void Describe(Fields<DoughvaleSprinklesScrollDataItem>& fields);

    float GetBrushScale() const override { return m_BrushScale; }
    std::shared_ptr<Texture2D> GetBrushTexture() const override { return m_BrushTexture; }

private:
    float m_BrushScale = 1;
    std::shared_ptr<Texture2D> m_BrushTexture;
};

/// The child picks sprinkles in the tray and sprinkles them with a finger. Sprinkles are optional: the next button
/// is there from the start. Each kind used counts once; "Clear" wipes them all.
class SprinklesStepView : public RecipeStepView<SprinklesRecipeStep>, public IBakingTrayListener {
public:
    static constexpr const char* CLEAR_BUTTON_ITEMID = "Clear";
    static constexpr const char* ITEM_TAG = "SprinkleObject";
    static constexpr const char* SFX_TAG = "Sprinkles";
    /// A touch that sprinkled for less than this many seconds also plays the tap sound, so that it is heard.
    static constexpr float TAP_SFX_SECONDS = 0.3f;

    static void Describe(Fields<SprinklesStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> /*container*/) override {}
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> /*container*/) override {}

    Ref<SprinklesSceneSetup> CustomSceneSetup() const { return GetSceneSetup().As<SprinklesSceneSetup>(); }
    const std::vector<Ref<SprinklesCanvas>>& GetCanvases() const { return m_Canvas; }
    const std::string& GetCurrentSprinklesItem() const { return m_CurrentSprinklesItem; }
    Ref<RecipeItem> GetSprinkleItem() const { return m_SprinkleItem; }
    bool IsSFXPlaying() const { return m_IsSFXPlaying; }
    float GetCanvasScale() const { return m_CanvasScale; }
    void SetCurrentSprinklesItem(Ref<UI::Scrollers::ScrollDataItem> item);

protected:
    void WhenDestroyed() override;

    void LoadSceneSetups() override;
    void OnStepStarted() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void LoadTray() override;
    void OnItemDisplayStarted() override;
    void OnStepChanged() override;
    void OnPreviousStep() override;

    virtual void StartCanvasHint();
    virtual void StopCanvasHint();
    virtual void ClearCanvas();
    virtual void SetCanvasEnabled(bool isEnabled);
    virtual void FindCanvas();
    virtual void OnCanvasTouched(Ref<SprinklesCanvas> canvas);
    virtual void SetInitialSprinklesItem();

    void SetMasks();
    /// The step's first use of the tray's item; the item the tray chose at the start.
    virtual Ref<UI::Scrollers::ScrollDataItem> GetInitialSprinklesItem() const;
    void PlaySFX();
    void StopSFX();

    std::shared_ptr<AudioClip> m_LoopSFXStart;
    std::shared_ptr<AudioClip> m_LoopSFXLoop;
    std::shared_ptr<AudioClip> m_LoopSFXEnd;
    /// A short shake for a quick tap, which the loop, stopped as the finger lifts, may not let be heard.
    std::shared_ptr<AudioClip> m_TapSFX;
    Ref<RecipeItem> m_SprinkleItem;
    std::vector<Ref<SprinklesCanvas>> m_Canvas;
    std::string m_CurrentSprinklesItem;
    bool m_SetBrushOnContainerSelectionOnly = false;
    bool m_IsSFXPlaying = false;
    bool m_CheckAllCanvasesSFX = false;
    float m_SFXGracePeriod = 1;
    float m_CanvasScale = 1;
    float m_SFXGracePeriodEndTime = 0;
    bool m_IsSFXInGracePeriod = false;
    float m_SFXStartTime = 0;

private:
    void ObserveCanvases(std::vector<Ref<SprinklesCanvas>> canvases);
    void ForgetCanvases();
};

/// The game's sprinkles screen: dragging a tray item picks it too, moves count as touches, and the first choice is
/// the one at the tray's request position.
class DoughvaleSprinklesStepView : public SprinklesStepView {
public:
    /// The sprinkles come out of a shaker's lid up to this part of its width to either side of its middle.
    static constexpr float FOOT_SPREAD = 0.35f;
    /// How many places up a shaker, from its foot to its top, are looked at for a top under it.
    static constexpr int SHAKER_PARTS = 4;

    static void Describe(Fields<DoughvaleSprinklesStepView>& /*fields*/) {}

    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> container) override;
    /// The shaker put down stops scattering.
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    Ref<UI::Scrollers::ScrollDataItem> GetInitialSprinklesItem() const override;

private:
    /// The shaker being dragged scatters its sprinkles on the canvases under the foot of its picture.
    void ShakeOverCanvases(const SceneObject& shaker);
};

/// The game's sprinkles tray: the item being dragged is the one highlighted.
class SprinklesTrayController : public IcingTrayController {
public:
    static void Describe(Fields<SprinklesTrayController>& /*fields*/) {}

protected:
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> container) override;

private:
    Ref<UI::Scrollers::ItemContainer> m_LastTouchedContainer;
};

class SprinklesScrollItemController : public UI::Scrollers::DraggableScrollItemController {
public:
    static void Describe(Fields<SprinklesScrollItemController>& /*fields*/) {}

protected:
    void CreateItemContainer(const std::string& itemContainerName) override;
};

/// A sprinkles slot of the tray: the shaker pulled out shrinks, and its outline stays behind in the tray.
class SprinklesDraggableItemContainer : public UI::Scrollers::DraggableItemContainer {
public:
    static constexpr float DRAG_SCALE = 0.7f;
    static constexpr float CARRIED_DEPTH = 40;

    static void Describe(Fields<SprinklesDraggableItemContainer>& /*fields*/) {}

protected:
    void Clone(Ref<SceneObject> source) override;
};

/// The picture of a sprinkles shaker being dragged.
class SprinklesDragSprite : public DoughvaleDragSprite {
public:
    static void Describe(Fields<SprinklesDragSprite>& fields);

    Ref<Sprites::KeltoSprite> GetSprite() const { return m_Sprite; }
    Ref<SpriteOutline> GetSpriteOutline() const { return m_SpriteOutline; }

private:
    Ref<Sprites::KeltoSprite> m_Sprite;
    Ref<SpriteOutline> m_SpriteOutline;
};

}
