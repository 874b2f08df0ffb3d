#pragma once

#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/views/RecipeStepView.h"

#include <utility>
#include <vector>

namespace Engine {
class PolygonCollider2D;
}

namespace Kelto::Gameplay::Stickers {
class StickerOnStageManager;
}

namespace Kelto::Baking {

class DecoratingSceneSetup;
class DoughvaleDecoratingSceneSetup;

/// The child puts stickers on the finished dessert. The attributes name the layer of the step's stickers, where tapped
/// ones land, how many the next button waits for, and the scales of new and dragged stickers (-1: the stage's own).
class DecoratingRecipeStep : public RecipeStep {
public:
    static constexpr const char* DECORATIVE_TARGET_NAME = "DecorativeAnchor";
    static constexpr const char* DECORATIVE_TYPE_TAG = "decorativeType";
    static constexpr const char* BOUNDING_OBJECT_TAG = "boundingObject";
    static constexpr const char* DEFAULT_ANCHOR_TAG = "defaultAnchor";
    static constexpr const char* MIN_REQUIRED_TAG = "minRequired";
    static constexpr const char* STICKER_START_SCALE = "stickerStartScale";
    static constexpr const char* STICKER_DRAG_SCALE = "dragScale";
    static constexpr const char* STICKER_MAX_SCALE = "maxStickerScale";

    void LoadStep(const XmlNode& element) override;

    const std::string& DecorativeType() const { return m_DecorativeType; }
    const std::string& BoundingObject() const { return m_BoundingObject; }
    const std::string& DefaultAnchor() const { return m_DefaultAnchor; }
    int MinRequiredDecorations() const { return m_MinRequiredDecorations; }
    float StickerStartScale() const { return m_StickerStartScale; }
    float StickerDragScale() const { return m_DragScale; }
    float StickerMaxScale() const { return m_StickerMaxScale; }

private:
    std::string m_DecorativeType = "Default";
    std::string m_BoundingObject = DECORATIVE_TARGET_NAME;
    std::string m_DefaultAnchor;
    int m_MinRequiredDecorations = 0;
    float m_StickerStartScale = -1;
    float m_DragScale = -1;
    float m_StickerMaxScale = -1;
};

/// Stickers from the tray go onto a sticker stage laid over the dessert while the step plays; when it ends they move
/// onto the dessert's decorating anchor, so that they travel with it into the later steps and the photo.
class DecoratingStepView : public RecipeStepView<DecoratingRecipeStep>, public IBakingTrayListener {
public:
    enum class eDecoratingStepPrompts { ADDING = 0, DECORATE = 1 };

    static constexpr int MAX_DECORATIVE_ITEM_LOW_END = 15;
    static constexpr int MAX_DECORATIVE_ITEM = 25;
    static constexpr const char* EVENT_MAX_ITEMS_HIT = "MAX_ITEMS_HIT";
    static constexpr const char* EVENT_STICKER_ADDED = "STICKER_ADDED";
    static constexpr const char* ITEM_TAG = "DecoratingObject";
    static constexpr const char* EATABLE_LAYER = "Eatable";
    static constexpr const char* TELEMETRY_STEP_CHOICE = "no_step_choice";
    static constexpr const char* ADDING = "ADDING";
    static constexpr const char* DECORATE = "DECORATE";
    static constexpr const char* DEFAULT_SHEET = "DefaultSheet";

    static void Describe(Fields<DecoratingStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) override;

    /// The active set-up when it is a decorating one.
    virtual Ref<DecoratingSceneSetup> CustomSceneSetup() const;
    Ref<Gameplay::Stickers::StickerOnStageManager> GetStage() const;
    Ref<RecipeItem> GetDecoratingTarget() const { return m_DecoratingTarget; }
    const std::vector<std::string>& GetDecorations() const { return m_Decorations; }
    /// The polygon under the object that the step's bounding name gives.
    Ref<PolygonCollider2D> GetBoundsCollider() const;
    Ref<SceneObject> GetDefaultAnchor() const;

protected:
    void WhenDestroyed() override;

    void LoadSceneSetups() override;
    void OnStepStarted() override;
    void Reset() override;
    void OnStepChanged() override;
    void OnStepFinish() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void LoadTray() override;
    void AddItem(const std::string& item, float quantity) override;

    virtual void OnDecoratingItemAdded(Ref<UI::Scrollers::ItemContainer> container);
    virtual void PlaceButtons();
    /// Moves the step's stickers, and the edible ones, from one parent to the other.
    virtual void TransferStickers(Ref<SceneObject> source, Ref<SceneObject> destination, bool enableDragging);
    virtual void OnStickerRemoved(const std::string& itemID);
    virtual void OnStickerAdded(const std::string& itemID);
    virtual void SetMaxSticker();

