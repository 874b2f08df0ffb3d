/*
 * Stops the music after the base view has closed, unless the audio manager is already gone.
 */
#include "game/menu/DoughvaleCrossPromoView.h"

#include "framework/audio/AudioManager.h"

namespace Doughvale {

REGISTER_TYPE(DoughvaleCrossPromoView, CrossPromo::CrossPromoView);

void DoughvaleCrossPromoView::OnViewClosed() {
    CrossPromoView::OnViewClosed();
    if (!Audio::AudioManager::IsInstanceNull()) Audio::AudioManager::Instance()->StopMusic();
}

}
