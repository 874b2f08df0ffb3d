#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
class Collider;
class Material;
class Renderer;
class Texture2D;
}

namespace Kelto::UI::Components {
class UIPanel;
}

namespace Kelto::Gameplay::Stickers {

class HighlightableButton;

/// The screen around a sticker stage: the bin, the panels that make way for a drag, and saving and loading the scene.
class StickerGameManager : public Component {
public:
    static void Describe(Fields<StickerGameManager>& fields);

    /// The newest one; there may be none.
    static Ref<StickerGameManager> Instance();
    static void SetInstance(Ref<StickerGameManager> manager) { s_instance = manager; }
    /// What the camera sees, as an opaque picture. The camera keeps that picture's aspect.
    static std::shared_ptr<Texture2D> RenderToTexture(Ref<Camera> aCameraToRender, int aWidth, int aHeight,
                                                      bool mipmap);

    Event<> StickerDragStarted;
    Event<Ref<SceneObject>> StickerDragged;
    Event<Ref<SceneObject>> StickerDragEnded;

    Ref<Renderer> Background;
    std::shared_ptr<Material> BackgroundMaterial;
    std::vector<Ref<Collider>> DeletionAreaColliders;
    Ref<HighlightableButton> DeleteButton;
    Ref<Camera> CreationCamera;
    std::vector<Ref<UIPanel>> UIPanels;

    // Positions are in the world.
    void BeginStickerDrag();
    void StickerDrag(Ref<SceneObject> stickerContainer, Vector3 touchPosition);
    virtual void EndStickerDrag(Ref<SceneObject> stickerContainer, Vector3 touchPosition);
    void EndStickerTap(Ref<SceneObject> stickerContainer, Vector3 touchPosition);
    bool IsInDeletionArea(Vector3 touchPosition) const;
    void DeleteSticker(Ref<SceneObject> stickerContainer);
    void HighlightBinButton(bool highlight);

    // These read and write `StickerGameCreationData`.
    void LoadScene();
    void LoadCreationFromXML();
    void LoadBackground();
    void SaveScene();
    void SaveCreationAsTexture();
    void SaveCreationAsXML();

protected:
    void WhenCreated() override { s_instance = this; }
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void ShowPanels();

    static inline Ref<StickerGameManager> s_instance;
};

}