    /// `leaving`: stickers that the stage reported removed and still holds.
    void UpdateNextButtonVisibility(int leaving = 0);
    /// Whether the stage exists and takes another sticker on the default sheet; a refusal tells the observers.
    bool StageTakesAnother();
    void ResumeDecoratePrompt();

    Ref<SceneObject> m_DefaultAnchor;
    Ref<SceneObject> m_DessertStickerContainer;
    Ref<RecipeItem> m_DecoratingTarget;
    std::vector<std::string> m_Decorations;

private:
    void UnsubscribeStage();

    Ref<Gameplay::Stickers::StickerOnStageManager> m_SubscribedStage;
};

/// The game's decorating screen: a tapped sticker lands near the middle of the dessert, on what is eaten and apart
/// from the others, the tray opens on a chosen tab, and touches are blocked once the child is done.
class DoughvaleDecoratingStepView : public DecoratingStepView {
public:
    /// How far from the dessert's middle a tapped sticker may land, as a share of the dessert's half size.
    static constexpr float TAP_SPREAD = 0.6f;
    /// Seconds that a treat let go at the dessert's edge takes to slide in onto it.
    static constexpr float SLIDE_ON_TIME = 0.15f;
    /// On pieces standing apart with tops, as crispy squares seen from the front and a little above, how far above
    /// the middle of a piece's picture, as a share of its half height, a tapped treat lands, and its foot stands at
    /// the least: the piece's top ends a little below that middle, where its front face begins.
    static constexpr float PIECE_TOP_SHARE = 0.25f;
    static constexpr float PIECE_FOOT_SHARE = 0.1f;
    /// The kind of the places where a figure stands on a dessert, as on the princess cake's top.
    static constexpr const char* FIGURE_ANCHOR_TYPE = "Figure";

    static void Describe(Fields<DoughvaleDecoratingStepView>& fields);

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    /// A sticker let go beside the dessert goes back to its tray.
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) override;
    Ref<DecoratingSceneSetup> CustomSceneSetup() const override;
    /// Whether a sticker at this point rests on the dessert; true when the dessert draws nothing.
    bool IsOnDessert(Vector3 point) const;

protected:
    void WhenDestroyed() override;
    void OnStepStarted() override;
    void OnStepChanged() override;
    void ShowNextButton() override;
    void AddItem(const std::string& item, float quantity) override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void OnStepFinish() override;
    void OnStickerRemoved(const std::string& itemID) override;

private:
    /// The drawn box of the part of the dessert that takes the stickers, without the stickers themselves.
    std::optional<Bounds> DessertBounds() const;
    /// The drawn boxes of the parts of the dessert that are eaten, and whether they are pieces standing apart, as
    /// crispy squares on a plate, with the gaps between them no part of the dessert.
    std::pair<std::vector<Bounds>, bool> FindEatenParts() const;
    /// Slides a sticker just let go in until its picture lies within the dessert, and on one of its pieces where
    /// they stand apart.
    void SlideOntoDessert(SceneObject& sticker) const;
    /// Where a treat drawn there, moved by that shift, goes instead when it would hang beside a glass; none when it
    /// lies on the glass or the dessert is no glass.
    std::optional<Vector2> OntoGlassTop(const Bounds& drawn, Vector2 shift) const;
    /// Brings the spot of a tapped sticker within the dessert.
    void KeepOnDessert(SceneObject& spot, float topShare) const;
    /// The drawn boxes of the figures that stand on the dessert, put there by a step before.
    std::vector<Bounds> FindStandingFigures() const;
    /// On pieces standing apart that have tops, or beside a figure standing on the dessert, places a tapped sticker
    /// anew, now that its picture is known: apart from the others and the figure, and on the top of a piece, with
    /// its foot on it and its picture within the piece's sides.
    void PlaceKnowingItsSize(SceneObject& sticker, DoughvaleDecoratingSceneSetup& setup) const;
    /// Draws the spot of a tapped sticker a few times over and keeps the one on a part that is eaten, as a doughnut
    /// rather than the bare mould between them, furthest from the stickers already on the dessert; once the scene's
    /// own place has no room left clear of them, spots are drawn over the upper half of the whole dessert as well.
    /// A figure standing on the dessert is kept clear of as the stickers are. Given the treat itself, its own size
    /// counts, and on pieces with tops its foot stands on a top.
    void PlaceApart(SceneObject& spot, DoughvaleDecoratingSceneSetup& setup, const SceneObject* treat = nullptr) const;

    int m_StartedTabIndex = 0;
    Ref<SceneObject> m_TouchBlocker;
    bool m_ShowNextButton = true;
};

}
