/*
 * Builds, orders, saves and removes the stickers on the stage. AddSticker is the common path for
 * taps, drops and loaded files: it makes a container, gets a picture at once or by a later load,
 * places it, and puts it at the front of its sheet. The place in the sheet decides the depth,
 * which is why AddSticker and RemoveSticker call ReorderStickerDepth. Touches come back through
 * OnNotify, which raises the touched sticker and passes the drag on to StickerGameManager;
 * CreationToXML and XMLToCreation turn the stage into text and back.
 */
#include "framework/drawing/stickers/StickerOnStageManager.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "framework/drawing/stickers/StickerGameManager.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/transform/TransformableController.h"

#include <ranges>

namespace Kelto::Gameplay::Stickers {

namespace {

constexpr const char* STAGE_TAG = "StickerOnStageManager";
constexpr const char* ICON_SUFFIX = "_Icon";

Ref<TransformableController> FindController(const Ref<SceneObject>& object) {
    return object ? object->GetComponentInChildren<TransformableController>(eSearch::INCLUDE_INACTIVE) : nullptr;
}

Ref<DroppedItem> FindDroppedItem(const Ref<SceneObject>& object) {
    return object ? object->GetComponentInChildren<DroppedItem>(eSearch::INCLUDE_INACTIVE) : nullptr;
}

// Both Fail calls have to throw, since the value is read right after them. XMLToCreation catches
// the LoadError sticker by sticker, so one bad number costs one sticker.
float ReadNumber(const XmlNode& sticker, std::string_view name) {
    const std::optional<std::string> text = sticker.GetAttribute(name);
    if (!text) sticker.Fail(Strings::Format("A sticker has no \"{0}\".", name));
    const std::optional<float> number = Strings::ParseFloat(*text);
    if (!number) sticker.Fail(Strings::Format("A sticker's \"{0}\" is no number: {1}", name, *text));
    return *number;
}

Vector3 ReadVector(const XmlNode& sticker, const char* x, const char* y, const char* z) {
    return {ReadNumber(sticker, x), ReadNumber(sticker, y), ReadNumber(sticker, z)};
}

void WriteVector(XmlNode& sticker, Vector3 value, const char* x, const char* y, const char* z) {
    sticker.SetAttribute(x, Strings::ToText(value.x));
    sticker.SetAttribute(y, Strings::ToText(value.y));
    sticker.SetAttribute(z, Strings::ToText(value.z));
}

}

REGISTER_TYPE(StickerOnStageManager, SubjectObserver);

void StickerOnStageManager::Describe(Fields<StickerOnStageManager>& fields) {
    fields.Optional("stickerOnStageContainerTemplate", &StickerOnStageManager::StickerOnStageContainerTemplate);
    fields.Optional("stickerOnStageFromTapPosition", &StickerOnStageManager::StickerOnStageFromTapPosition);
    fields.Optional("maxNbSticker", &StickerOnStageManager::MaxNbSticker);
    fields.Optional("dropItemMaxOffset", &StickerOnStageManager::DropItemMaxOffset);
    fields.Optional("dropItemDepthOffset", &StickerOnStageManager::DropItemDepthOffset);
    fields.Optional("useGlobalCoordinates", &StickerOnStageManager::UseGlobalCoordinates);
    fields.Optional("replaceOldestWhenFull", &StickerOnStageManager::ReplaceOldestWhenFull);
    fields.Optional("stickerCanvasScale", &StickerOnStageManager::_stickerCanvasScale);
    fields.Optional("addressableKeyPrefix", &StickerOnStageManager::_addressableKeyPrefix);
}

Ref<StickerOnStageManager> StickerOnStageManager::Instance() {
    if (!s_instance) s_instance = FindComponent<StickerOnStageManager>();
    return s_instance;
}

// Looks below the object first and then above it, so both a container and the touched object
// inside it lead to the same sticker.
Ref<Sticker> StickerOnStageManager::GetStickerComponent(Ref<SceneObject> stickerObj) {
    if (!stickerObj) return nullptr;
    const Ref<Sticker> below = stickerObj->GetComponentInChildren<Sticker>(eSearch::INCLUDE_INACTIVE);
    return below ? below : stickerObj->GetComponentInParent<Sticker>();
}

// Stickers come sheet by sheet, newest first within each. Empty references can be among them,
// since only ReorderStickerDepth weeds those out, hence the null tests in the callers.
std::vector<Ref<Sticker>> StickerOnStageManager::GetStickersOnStage() const {
    std::vector<Ref<Sticker>> stickers;
    for (const auto& [name, sheet] : StickerSheets)
        stickers.insert(stickers.end(), sheet.Stickers.begin(), sheet.Stickers.end());
    return stickers;
}

bool StickerOnStageManager::IsAddressable(const std::string& stickerId, std::string& key) const {
    key = _addressableKeyPrefix + stickerId;
    return Resources::Exists(key) && Resources::Load<SceneObject>(key);
}

// Asking for room also creates the sheet. With a limit of 10, the tenth sticker passes and the
// eleventh is refused with a notification, unless the oldest may be replaced. AddSticker does not
// refuse on its own, so callers that must respect the limit ask here first.
bool StickerOnStageManager::CanAddStickers(const std::string& sheetName) {
    if (std::ssize(CreateSheetIfNecessary(sheetName).Stickers) < MaxNbSticker || ReplaceOldestWhenFull) return true;
    NotifyObservers(StickerOnStageEvents::StickerLimitHit);
    return false;
}

Ref<DroppedItem> StickerOnStageManager::AddStickerDragged(Ref<ItemContainer> itemContainer,
                                                          const std::string& sheetName) {
    const SceneObject& container = itemContainer->GetObject();
    return AddSticker(itemContainer->ItemID, container.GetPosition(), container.GetEulerAngles(),
                      container.GetWorldScale(), {}, false, sheetName);
}

Ref<DroppedItem> StickerOnStageManager::AddStickerFromTap(const std::string& itemId, const std::string& sheetName) {
    const Vector3 base = StickerOnStageFromTapPosition ? StickerOnStageFromTapPosition->GetPosition() : Vector3(0);
    // Spreads repeated taps around the base point: a maximum offset of 2 gives an x between -2 and
    // 2 from it.
    const Vector3 offset(Random::Range(-DropItemMaxOffset.x, DropItemMaxOffset.x),
                         Random::Range(-DropItemMaxOffset.y, DropItemMaxOffset.y), 0);
    return AddSticker(itemId, base + offset, Vector3(0), Vector3(1), {}, false, sheetName);
}

Ref<DroppedItem> StickerOnStageManager::AddSticker(std::string stickerId, Vector3 position, Vector3 rotation,
                                                   Vector3 scale, const DroppedItem::Parameters& parameters,
                                                   bool isLoading, const std::string& sheetName) {
    StickerSheet& sheet = CreateSheetIfNecessary(sheetName);
    // Cuts out every occurrence, so that "Star_Icon" becomes "Star". The search starts again from
    // the beginning after each cut, which also catches a suffix formed by the remaining halves.
    for (size_t found; (found = stickerId.find(ICON_SUFFIX)) != std::string::npos;)
        stickerId.erase(found, std::string_view(ICON_SUFFIX).size());
    // One sticker goes before the new one is made: 10 of 10 become 9, and the addition brings the
    // sheet back to 10.
    if (ReplaceOldestWhenFull && std::ssize(sheet.Stickers) >= MaxNbSticker) RemoveOldestSticker(sheetName);

    Ref<SceneObject> container;
    Ref<Sticker> sticker;
    Ref<DroppedItem> item;
    if (StickerOnStageContainerTemplate) {
        container = InstantiateStickerTemplate(stickerId);
        sticker = GetStickerComponent(container);
        if (!sticker) sticker = container->AddComponent<Sticker>();
        item = container->GetComponent<DroppedItem>();
        if (!item) item = container->AddComponent<DroppedItem>();
    } else {
        container = SceneObject::Create("StickerOnStageContainer");
        sticker = container->AddComponent<Sticker>();
        item = container->AddComponent<DroppedItem>();
    }

    std::string key;
    if (IsAddressable(stickerId, key)) {
        // The container goes on stage without its picture, which OnStickerInstantiated hangs under
        // it once the load ends.
        LoadVisualLater(item, key, stickerId);
    } else {
        // A sticker without a picture takes its container with it, and stays out of its sheet.
        if (!item->LoadDropItem(stickerId, parameters)) {
            Vevazez::LogWarningFormat(STAGE_TAG, "There is no sticker \"{0}\".", stickerId);
            return nullptr;
        }
    }
    // The parent comes first, because the local pose that Place may set counts from it.
    container->SetParent(GetObject());
    Place(*container, position, rotation, scale);
    // A saved scale holds the stage's scale already.
    if (!isLoading) ScaleContainerToAnchor(container);
    // This follows the scaling, as the controller's ratio is read from the container's final
    // scale. The controller of a picture still loading is not here yet and is registered in
    // OnStickerInstantiated.
    ObserveController(container);

    AddStickerToSheet(sheetName, sticker);
    OnStickerAdded(stickerId);
    ReorderStickerDepth(sheetName);
    // Observers get the id here but a StickerOnStageEvents value elsewhere, so they have to tell
    // the two apart by type.
    NotifyObservers(stickerId);
    return item;
}

// Takes in an object that already stands on the stage: it is listed and observed, while its pose
// and depth stay as they are. Without a controller it is ignored.
void StickerOnStageManager::AddExistingSticker(const std::string& /*stickerId*/, Ref<SceneObject> existingSticker,
                                               const std::string& sheetName) {
    const Ref<TransformableController> controller = FindController(existingSticker);
    if (!controller) return;
    controller->RegisterObserver(this);
    AddStickerToSheet(sheetName, GetStickerComponent(existingSticker));
}

void StickerOnStageManager::RemoveOldestSticker(const std::string& sheetName) {
    const StickerSheet& sheet = CreateSheetIfNecessary(sheetName);
    // The back of the list is the sticker added or touched longest ago, since OnStickerTouchBegin
    // moves a touched one to the front.
    if (!sheet.Stickers.empty()) RemoveSticker(sheet.Stickers.back()->GetObject());
}

void StickerOnStageManager::RemoveSticker(Ref<SceneObject> stickerObj) {
    if (!stickerObj) return;
    const Ref<Sticker> sticker = GetStickerComponent(stickerObj);
    const Ref<DroppedItem> item = FindDroppedItem(stickerObj);
    // The id is read and the events are raised while the object still exists, so listeners can
    // look at it.
    const std::string id = item ? item->GetItemId() : stickerObj->GetName();
    OnStickerRemoved(id);
    OnStickerRemovedSceneObject(stickerObj, id);
    if (sticker) OnStickerRemovedComponent(sticker);

    if (sticker) {
        // The name is copied first because leaving the sheet clears it; read afterwards, it would
        // give the default sheet and the wrong one would be reordered.
        const std::string sheetName = sticker->GetSheetName();
        RemoveStickerFromSheet(sticker);
        ReorderStickerDepth(sheetName);
    }
    ReleaseVisual(item);
    if (sticker) sticker->GetObject().Destroy();
    Resources::UnloadUnused();
    NotifyObservers(StickerOnStageEvents::StickerRemoved);
}

void StickerOnStageManager::RemoveAllStickers() {
    // The inner loop walks a copy, so a listener that changes the sheet does not disturb it. One
    // notification closes the sweep, even when the stage was empty.
    for (auto& [name, sheet] : StickerSheets)
        for (const Ref<Sticker>& sticker : std::vector(sheet.Stickers)) {
            if (!sticker) continue;
            OnStickerRemoved(sticker->GetObject().GetName());
            ReleaseVisual(FindDroppedItem(sticker->GetObject()));
            sticker->GetObject().Destroy();
        }
    StickerSheets.clear();
    NotifyObservers(StickerOnStageEvents::StickerRemoved);
}

StickerSheet& StickerOnStageManager::CreateSheetIfNecessary(const std::string& sheetName) {
    if (!StickerSheets.contains(sheetName)) StickerSheets.insert({sheetName, StickerSheet{sheetName}});
    return StickerSheets.at(sheetName);
}

void StickerOnStageManager::AddStickerToSheet(const std::string& sheetName, Ref<Sticker> sticker) {
    if (sticker) CreateSheetIfNecessary(sheetName).AddSticker(sticker);
}

void StickerOnStageManager::RemoveStickerFromSheet(Ref<Sticker> sticker) {
    if (sticker) CreateSheetIfNecessary(sticker->GetSheetName()).RemoveSticker(sticker);
}

void StickerOnStageManager::ReorderStickerDepth(const std::string& sheetName) {
    StickerSheet& sheet = CreateSheetIfNecessary(sheetName);
    std::erase_if(sheet.Stickers, [](const Ref<Sticker>& sticker) { return !sticker; });
    for (size_t i = 0; i < sheet.Stickers.size(); ++i) {
        SceneObject& container = sheet.Stickers[i]->GetObject();
        const Vector3 place = container.GetLocalPosition();
        // With an offset of 0.5 the newest lies at z 0, the next at 0.5 and the third at 1; x and
        // y stay.
        container.SetLocalPosition({place.x, place.y, DropItemDepthOffset * static_cast<float>(i)});
    }
}

void StickerOnStageManager::SetStickersTouchable(bool isTouchable) {
    for (const Ref<Sticker>& sticker : GetStickersOnStage()) {
        if (!sticker) continue;
        if (const Ref<TransformableController> controller = FindController(sticker->GetObject())) {
            controller->ClearTouches();
            controller->IsEnabled = isTouchable;
        }
    }
}

std::string StickerOnStageManager::CreationToXML() const {
    XmlNode root{.Name = "Stickers"};
    for (const Ref<Sticker>& sticker : GetStickersOnStage()) {
        if (!sticker) continue;
        const Ref<DroppedItem> item = FindDroppedItem(sticker->GetObject());
        const Ref<TransformableController> controller = FindController(sticker->GetObject());
        const SceneObject& posed = controller ? controller->GetObject() : sticker->GetObject();
        XmlNode& element = root.AddChild("Sticker");
        element.SetAttribute("id", item ? item->GetItemId() : std::string());
        // The file does not say which kind of numbers it holds, so loading needs the same
        // UseGlobalCoordinates as saving.
        if (UseGlobalCoordinates) {
            WriteVector(element, posed.GetPosition(), "x", "y", "z");
            WriteVector(element, posed.GetEulerAngles(), "xR", "yR", "zR");
            WriteVector(element, posed.GetWorldScale(), "xS", "yS", "zS");
        } else {
            WriteVector(element, posed.GetLocalPosition(), "x", "y", "z");
            WriteVector(element, posed.GetLocalEulerAngles(), "xR", "yR", "zR");
            WriteVector(element, posed.GetLocalScale(), "xS", "yS", "zS");
        }
        element.SetAttribute("sheetName", sticker->GetSheetName());
        if (const DroppedItem::Parameters parameters = item ? item->GetParameters() : DroppedItem::Parameters();
            !parameters.empty()) {
            XmlNode& list = element.AddChild("Parameters");
            for (const auto& [name, value] : parameters)
                list.SetAttribute(name, value);
        }
    }
    return root.ToXml();
}

// Adds to what is already on the stage, so a caller that wants only the saved stickers clears it
// first. Text that cannot be parsed changes nothing, while a damaged sticker is skipped and the
// rest still load.
void StickerOnStageManager::XMLToCreation(const std::string& creationAsXML) {
    std::vector<XmlNode> stickers;
    try {
        stickers = XmlNode::Parse(creationAsXML, "a sticker creation").Children;
    } catch (const LoadError& error) {
        Vevazez::LogWarningFormat(STAGE_TAG, "A sticker creation could not be read: {0}", error.what());
        return;
    }
    std::erase_if(stickers, [](const XmlNode& element) { return element.Name != "Sticker"; });
    // Sheets are made in the order of the file, so that saving again writes the same file.
    for (const XmlNode& element : stickers)
        CreateSheetIfNecessary(element.GetAttribute("sheetName").value_or(DefaultSheetName));
    // Each add goes in front of its sheet, so the last one comes first.
    for (const XmlNode& element : std::views::reverse(stickers)) {
        // A file with A, B and C adds C, then B, then A, which leaves the sheet reading A, B, C
        // again.
        try {
            const std::optional<std::string> id = element.GetAttribute("id");
            if (!id) element.Fail("A sticker has no \"id\".");
            DroppedItem::Parameters parameters;
            for (const XmlNode* list : element.FindChildren("Parameters"))
                for (const XmlNode& parameter : list->Attributes)
                    if (!parameters.insert({parameter.Name, parameter.Text}).second)
                        list->Fail(Strings::Format("The parameter \"{0}\" is given twice.", parameter.Name));
            // The three vectors are read before the call, so a bad number leaves no half-built
            // container. With ReplaceOldestWhenFull and a limit of 2, adding A pushes out C, so
            // the first two of the file stay.
            AddSticker(*id, ReadVector(element, "x", "y", "z"), ReadVector(element, "xR", "yR", "zR"),
                       ReadVector(element, "xS", "yS", "zS"), parameters, true,
                       element.GetAttribute("sheetName").value_or(DefaultSheetName));
        } catch (const LoadError& error) {
            Vevazez::LogWarningFormat(STAGE_TAG, "A damaged sticker is left out: {0}", error.what());
        }
    }
    // The names are existing keys, so ReorderStickerDepth inserts no sheet while the map is being
    // walked.
    for (const auto& [name, sheet] : StickerSheets)
        ReorderStickerDepth(name);
}

void StickerOnStageManager::OnNotify(Ref<ISubject> subject, const std::any& args) {
    // The pointer form of any_cast gives null for another payload, so foreign notifications are
    // ignored instead of throwing.
    const auto* state = std::any_cast<TransformableTouchStates>(&args);
    const Ref<TransformableController> controller = subject.As<TransformableController>();
    if (!state || !controller) return;
    const Ref<SceneObject> object = &controller->GetObject();
    const Vector3 position = controller->GetCurrentTouchedPosition();
    const Ref<Sticker> sticker = GetStickerComponent(object);
    switch (*state) {
    case TransformableTouchStates::TouchStart:
        OnStickerTouchBegin(object, position, sticker ? sticker->GetSheetName() : std::string(DefaultSheetName));
        break;
    case TransformableTouchStates::TouchMove: OnStickerTouchMove(object, position); break;
    case TransformableTouchStates::TouchEnd: OnStickerTouchEnded(object, position); break;
    default: break;
    }
}

void StickerOnStageManager::WhenCreated() {
    SubjectObserver::WhenCreated();
    // The first stage stays the instance when a second one is created, unlike StickerGameManager,
    // where the newest takes over.
    if (!s_instance) s_instance = this;
}

void StickerOnStageManager::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    // A load that ends later finds no entry in OnStickerInstantiated and stops there.
    _loadingStickers.clear();
    _addressableInstances.clear();
    OnStickerAdded.Clear();
    OnStickerRemoved.Clear();
}

