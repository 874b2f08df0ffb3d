#pragma once

#include "game/presentation/hints/GestureHints.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/views/RecipeStepView.h"

#include <map>
#include <optional>

namespace Engine {
class TypeInfo;
}

namespace Kelto::Baking {

class AddToAnchorsSceneSetup;
class DoughvaleDragHint;
class RecipeItemAnchor;

/// The child puts items from the tray onto fixed places of the scene.
class AddToAnchorsRecipeStep : public RecipeStep {
public:
    static constexpr const char* ANCHOR_TYPE_TAG = "anchorType";
    static constexpr const char* ITEM_TYPE_TAG = "itemType";
    static constexpr const char* RECIPE_MANAGER_TYPE_TAG = "addToRecipeManager";
    static constexpr const char* ITEM_TEMPLATE_PATH_TAG = "itemPrefabPath";
    static constexpr const char* REMOVE_ITEM_ON_RESET_TAG = "removeItemOnReset";
    static constexpr const char* USE_SAME_ITEM_FOR_ALL_ANCHORS_ATTRIBUTE_KEY = "useSameItemForAllAnchors";

    std::string GetInstruction() const override;
    void LoadStep(const XmlNode& element) override;

    /// The name of the item set last, as the card says it; empty when nothing is set.
    std::string GetItemAddedText() const;
    /// The first item recorded for the step, if any.
    std::optional<std::string> GetAddedItemName() const;

    const std::optional<std::string>& AnchorType() const { return m_AnchorType; }
    const Engine::TypeInfo* ItemType() const { return m_ItemType; }
    bool AddToRecipeManager() const { return m_AddToRecipeManager; }
    const std::string& ItemTemplatePath() const { return m_ItemTemplatePath; }
    bool RemoveAnchorItemOnReset() const { return m_RemoveAnchorItemOnReset; }
    bool UseSameItemForAllAnchors() const { return m_UseSameItemForAllAnchors; }
    const std::string& SelectedItem() const { return m_SelectedItem; }
    void SetSelectedItem(std::string item) { m_SelectedItem = std::move(item); }

protected:
    std::optional<std::string> m_AnchorType;
    const Engine::TypeInfo* m_ItemType = nullptr;
    bool m_AddToRecipeManager = false;
    std::string m_ItemTemplatePath;
    bool m_RemoveAnchorItemOnReset = true;
    bool m_UseSameItemForAllAnchors = false;
    std::string m_SelectedItem;
};

/// A tap on a tray item puts a fresh copy of it on the first free anchor, or, once all are taken, on each anchor in
/// turn; a drop puts it on the anchor under the finger. The next button shows once every anchor holds an item.
class AddToAnchorsStepViewBase : public RecipeStepView<AddToAnchorsRecipeStep>, public IBakingTrayListener {
public:
    static constexpr const char* EVENT_ANCHOR_ITEM_FINALIZED = "ANCHOR_ITEM_FINALIZED";
    static constexpr const char* ANCHOR_CONTAINER_TAG = "AnchorObject";
    static constexpr const char* CHOOSE = "Choose";
    /// How far up the hand pulls an item out of the tray before it carries it sideways, so that it is not taken
    /// for a scroll of the tray.
    static constexpr float PULL_OUT_OF_TRAY = 160;
    /// How far inside an anchor's drop zone the hand lets an item go.
    static constexpr float ZONE_INSET = 12;
    /// In seconds: how long an item taken out of the tray takes to grow or shrink to the size it is placed at.
    static constexpr float GROW_TIME = 0.2f;

    static void Describe(Fields<AddToAnchorsStepViewBase>& fields);

    Ref<AddToAnchorsSceneSetup> CustomSceneSetup() const;
    const std::vector<Ref<RecipeItemAnchor>>& GetAnchors() const { return m_Anchors; }
    int GetCurrentAnchorId() const { return m_CurrentAnchorId; }

    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> itemContainer) override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> itemContainer) override;
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> itemContainer) override;
    bool EmptiesSlotWhileCarried() const override;
    bool KeepsOutOfTray(const std::string& itemId) const override;

    virtual void RegisterToRecipeManager(const std::string& id, Ref<SceneObject> item);
    virtual void UnregisterToRecipeManager(const std::string& id, Ref<SceneObject> item);
    virtual void LoadAndPlaceItem(const std::string& itemId, Ref<RecipeItemAnchor> anchor);
    virtual void OnItemSetToAnchor(const std::string& itemId);
    virtual void FindAnchors();
    virtual Ref<RecipeItemAnchor> FindAvailableAnchor();
    virtual bool AreAnchorsFull() const;
    virtual Ref<SceneObject> LoadItem(const std::string& itemName);
    virtual bool CheckAndSetOverAnchor(Ref<UI::Scrollers::ItemContainer> itemContainer);
    virtual void AddToAllAnchors(const std::string& itemId);
    bool HasCompletedSpecialOrderRequest() override;

protected:
    void WhenDestroyed() override;
    void AfterFrame() override;
    void OnStepStarted() override;
    void OnStepFinish() override;
    void OnItemDisplayStarted() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void Reset() override;
    void LoadTray() override;

    /// While an anchor is free, the hand shows an item of the tray carried onto it.
    void StartHandHint();
    /// The hand takes the item by its picture, pulls it up out of the tray and lets it go where the item, let go by a
    /// child who holds it there, lands inside the free anchor's drop zone.
    void AimHandHint();
    /// The depth at which the item carried is drawn now, as the one a child carries there would be; none keeps the
    /// depth it has in the tray.
    virtual std::optional<float> FindHintCarriedDepth() const { return std::nullopt; }
    /// Where the item that the hand carries is to land on `anchor`, `over` being where its picture stands over the
    /// anchor's place; the drop zone has its say afterwards.
    virtual Vector3 FindHintLetGo(const RecipeItemAnchor& /*anchor*/, Vector3 over) const { return over; }
    /// With a step whose used items leave the tray, shows in the tray every item but those on an anchor, once the tray
    /// has let go of what was dropped.
    Routine LeaveOutOfTray();
    /// An item carried out of the tray eases to the size at which it will stand on the free anchor, so that it does
    /// not jump in size once let go there.
    void GrowToPlacedSize(Ref<UI::Scrollers::ItemContainer> carried);
    /// Whether what the child carries takes its placed size on the way; a step that draws it at a depth measured on
    /// the picture that the hand carries, at its size in the tray, keeps it at that size.
    virtual bool CarriesAtPlacedSize() const { return true; }
    /// How high `itemId` is drawn at a world scale of 1, measured once on a copy of what is placed.
    std::optional<float> FindPlacedHeight(const std::string& itemId);
    void KeepGrownUnderFinger();

    std::vector<std::shared_ptr<AudioClip>> m_RandomItemSetSFX;
    Ref<DoughvaleDragHint> m_DragHint;
    /// The picture of the tray's item that the hand carries.
    HandCarriedTrayItem m_HintCarry;
    std::vector<Ref<RecipeItemAnchor>> m_Anchors;
    int m_CurrentAnchorId = 0;
    /// The item being carried, already on its way to its placed size.
    Ref<UI::Scrollers::ItemContainer> m_Grown;
    /// Its scale as it left the tray, and how far from the finger it was held then.
    Vector3 m_GrownFrom{1};
    Vector2 m_GrownHold{0};
    std::map<std::string, std::optional<float>> m_PlacedHeights;
};

/// The anchor screen of the plain scenes.
class AddToAnchorsStepView : public AddToAnchorsStepViewBase {};
/// The anchor screen of the game's own scenes.
class BakingAddToAnchorsStepView : public AddToAnchorsStepViewBase {};

}
