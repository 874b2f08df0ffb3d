#pragma once

#include "framework/foundation/patterns/Observer.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::Gameplay::Stickers {

/// The `UIButtonID`s of the example's buttons.
enum class StickerExampleButtonId { SaveStickers, LoadStickers, DeleteStickers, ChooseTexture };

/// A sticker scene with four buttons: save, load the newest creation, clear, and another background. Its subjects are
/// the buttons. It loads the newest creation when it starts.
class StickerGameModuleExample : public Observer {
public:
    static void Describe(Fields<StickerGameModuleExample>& fields);

    /// The backgrounds to choose from.
    std::vector<std::shared_ptr<Texture2D>> Textures;

    void SaveScene();
    void LoadScene();
    void ClearScene();
    void ChooseTexture();
    void OnNotify(Ref<ISubject> aSubject, const std::any& aArgs) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
};

}
