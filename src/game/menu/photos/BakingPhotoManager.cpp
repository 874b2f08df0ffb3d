#include "game/menu/photos/BakingPhotoManager.h"

#include "engine/core/MainThread.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/HeapReturn.h"
#include "engine/resources/Resources.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/recipe/RecipeHooks.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_HOOK(ENGINE_STOP, BakingPhotoManager::ForgetInstance, -100);

std::shared_ptr<BakingPhotoManager> BakingPhotoManager::Instance() {
    if (!s_Instance) s_Instance = std::make_shared<BakingPhotoManager>();
    return s_Instance;
}

void BakingPhotoManager::ConnectRecipeHooks() {
    const auto manager = Instance();
    RecipeHooks::RecipePhotoComing.Remove(manager.get(), &BakingPhotoManager::ReadyTargets);
    RecipeHooks::RecipePhotoComing.Add(manager.get(), &BakingPhotoManager::ReadyTargets);
    RecipeHooks::RecipePhotoRequested.Remove(manager.get(), &BakingPhotoManager::OnRecipePhotoRequested);
    RecipeHooks::RecipePhotoRequested.Add(manager.get(), &BakingPhotoManager::OnRecipePhotoRequested);
    RecipeHooks::GameManagersUnloading.Remove(manager.get(), &BakingPhotoManager::OnRecipeUnloading);
    RecipeHooks::GameManagersUnloading.Add(manager.get(), &BakingPhotoManager::OnRecipeUnloading);
    RecipeHooks::GetRecipePhoto = [] { return IsInstanceNull() ? nullptr : Instance()->GetRecipePhoto(); };
    RecipeHooks::GetFinalRecipePhoto = [] { return IsInstanceNull() ? nullptr : Instance()->GetFinalRecipePhoto(); };
}

void BakingPhotoManager::ForgetInstance() {
    if (!s_Instance) return;
    RecipeHooks::RecipePhotoComing.Remove(s_Instance.get(), &BakingPhotoManager::ReadyTargets);
    RecipeHooks::RecipePhotoRequested.Remove(s_Instance.get(), &BakingPhotoManager::OnRecipePhotoRequested);
    RecipeHooks::GameManagersUnloading.Remove(s_Instance.get(), &BakingPhotoManager::OnRecipeUnloading);
    RecipeHooks::GetRecipePhoto = nullptr;
    RecipeHooks::GetFinalRecipePhoto = nullptr;
    s_Instance.reset();
}

Ref<Camera> BakingPhotoManager::GetMainCamera() {
    return CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera();
}

Ref<Camera> BakingPhotoManager::GetDessertPhotoCamera() {
    if (!m_DessertPhotoCamera) m_DessertPhotoCamera = MakeCamera(PHOTO_CAMERA_TEMPLATE);
    return m_DessertPhotoCamera;
}

Ref<Camera> BakingPhotoManager::GetFinalPhotoCamera() {
    if (!m_FinalPhotoCamera) m_FinalPhotoCamera = MakeCamera(FINAL_PHOTO_CAMERA_TEMPLATE);
    return m_FinalPhotoCamera;
}

Ref<Camera> BakingPhotoManager::MakeCamera(const char* key) {
    const Ref<SceneObject> made = Instantiate(Resources::Load<SceneObject>(key));
    if (!made) return nullptr;
    // Beside the recipe, which outlives its steps' scenes.
    if (!RecipeManager::IsInstanceNull()) made->SetParent(&RecipeManager::Instance()->GetObject(), eKeep::LOCAL_POSE);
    made->SetLocalPosition(Vector3(0));
    const Ref<Camera> camera = made->GetComponent<Camera>();
    if (camera) camera->SetEnabled(false);
    return camera;
}

Ref<Camera> BakingPhotoManager::StandInForMainCamera(Ref<Camera> camera) {
    const Ref<Camera> main = GetMainCamera();
    if (!main || !camera) return nullptr;
    camera->GetObject().SetPosition(main->GetObject().GetPosition());
    camera->GetObject().SetRotation(main->GetObject().GetRotation());
    camera->SetOrthographic(main->IsOrthographic());
    camera->SetOrthographicSize(main->GetOrthographicSize());
    camera->SetFieldOfView(main->GetFieldOfView());
    camera->SetNearClipPlane(main->GetNearClipPlane());
    camera->SetFarClipPlane(main->GetFarClipPlane());
    return camera;
}

std::shared_ptr<Texture2D> BakingPhotoManager::RenderToTexture(Ref<Camera> camera, int width, int height,
                                                               LayerMask layers, std::shared_ptr<RenderTexture> target,
                                                               bool readsLater) {
    if (!camera) return nullptr;
    const bool isMade = !target || target->GetWidth() != width || target->GetHeight() != height;
    if (isMade) target = std::make_shared<RenderTexture>(width, height);
    target->Clear(CLEAR_COLOR);
    // The camera draws the photo on its own terms, then is left as it was.
    const LayerMask mask = camera->GetCullingMask();
    const eClearFlags clear = camera->GetClearFlags();
    const float aspect = camera->GetAspect();
    const std::shared_ptr<RenderTexture> previous = camera->GetTargetTexture();
    camera->SetCullingMask(layers);
    camera->SetClearFlags(eClearFlags::NOTHING);
    camera->SetAspect(static_cast<float>(width) / static_cast<float>(height));
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture(previous);
    camera->SetAspect(aspect);
    camera->SetClearFlags(clear);
    camera->SetCullingMask(mask);

    // Drawn premultiplied over a clear background: kept straight, the outline keeps the dessert's own colours.
    auto photo = std::make_shared<Texture2D>(width, height);
    if (readsLater) {
        photo->ReadPixelsLater(*target, true);
    } else {
        photo->ReadPixels(*target);
        photo->Unpremultiply();
    }
    if (isMade) target->Release();
    return photo;
}

