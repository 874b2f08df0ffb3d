#pragma once

#include "engine/scene/Layers.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
class RenderTexture;
class Texture2D;
}

namespace Kelto::Baking {

/// Pictures of the dessert, drawn into textures by cameras of their own that stand where the main camera is: the
/// dessert photo that the eating steps bite into, the recipe photo of the card, and the square final photo that the
/// gallery keeps. Each kind keeps its last picture until the recipe that took it is over.
class BakingPhotoManager : public Tracked {
public:
    static constexpr int DESSERT_PHOTO_WIDTH = 1024;
    static constexpr int DESSERT_PHOTO_HEIGHT = 768;
    static constexpr int FINAL_PHOTO_SIZE = 768;
    static constexpr const char* PHOTO_CAMERA_TEMPLATE = "Prefabs/Cameras/InGamePhotoCamera";
    static constexpr const char* FINAL_PHOTO_CAMERA_TEMPLATE = "Prefabs/Cameras/FinalPhotoCamera";
    /// A photo's background, so that only the dessert shows.
    static inline const Color CLEAR_COLOR{0, 0, 0, 0};

    static std::shared_ptr<BakingPhotoManager> Instance();
    static bool IsInstanceNull() { return !s_Instance; }
    /// Answers the recipe engine's requests for the card's photo.
    static void ConnectRecipeHooks();
    /// Lets go of the photos while the engine that drew them is still there.
    static void ForgetInstance();

    /// Takes and keeps the photo of what is on the layer, as wide as the screen's shape asks.
    std::shared_ptr<Texture2D> TakeDessertPhoto(LayerMask cullingLayers);
    /// Takes one without keeping it.
    std::shared_ptr<Texture2D> TakeDessertPhoto(int photoWidth, int photoHeight, LayerMask cullingLayers);
    /// Takes the final photo, then takes and keeps the recipe photo.
    std::shared_ptr<Texture2D> TakeRecipePhoto();
    void TakeFinalRecipePhoto();

    const std::shared_ptr<Texture2D>& GetDessertPhoto() const { return m_DessertPhoto; }
    const std::shared_ptr<Texture2D>& GetRecipePhoto() const { return m_RecipePhoto; }
    const std::shared_ptr<Texture2D>& GetFinalRecipePhoto() const { return m_FinalRecipePhoto; }
    /// The cameras, made from their templates when first needed and again once a scene change took them away. They
    /// draw only when asked.
    Ref<Camera> GetDessertPhotoCamera();
    Ref<Camera> GetFinalPhotoCamera();

    /// Draws what the camera sees, on the layers given, into a new texture of that size; none without a camera. Drawn
    /// into `target` when one of that size is given, which is cleared first. With `readsLater`, the photo's pixels
    /// come back from the device while the frames go on, for a photo that is not looked at at once.
    static std::shared_ptr<Texture2D> RenderToTexture(Ref<Camera> camera, int width, int height, LayerMask layers,
                                                      std::shared_ptr<RenderTexture> target = nullptr,
                                                      bool readsLater = false);

private:
    static Ref<Camera> GetMainCamera();
    static Ref<Camera> MakeCamera(const char* key);
    /// Puts the photo camera where the main camera is, framing as it does; none without either camera.
    static Ref<Camera> StandInForMainCamera(Ref<Camera> camera);
    void OnRecipePhotoRequested() { TakeRecipePhoto(); }
    /// The recipe is over: its photos are not shown again, and the next recipe takes its own.
    void OnRecipeUnloading();
    /// Draws a photo into the target that the photos of this frame share.
    std::shared_ptr<Texture2D> RenderPhoto(Ref<Camera> camera, int width, int height, LayerMask layers,
                                           bool readsLater = false);
    /// Has the device make the targets of the recipe's photos ahead of them.
    void ReadyTargets();
    /// Keeps the targets until a frame has passed without a photo.
    void NoteTargetsUsed();
    void ReleaseTarget();

    static inline std::shared_ptr<BakingPhotoManager> s_Instance;

    std::shared_ptr<Texture2D> m_DessertPhoto;
    std::shared_ptr<Texture2D> m_RecipePhoto;
    std::shared_ptr<Texture2D> m_FinalRecipePhoto;
    Ref<Camera> m_DessertPhotoCamera;
    Ref<Camera> m_FinalPhotoCamera;
    /// The photos taken one after another, in one frame or in frames that follow each other, such as the eating step's
    /// four, are drawn into one target, let go of once a frame has passed without a photo: a new one for each would
    /// have the device make and clear its pixels again.
    std::shared_ptr<RenderTexture> m_Target;
    /// The square final photo's, kept and let go of with it.
    std::shared_ptr<RenderTexture> m_FinalTarget;
    /// The frame that last drew into them.
    int m_TargetFrame = 0;
    bool m_IsReleaseDue = false;
};

}