Ref<SceneObject> StickerOnStageManager::InstantiateStickerTemplate(const std::string& /*stickerId*/) {
    return Instantiate(StickerOnStageContainerTemplate);
}

void StickerOnStageManager::SetStickerRatios(Ref<TransformableController> sticker, Ref<SceneObject> stickerContainer) {
    // Only x is used: a container scaled 2 by 2 gives the ratio 2, which fits stickers whose x and
    // y scales are equal.
    if (sticker) sticker->CurrentScaleRatio = stickerContainer->GetLocalScale().x;
}

void StickerOnStageManager::ScaleContainerToAnchor(Ref<SceneObject> stickerContainer) {
    if (Math::Approximately(_stickerCanvasScale, Vector3(1))) return;
    // With a stage scale of 0.5 on x and y, a sticker of scale 2 ends at 1; z is left alone.
    const Vector3 scale = stickerContainer->GetLocalScale();
    stickerContainer->SetLocalScale({scale.x * _stickerCanvasScale.x, scale.y * _stickerCanvasScale.y, scale.z});
}

void StickerOnStageManager::OnStickerTouchBegin(Ref<SceneObject> stickerObj, const std::string& sheetName) {
    if (StickerSheets.contains(sheetName)) {
        StickerSheet& sheet = StickerSheets.at(sheetName);
        const Ref<Sticker> sticker = GetStickerComponent(stickerObj);
        if (sticker && std::ranges::find(sheet.Stickers, sticker) != sheet.Stickers.end()) {
            // Taking it out and adding it again moves it to the front, C, B, A becoming A, C, B
            // when A is touched, and restores the sheet name that removal cleared.
            sheet.RemoveSticker(sticker);
            sheet.AddSticker(sticker);
            ReorderStickerDepth(sheetName);
        }
    }
    if (const Ref<StickerGameManager> screen = StickerGameManager::Instance()) screen->BeginStickerDrag();
}