std::shared_ptr<Texture2D> BakingPhotoManager::RenderPhoto(Ref<Camera> camera, int width, int height, LayerMask layers,
                                                           bool readsLater) {
    if (!camera) return nullptr;
    if (!m_Target || m_Target->GetWidth() != width || m_Target->GetHeight() != height)
        m_Target = std::make_shared<RenderTexture>(width, height);
    NoteTargetsUsed();
    return RenderToTexture(camera, width, height, layers, m_Target, readsLater);
}

void BakingPhotoManager::ReadyTargets() {
    // The device makes and clears a target's pixels as it first draws into it, which the frame that takes the photos
    // and opens the next step cannot spare: the step before the photos has the time.
    const auto ready = [](std::shared_ptr<RenderTexture>& target, int width, int height) {
        if (target && target->GetWidth() == width && target->GetHeight() == height) return;
        target = std::make_shared<RenderTexture>(width, height);
        target->Prepare(CLEAR_COLOR);
    };
    ready(m_Target, DESSERT_PHOTO_WIDTH, DESSERT_PHOTO_HEIGHT);
    ready(m_FinalTarget, FINAL_PHOTO_SIZE, FINAL_PHOTO_SIZE);
}

void BakingPhotoManager::NoteTargetsUsed() {
    m_TargetFrame = Time::Frame();
    if (!std::exchange(m_IsReleaseDue, true)) MainThread::Post({this, &BakingPhotoManager::ReleaseTarget});
}

void BakingPhotoManager::ReleaseTarget() {
    // Photos taken a frame apart, as the eating step's, keep drawing into the same target.
    if (m_TargetFrame + 1 >= Time::Frame()) {
        MainThread::Post({this, &BakingPhotoManager::ReleaseTarget});
        return;
    }
    m_IsReleaseDue = false;
    m_Target.reset();
    m_FinalTarget.reset();
}

void BakingPhotoManager::OnRecipeUnloading() {
    // A screen that still shows one, such as the card on its way out, holds its own; the memory goes back once the
    // next screen has settled, away from the frames of the change.
    for (std::shared_ptr<Texture2D>* photo : {&m_DessertPhoto, &m_RecipePhoto, &m_FinalRecipePhoto})
        HeapReturn::LetGoWhenDue(std::exchange(*photo, nullptr));
    // Targets made ready for photos that a recipe left early never took.
    for (std::shared_ptr<RenderTexture>* target : {&m_Target, &m_FinalTarget})
        HeapReturn::LetGoWhenDue(std::exchange(*target, nullptr));
}

std::shared_ptr<Texture2D> BakingPhotoManager::TakeDessertPhoto(LayerMask cullingLayers) {
    const Ref<Camera> camera = GetMainCamera();
    const int width = camera ? static_cast<int>(camera->GetAspect() * DESSERT_PHOTO_HEIGHT) : DESSERT_PHOTO_WIDTH;
    m_DessertPhoto = TakeDessertPhoto(width, DESSERT_PHOTO_HEIGHT, cullingLayers);
    return m_DessertPhoto;
}

std::shared_ptr<Texture2D> BakingPhotoManager::TakeDessertPhoto(int photoWidth, int photoHeight,
                                                                LayerMask cullingLayers) {
    return RenderPhoto(StandInForMainCamera(GetDessertPhotoCamera()), photoWidth, photoHeight, cullingLayers);
}

std::shared_ptr<Texture2D> BakingPhotoManager::TakeRecipePhoto() {
    TakeFinalRecipePhoto();
    LayerMask layers = LayerMask::Of("Default");
    for (const char* layer : {"Eatable", "NonEatable"})
        layers = layers | LayerMask::Of(layer);
    // The card shows it and the gallery keeps the final one only once the dessert is eaten: their pixels come back
    // while the step ends, rather than the frame waiting for the device to draw them.
    m_RecipePhoto = RenderPhoto(StandInForMainCamera(GetDessertPhotoCamera()), DESSERT_PHOTO_WIDTH,
                                DESSERT_PHOTO_HEIGHT, layers, true);
    return m_RecipePhoto;
}

void BakingPhotoManager::TakeFinalRecipePhoto() {
    const Ref<Camera> camera = StandInForMainCamera(GetFinalPhotoCamera());
    if (!camera) {
        m_FinalRecipePhoto = nullptr;
        return;
    }
    if (!m_FinalTarget || m_FinalTarget->GetWidth() != FINAL_PHOTO_SIZE)
        m_FinalTarget = std::make_shared<RenderTexture>(FINAL_PHOTO_SIZE, FINAL_PHOTO_SIZE);
    NoteTargetsUsed();
    m_FinalRecipePhoto =
        RenderToTexture(camera, FINAL_PHOTO_SIZE, FINAL_PHOTO_SIZE, camera->GetCullingMask(), m_FinalTarget, true);
}

}
