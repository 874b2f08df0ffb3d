#pragma once

#include "engine/resources/Resources.h"
#include "framework/drawing/stickers/Sticker.h"
#include "framework/foundation/patterns/SubjectObserver.h"
#include "framework/ui/components/scrollers/draggable/DroppedItem.h"

namespace Kelto::UI::Scrollers {
class ItemContainer;
class TransformableController;
}

namespace Kelto::Gameplay::Stickers {

enum class StickerOnStageEvents { StickerRemoved, StickerLimitHit };

/// Holds the placed stickers, in sheets, with the newest or last touched in front.
/// Observers get the id (a `std::string`) of each added sticker, or a `StickerOnStageEvents`.
class StickerOnStageManager : public SubjectObserver {
public:
    static constexpr const char* DefaultSheetName = Sticker::DefaultSheetName;

    static void Describe(Fields<StickerOnStageManager>& fields);

    /// The first stage that was created, or else any; there may be none.
    static Ref<StickerOnStageManager> Instance();
    static bool IsInstanceNull() { return !s_instance; }
    /// On or below the object, or else above it.
    static Ref<Sticker> GetStickerComponent(Ref<SceneObject> stickerObj);

    // With the item's id.
    Event<const std::string&> OnStickerAdded;
    Event<const std::string&> OnStickerRemoved;
    Event<Ref<SceneObject>, const std::string&> OnStickerRemovedSceneObject;
    Event<Ref<Sticker>> OnStickerRemovedComponent;

    Ref<SceneObject> StickerOnStageContainerTemplate;
    /// Tapped stickers appear around it, or around the origin.
    Ref<SceneObject> StickerOnStageFromTapPosition;
    /// In one sheet.
    int MaxNbSticker = 0;
    Vector2 DropItemMaxOffset{25};
    float DropItemDepthOffset = 1;
    /// Otherwise poses are local to the stage.
    bool UseGlobalCoordinates = true;
    bool ReplaceOldestWhenFull = false;

    /// A further scale for new stickers.
    Vector3 GetStickerCanvasScale() const { return _stickerCanvasScale; }
    void SetStickerCanvasScale(Vector3 scale) { _stickerCanvasScale = scale; }
    /// Sheet after sheet, each newest first.
    std::vector<Ref<Sticker>> GetStickersOnStage() const;
    /// Whether there is a template for the id under the key prefix. Such a sticker's picture arrives a frame later.
    bool IsAddressable(const std::string& stickerId, std::string& key) const;

    /// A refusal is also told to the observers.
    bool CanAddStickers(const std::string& sheetName = DefaultSheetName);
    // These three give none when the sticker has no picture.
    virtual Ref<DroppedItem> AddStickerDragged(Ref<ItemContainer> itemContainer,
                                               const std::string& sheetName = DefaultSheetName);
    virtual Ref<DroppedItem> AddStickerFromTap(const std::string& itemId,
                                               const std::string& sheetName = DefaultSheetName);
    /// The scale of a sticker that is being loaded is taken as final.
    virtual Ref<DroppedItem> AddSticker(std::string stickerId, Vector3 position, Vector3 rotation, Vector3 scale,
                                        const DroppedItem::Parameters& parameters = {}, bool isLoading = false,
                                        const std::string& sheetName = DefaultSheetName);
    virtual void AddExistingSticker(const std::string& stickerId, Ref<SceneObject> existingSticker,
                                    const std::string& sheetName = DefaultSheetName);
    virtual void RemoveOldestSticker(const std::string& sheetName = DefaultSheetName);
    /// Ignores an object that is no sticker.
    virtual void RemoveSticker(Ref<SceneObject> stickerObj);
    virtual void RemoveAllStickers();

    /// The reference holds until another sheet is made.
    StickerSheet& CreateSheetIfNecessary(const std::string& sheetName);
    void AddStickerToSheet(const std::string& sheetName, Ref<Sticker> sticker);
    void RemoveStickerFromSheet(Ref<Sticker> sticker);
    virtual void ReorderStickerDepth(const std::string& sheetName = DefaultSheetName);

    void EnableAllStickersTouch() { SetStickersTouchable(true); }
    void DisableAllStickersTouch() { SetStickersTouchable(false); }

    std::string CreationToXML() const;
    /// Adds the creation's stickers. What is damaged is logged and left out.
    void XMLToCreation(const std::string& creationAsXML);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    virtual Ref<SceneObject> InstantiateStickerTemplate(const std::string& stickerId);
    virtual void SetStickerRatios(Ref<TransformableController> sticker, Ref<SceneObject> stickerContainer);
    virtual void ScaleContainerToAnchor(Ref<SceneObject> stickerContainer);
    /// Brings it to the front.
    virtual void OnStickerTouchBegin(Ref<SceneObject> stickerObj, const std::string& sheetName);
    virtual void OnStickerTouchBegin(Ref<SceneObject> stickerObj, Vector3 touchPosition, const std::string& sheetName);
    virtual void OnStickerTouchMove(Ref<SceneObject> stickerObj, Vector3 touchPosition);
    virtual void OnStickerTouchEnded(Ref<SceneObject> stickerObj, Vector3 touchPosition);

    OrderedMap<std::string, StickerSheet> StickerSheets;

private:
    using TemplateRequest = ResourceRequest<SceneObject>;

    void LoadVisualLater(Ref<DroppedItem> item, const std::string& key, const std::string& stickerId);
    void OnStickerInstantiated(const std::shared_ptr<TemplateRequest>& load);
    /// Of a picture that came later.
    void ReleaseVisual(const Ref<DroppedItem>& item);
    void Place(SceneObject& container, Vector3 position, Vector3 rotation, Vector3 scale);
    void ObserveController(Ref<SceneObject> container);
    void SetStickersTouchable(bool isTouchable);

    static inline Ref<StickerOnStageManager> s_instance;

    Vector3 _stickerCanvasScale{1};
    /// Pictures that are on their way, for their sticker and its id.
    OrderedMap<std::shared_ptr<TemplateRequest>, std::pair<Ref<DroppedItem>, std::string>> _loadingStickers;
    OrderedMap<Ref<DroppedItem>, Ref<SceneObject>> _addressableInstances;
    /// Before an id, the key of a template that is its picture.
    std::string _addressableKeyPrefix;
};

}
