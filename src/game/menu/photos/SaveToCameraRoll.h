#pragma once

#include "framework/flow/permissions/NativeImageManager.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class BoxCollider;
class Camera;
class RenderTexture;
class Texture2D;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Baking {

class FinalStepView;

/// The recipe card's download button: draws the whole card, page and all, into a picture for the device's photos.
class SaveToCameraRoll : public Component {
public:
    static constexpr const char* RENDER_TEXTURE_NAME = "RenderTexture_SaveToCameraRoll";
    static constexpr const char* RECIPE_SAVED_KEY = "SAVED_TO_PHOTO_LIBRARY";
    /// The kept card with a tick, which tells a child who cannot read that the card is saved.
    static constexpr const char* SAVED_PICTURE = "Textures/UI/Dialog/SavedCard";
    static constexpr const char* RECIPE_SUCCESS_KEY = "RESET_ALL_COMPLETE";
    static constexpr const char* PERMISSION_DENIED_POPUP_TITLE = "PERMISSION_DENIED_POPUP_TITLE";
    static constexpr const char* NO_MEMORY_POPUP_MSG = "NO_MEMORY_POPUP_MSG";
    static constexpr const char* PERMISSION_DENIED_ANDROID = "PHOTOS_RESTRICTION_TEXT_ANDROID";
    static constexpr float MIN_AVAILABLE_DISK_SPACE_MB = 5.0f;
    static constexpr int LOW_END_RECIPE_TEXTURE_SIZE = 512;
    static constexpr int REGULAR_RECIPE_TEXTURE_SIZE = 1024;

    static void Describe(Fields<SaveToCameraRoll>& fields);

    /// The download button's action. Nothing is drawn when the device is nearly full.
    void SavePostToCameraRoll();
    void OnPermissionGranted(PermissionStatusType status);
    void OnImageSaved(ImageSaveResult result);
    static PermissionMediaType GetMediaType() { return PermissionMediaType::Storage; }

    /// The free space, in bytes, at or under which no picture is taken.
    static double GetMinimumFreeBytes() { return MIN_AVAILABLE_DISK_SPACE_MB * 1024.0 * 1024.0; }
    const std::shared_ptr<Texture2D>& GetPostScreenshot() const { return m_PostScreenshot; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    /// The text of a key in the player's language; the key itself when it has none, the English text without a
    /// language service.
    static std::string Localize(const std::string& key, const std::string& english);
    Callback<void(PermissionStatusType)> PermissionListener();
    SaveResultCallback SaveListener();
    void TakePicture();
    void ReleasePicture();

    Ref<BoxCollider> m_RecipeCollider;
    Ref<SceneObject> m_BackgroundTransform;
    Ref<UIButton> m_DownloadButton;
    Ref<Camera> m_ScreenshotCamera;
    Ref<FinalStepView> m_FinalStepView;
    Ref<SceneObject> m_LeftEdgeAnchor;
    Ref<SceneObject> m_RightEdgeAnchor;
    std::shared_ptr<Texture2D> m_PostScreenshot;
    std::shared_ptr<RenderTexture> m_RenderTexture;
};

}