void StickerOnStageManager::OnStickerTouchBegin(Ref<SceneObject> stickerObj, Vector3 /*touchPosition*/,
                                                const std::string& sheetName) {
    OnStickerTouchBegin(stickerObj, sheetName);
}

void StickerOnStageManager::OnStickerTouchMove(Ref<SceneObject> stickerObj, Vector3 touchPosition) {
    if (const Ref<StickerGameManager> screen = StickerGameManager::Instance())
        screen->StickerDrag(stickerObj, touchPosition);
}

void StickerOnStageManager::OnStickerTouchEnded(Ref<SceneObject> stickerObj, Vector3 touchPosition) {
    // The screen gets the parent here, not the touched object: for a loaded picture with the
    // controller at its root, that is the sticker's container.
    if (const Ref<StickerGameManager> screen = StickerGameManager::Instance())
        screen->EndStickerDrag(stickerObj->GetParent(), touchPosition);
}

void StickerOnStageManager::LoadVisualLater(Ref<DroppedItem> item, const std::string& key,
                                            const std::string& stickerId) {
    const std::shared_ptr<TemplateRequest> load = Resources::LoadAsync<SceneObject>(key);
    // The entry is stored before the callback is set, so a load that is already done can call back
    // at once and still find it.
    _loadingStickers.insert({load, {item, stickerId}});
    load->WhenDone({this, [this, load] { OnStickerInstantiated(load); }});
}

