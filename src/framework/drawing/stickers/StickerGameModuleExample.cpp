/*
 * Answers the four buttons of a sticker scene by joining the stage, the screen and the saved
 * creations. Saving goes from the scene into StickerGameCreationData and from there to a slot;
 * loading takes the same path backwards after emptying the stage. The screen and the stage are
 * looked up at each use, and steps that need an absent one are skipped.
 */
#include "framework/drawing/stickers/StickerGameModuleExample.h"

#include "engine/core/Random.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/stickers/StickerGameCreationData.h"
#include "framework/drawing/stickers/StickerGameManager.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::Gameplay::Stickers {

REGISTER_TYPE(StickerGameModuleExample, Observer);

void StickerGameModuleExample::Describe(Fields<StickerGameModuleExample>& fields) {
    fields.Optional("textures", &StickerGameModuleExample::Textures);
}

void StickerGameModuleExample::SaveScene() {
    // The shared data must be refreshed before it is written, since
    // SaveDataInFirstEmptyCreationSlot stores whatever it holds at that moment.
    if (const Ref<StickerGameManager> screen = StickerGameManager::Instance()) {
        screen->SaveCreationAsTexture();
        screen->SaveCreationAsXML();
    }
    StickerGameCreationData::SaveDataInFirstEmptyCreationSlot(true);
}

void StickerGameModuleExample::LoadScene() {
    // XMLToCreation adds to the stickers present, so the stage is emptied first. The XML outlives
    // the clearing: with no saved creation, the stickers last held in memory come back.
    ClearScene();
    StickerGameCreationData::LoadDataFromLastCreationSlot();
    if (const Ref<StickerGameManager> screen = StickerGameManager::Instance()) {
        screen->LoadCreationFromXML();
        screen->LoadBackground();
    }
}

void StickerGameModuleExample::ClearScene() {
    StickerGameCreationData::Clear();
    if (const Ref<StickerOnStageManager> stage = StickerOnStageManager::Instance()) stage->RemoveAllStickers();
    if (const Ref<StickerGameManager> screen = StickerGameManager::Instance()) screen->LoadBackground();
}

void StickerGameModuleExample::ChooseTexture() {
    if (!Textures.empty()) {
        const Texture2D& chosen = *Textures[Random::Index(Textures.size())];
        // The shared data gets its own copy, which leaves the texture in the list untouched.
        auto copy = std::make_shared<Texture2D>(chosen.GetWidth(), chosen.GetHeight(), chosen.GetFormat());
        copy->SetPixels32(chosen.GetPixels32());
        StickerGameCreationData::SetBackgroundTexture(std::move(copy));
    }
    if (const Ref<StickerGameManager> screen = StickerGameManager::Instance()) screen->LoadBackground();
}

void StickerGameModuleExample::OnNotify(Ref<ISubject> aSubject, const std::any& aArgs) {
    const Ref<UIButton> button = aSubject.As<UIButton>();
    if (!button || !button->IsFired(aSubject, aArgs)) return;
    switch (static_cast<StickerExampleButtonId>(button->UIButtonID)) {
    case StickerExampleButtonId::SaveStickers: return SaveScene();
    case StickerExampleButtonId::LoadStickers: return LoadScene();
    case StickerExampleButtonId::DeleteStickers: return ClearScene();
    case StickerExampleButtonId::ChooseTexture: return ChooseTexture();
    }
}

void StickerGameModuleExample::WhenStarted() {
    Observer::WhenStarted();
    LoadScene();
}

void StickerGameModuleExample::WhenDestroyed() {
    Observer::WhenDestroyed();
    Textures.clear();
    StickerGameCreationData::Clear();
}

}
