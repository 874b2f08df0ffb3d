/*
 * Photographs the recipe card with a camera of its own and hands the picture to the device's photo
 * library. A press of the download button checks the free space, has TakePicture draw the card off
 * screen, and passes the result to NativeImageManager. The answers come back through two
 * listeners: a granted permission starts the save again, and a successful save shows a message.
 * Both listeners sit in the one NativeImageManager, so they are set at creation and taken back at
 * destruction.
 */
#include "game/menu/photos/SaveToCameraRoll.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/panels/ScrollableView.h"
#include "game/menu/DoughvaleUtilities.h"
#include "game/menu/telemetry/GameTelemetry.h"
#include "game/recipe/cards/FinalStepView.h"

namespace Kelto::Baking {

using Doughvale::GenericFunctions;
using Kelto::Localization::ILocalizationService;
using Kelto::UI::Components::ScrollableView;

REGISTER_TYPE(SaveToCameraRoll, Component);

void SaveToCameraRoll::Describe(Fields<SaveToCameraRoll>& fields) {
    fields.Required("recipeCollider", &SaveToCameraRoll::m_RecipeCollider);
    fields.Required("backgroundTransform", &SaveToCameraRoll::m_BackgroundTransform);
    fields.Required("downloadButton", &SaveToCameraRoll::m_DownloadButton);
    fields.Required("screenshotCamera", &SaveToCameraRoll::m_ScreenshotCamera);
    // The one field that may be missing, so OnImageSaved tests it before use; TakePicture uses the
    // required ones unchecked.
    fields.Optional("finalStepView", &SaveToCameraRoll::m_FinalStepView);
    fields.Required("leftEdgeAnchor", &SaveToCameraRoll::m_LeftEdgeAnchor);
    fields.Required("rightEdgeAnchor", &SaveToCameraRoll::m_RightEdgeAnchor);
}

void SaveToCameraRoll::WhenCreated() {
    m_DownloadButton->ButtonFiredResponse.Add(this, &SaveToCameraRoll::SavePostToCameraRoll);
    const Ref<NativeImageManager> images = NativeImageManager::Instance();
    // Each of these holds a single listener and is assigned, not added to, so the component
    // created last receives the answers.
    images->OnPhotosAuthorization = PermissionListener();
    images->ImageSaveResultCallback = SaveListener();
}

void SaveToCameraRoll::WhenDestroyed() {
    if (m_DownloadButton) m_DownloadButton->ButtonFiredResponse.Remove(this, &SaveToCameraRoll::SavePostToCameraRoll);
    // At shutdown the manager may go first, so it is asked for only while it still exists.
    if (!NativeImageManager::IsInstanceNull()) {
        const Ref<NativeImageManager> images = NativeImageManager::Instance();
        // Another component may have put its own listener here since; only a listener that is
        // still ours is cleared.
        if (images->OnPhotosAuthorization == PermissionListener()) images->OnPhotosAuthorization = nullptr;
        if (images->ImageSaveResultCallback == SaveListener()) images->ImageSaveResultCallback = nullptr;
    }
    ReleasePicture();
}

// Builds a new callback on each call. The comparisons in WhenDestroyed and OnPermissionGranted
// rely on two callbacks with the same object and method being equal.
Callback<void(PermissionStatusType)> SaveToCameraRoll::PermissionListener() {
    return {this, &SaveToCameraRoll::OnPermissionGranted};
}

SaveResultCallback SaveToCameraRoll::SaveListener() { return {this, &SaveToCameraRoll::OnImageSaved}; }

std::string SaveToCameraRoll::Localize(const std::string& key, const std::string& english) {
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (!localization) return english;
    const std::string text = localization->GetText(key);
    return text.empty() ? key : text;
}

void SaveToCameraRoll::SavePostToCameraRoll() {
    // The device answers in bytes.
    if (GenericFunctions::GetAvailableFreeSpace() <= GetMinimumFreeBytes()) {
        GenericFunctions::ShowMessageBox(Localize(NO_MEMORY_POPUP_MSG, "Can't save recipe, device storage is too low."),
                                         "", false);
        return;
    }
    TakePicture();
    // TakePicture leaves no picture when the card has no height or its edges are less than a pixel
    // apart.
    if (!m_PostScreenshot) {
        Log::Warning("Something went wrong while saving the render texture.");
        return;
    }
    NativeImageManager::Instance()->SaveImageToLibrary(m_PostScreenshot, m_PostScreenshot->GetName());
}

// Moves the backing sheet and lifts the window's clipping for one drawing, then puts both back.
// The camera keeps its new position and size, which are worked out afresh each time.
void SaveToCameraRoll::TakePicture() {
    // The backing sheet goes behind the whole page, wherever it has been scrolled to.
    const Bounds bounds = m_RecipeCollider->GetBounds();
    const Vector3 backgroundPosition = m_BackgroundTransform->GetPosition();
    m_BackgroundTransform->SetPosition({backgroundPosition.x, bounds.Center.y, backgroundPosition.z});

    const float cardHeight = bounds.Size.y;
    const float left = m_LeftEdgeAnchor->GetPosition().x;
    const float right = m_RightEdgeAnchor->GetPosition().x;
    SceneObject& cameraObject = m_ScreenshotCamera->GetObject();
    cameraObject.SetPosition({(left + right) / 2, bounds.Center.y, cameraObject.GetPosition().z});
    m_ScreenshotCamera->SetOrthographic(true);
    // An orthographic size is half the height in view: a card 12 units high needs 6 to fill the
    // picture from top to bottom.
    m_ScreenshotCamera->SetOrthographicSize(cardHeight / 2);

    const int height =
        Doughvale::DeviceInfo::IsLowEndDevice() ? LOW_END_RECIPE_TEXTURE_SIZE : REGULAR_RECIPE_TEXTURE_SIZE;
    // Keeps the card's proportions: edges at -3 and 3 with a height of 12 give 6 / 12 * 1024 = 512
    // pixels, or 256 on a low-end device. The absolute value lets the anchors stand in either
    // order, and a card without height gives 0 instead of a division by zero.
    const int width = cardHeight > 0 ? static_cast<int>(std::abs(left - right) / cardHeight * height) : 0;

    // The page shows whole in the picture, not only where the screen's window lets it be seen.
    SceneObject& page = m_RecipeCollider->GetObject();
    const Ref<ScrollableView> window = page.GetComponentInParent<ScrollableView>();
    constexpr float UNCLIPPED = 1e6f;
    if (window) window->UpdateClipingShader(page, UNCLIPPED, -UNCLIPPED, nullptr, nullptr);

    // Comes before the width test, so that an older picture can neither take up memory beside the
    // new one nor be saved in its place when nothing is drawn.
    ReleasePicture();
    if (width > 0) {
        m_RenderTexture = std::make_shared<RenderTexture>(width, height, 0, eRenderTextureFormat::ARGB32);
        m_RenderTexture->SetName(RENDER_TEXTURE_NAME);
        // Taken from the rounded pixel sizes, so that the view matches the texture exactly.
        m_ScreenshotCamera->SetAspect(static_cast<float>(width) / static_cast<float>(height));
        m_ScreenshotCamera->SetTargetTexture(m_RenderTexture);
        m_ScreenshotCamera->Render();
        // The camera must let go of the texture before ReleasePicture frees it.
        m_ScreenshotCamera->SetTargetTexture(nullptr);
        m_PostScreenshot = std::make_shared<Texture2D>(width, height, eTextureFormat::RGBA32, false);
        m_PostScreenshot->ReadPixels(*m_RenderTexture);
    }

    // Reached with or without a picture, so the page and its sheet are restored in both cases. Do
    // not return early above this point.
    if (window) window->Refresh();
    m_BackgroundTransform->SetPosition(backgroundPosition);
}

// Does nothing when no picture is held, so the first TakePicture can call it too.
void SaveToCameraRoll::ReleasePicture() {
    if (m_RenderTexture) m_RenderTexture->Release();
    m_RenderTexture.reset();
    m_PostScreenshot.reset();
}

// A refusal hides the download button and explains why; any status besides Denied and Granted is
// ignored.
void SaveToCameraRoll::OnPermissionGranted(PermissionStatusType status) {
    if (status == PermissionStatusType::Denied) {
        m_DownloadButton->GetObject().SetActive(false);
        GenericFunctions::ShowMessageBox(
            Localize(PERMISSION_DENIED_ANDROID, "Saving the recipe will require enabling permissions for this app."),
            Localize(PERMISSION_DENIED_POPUP_TITLE, "Permissions Denied"), false);
    } else if (status == PermissionStatusType::Granted) {
        const Ref<NativeImageManager> images = NativeImageManager::Instance();
        // Taken off before saving, so that a further grant does not start another save through
        // this listener.
        if (images->OnPhotosAuthorization == PermissionListener()) images->OnPhotosAuthorization = nullptr;
        SavePostToCameraRoll();
    }
}

void SaveToCameraRoll::OnImageSaved(ImageSaveResult result) {
    // A failure shows nothing and keeps the listener, so a later try can still report its success.
    if (result != ImageSaveResult::Success) return;
    if (m_FinalStepView) m_FinalStepView->LogRecipeSaved();
    NativeImageManager::Instance()->ImageSaveResultCallback = nullptr;
    GenericFunctions::ShowMessageBox(Localize(RECIPE_SAVED_KEY, "Recipe successfully saved!"),
                                     Localize(RECIPE_SUCCESS_KEY, "Success"), false, {}, SAVED_PICTURE);
}

}
