/*
 * Runs the bin and panel feedback of a sticker drag and carries the scene to and from
 * StickerGameCreationData. A drag goes through BeginStickerDrag, StickerDrag and EndStickerDrag:
 * the panels hide, the bin lights up while the touch is over it, and the end may delete the
 * sticker before the panels return. Saving renders the creation camera twice and asks the stage
 * for its XML, while loading hands that XML back and puts the background texture on the material.
 * Nothing here touches the disk.
 */
#include "framework/drawing/stickers/StickerGameManager.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/stickers/HighlightableButton.h"
#include "framework/drawing/stickers/StickerGameCreationData.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "framework/ui/components/panels/UIPanel.h"

namespace Kelto::Gameplay::Stickers {

REGISTER_TYPE(HighlightableButton, UIButton);
REGISTER_TYPE(StickerGameManager, Component);

void StickerGameManager::Describe(Fields<StickerGameManager>& fields) {
    fields.Optional("background", &StickerGameManager::Background);
    fields.Optional("backgroundMaterial", &StickerGameManager::BackgroundMaterial);
    fields.Optional("deletionAreaColliders", &StickerGameManager::DeletionAreaColliders);
    fields.Optional("deleteButton", &StickerGameManager::DeleteButton);
    fields.Optional("creationCamera", &StickerGameManager::CreationCamera);
    fields.Optional("uIPanels", &StickerGameManager::UIPanels);
}

// A search of the scene stands in while no manager is known, and it is repeated at each call until
// one is found.
Ref<StickerGameManager> StickerGameManager::Instance() {
    if (!s_instance) s_instance = FindComponent<StickerGameManager>();
    return s_instance;
}

std::shared_ptr<Texture2D> StickerGameManager::RenderToTexture(Ref<Camera> aCameraToRender, int aWidth, int aHeight,
                                                               bool mipmap) {
    if (!aCameraToRender) return nullptr;
    const auto target = std::make_shared<RenderTexture>(aWidth, aHeight, 24);
    // The old target is kept and put back after the one render, so a camera that draws to the
    // screen goes on doing so.
    const std::shared_ptr<RenderTexture> previous = aCameraToRender->GetTargetTexture();
    aCameraToRender->SetAspect(static_cast<float>(aWidth) / static_cast<float>(aHeight));
    aCameraToRender->SetTargetTexture(target);
    aCameraToRender->Render();
    aCameraToRender->SetTargetTexture(previous);

    auto picture = std::make_shared<Texture2D>(aWidth, aHeight, eTextureFormat::RGB24, mipmap);
    picture->ReadPixels(*target);
    // The pixels have been copied into the picture by now, so the target's memory can go.
    target->Release();
    return picture;
}

void StickerGameManager::BeginStickerDrag() {
    for (const Ref<UIPanel>& panel : UIPanels)
        if (panel) panel->Hide(true, true, false);
    StickerDragStarted();
}

void StickerGameManager::StickerDrag(Ref<SceneObject> stickerContainer, Vector3 touchPosition) {
    HighlightBinButton(IsInDeletionArea(touchPosition));
    StickerDragged(stickerContainer);
}

void StickerGameManager::EndStickerDrag(Ref<SceneObject> stickerContainer, Vector3 touchPosition) {
    // The bin is handled before StickerDragEnded is raised, so a listener may be handed a
    // container whose sticker has just been removed.
    if (IsInDeletionArea(touchPosition)) DeleteSticker(stickerContainer);
    HighlightBinButton(false);
    ShowPanels();
    StickerDragEnded(stickerContainer);
}

void StickerGameManager::EndStickerTap(Ref<SceneObject> /*stickerContainer*/, Vector3 /*touchPosition*/) {
    HighlightBinButton(false);
    ShowPanels();
}

bool StickerGameManager::IsInDeletionArea(Vector3 touchPosition) const {
    return std::ranges::any_of(DeletionAreaColliders, [&](const Ref<Collider>& area) {
        if (!area) return false;
        const Bounds bounds = area->GetBounds();
        // The area's own z replaces the touch's, so depth plays no part: a touch at z 0 hits an
        // area centred at z 5 if x and y lie inside.
        return bounds.Contains({touchPosition.x, touchPosition.y, bounds.Center.z});
    });
}

void StickerGameManager::DeleteSticker(Ref<SceneObject> stickerContainer) {
    // A tray item dropped on the bin is no sticker: only the stage's own are removed.
    const Ref<StickerOnStageManager> stage = StickerOnStageManager::Instance();
    if (stage && StickerOnStageManager::GetStickerComponent(stickerContainer)) stage->RemoveSticker(stickerContainer);
}

void StickerGameManager::HighlightBinButton(bool highlight) {
    if (DeleteButton) DeleteButton->SetHighlight(highlight);
}

void StickerGameManager::LoadScene() {
    LoadCreationFromXML();
    LoadBackground();
}

void StickerGameManager::LoadCreationFromXML() {
    const std::string& xml = StickerGameCreationData::GetCreationAsXML();
    const Ref<StickerOnStageManager> stage = StickerOnStageManager::Instance();
    if (!xml.empty() && stage) stage->XMLToCreation(xml);
}

void StickerGameManager::LoadBackground() {
    if (!Background || !Background->GetMaterial()) return;
    Material& material = *Background->GetMaterial();
    if (material.HasProperty(Material::MAIN_TEXTURE))
        material.SetMainTexture(StickerGameCreationData::GetBackgroundTexture());
}

void StickerGameManager::SaveScene() {
    SaveCreationAsTexture();
    SaveCreationAsXML();
}

void StickerGameManager::SaveCreationAsTexture() {
    StickerGameCreationData::SetCreationAsTexture(RenderToTexture(CreationCamera, 1024, 768, false));
    // A quarter of the full picture on each side, 256 for 1024 and 192 for 768, so both renders
    // use the aspect 4:3 and show the same view.
    StickerGameCreationData::SetCreationThumbnailAsTexture(RenderToTexture(CreationCamera, 256, 192, true));
}

void StickerGameManager::SaveCreationAsXML() {
    if (const Ref<StickerOnStageManager> stage = StickerOnStageManager::Instance())
        StickerGameCreationData::SetCreationAsXML(stage->CreationToXML());
}

void StickerGameManager::WhenStarted() {
    // The renderer gets a copy, so the texture set in LoadBackground does not change the shared
    // BackgroundMaterial.
    if (Background && BackgroundMaterial) Background->SetMaterial(std::make_shared<Material>(*BackgroundMaterial));
}

void StickerGameManager::WhenDestroyed() {
    Background = nullptr;
    BackgroundMaterial = nullptr;
    DeleteButton = nullptr;
    CreationCamera = nullptr;
    DeletionAreaColliders.clear();
    UIPanels.clear();
    // A newer manager may have taken over in WhenCreated; its reference must survive the end of
    // this one.
    if (s_instance == this) s_instance = nullptr;
}

void StickerGameManager::ShowPanels() {
    for (const Ref<UIPanel>& panel : UIPanels)
        if (panel) panel->Show(true, true, false);
}

}