void StickerOnStageManager::OnStickerInstantiated(const std::shared_ptr<TemplateRequest>& load) {
    const auto pending = _loadingStickers.find(load);
    if (pending == _loadingStickers.end()) return;
    // Copies the pair, because the erase below destroys the entry it came from.
    const auto [item, stickerId] = pending->second;
    _loadingStickers.erase(pending);
    // A sticker removed meanwhile gets no picture.
    if (!item || !load->Result) return;

    const Ref<SceneObject> loaded = Instantiate(load->Result, {.Parent = &item->GetObject()});
    _addressableInstances.insert({item, loaded});
    item->InitializeLoadedItem(loaded, stickerId);
    // The controller came with the picture, after AddSticker had looked for one, so the set-up of
    // Place and ObserveController is done here.
    if (const Ref<TransformableController> controller = FindController(&item->GetObject())) {
        if (UseGlobalCoordinates) controller->UseLossyScale = true;
        controller->RegisterObserver(this);
        SetStickerRatios(controller, &item->GetObject());
    }
}

// Only pictures loaded by key are tracked here; for other items nothing is found and nothing
// happens.
void StickerOnStageManager::ReleaseVisual(const Ref<DroppedItem>& item) {
    if (!item) return;
    const auto loaded = _addressableInstances.find(item);
    if (loaded == _addressableInstances.end()) return;
    if (loaded->second) loaded->second->Destroy();
    _addressableInstances.erase(loaded);
}

// The given z is ignored and set to 0, as ReorderStickerDepth hands out the depth afterwards. A
// saved z must still be readable, since ReadVector insists on it, but it has no effect.
void StickerOnStageManager::Place(SceneObject& container, Vector3 position, Vector3 rotation, Vector3 scale) {
    const Ref<TransformableController> controller = FindController(&container);
    if (UseGlobalCoordinates) {
        container.SetPosition({position.x, position.y, 0});
        container.SetWorldScale(scale);
        container.SetEulerAngles(rotation);
        if (controller) controller->UseLossyScale = true;
    } else {
        container.SetLocalPosition({position.x, position.y, 0});
        container.SetLocalScale(scale);
        container.SetLocalEulerAngles(rotation);
    }
}

void StickerOnStageManager::ObserveController(Ref<SceneObject> container) {
    const Ref<TransformableController> controller = FindController(container);
    if (!controller) return;
    controller->RegisterObserver(this);
    SetStickerRatios(controller, container);
}

}
