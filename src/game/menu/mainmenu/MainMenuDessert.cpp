/*
 * Runs one dessert of the menu strip: its picture, its name plate with the buttons that start the
 * recipe, and the moves a reveal puts it through. Order and level events lead to UpdateTag, which
 * chooses between icon and badge and rewires the buttons; a tap then loads the recipe and logs
 * telemetry. A reveal needs UpdatePayoffPositions before AvailablePayoffReveal, because the second
 * moves the picture that the first measures. While m_IsHovering is set, EachFrame writes the
 * holder's position on each frame, until StopHovering settles both holder and picture.
 */
#include "game/menu/mainmenu/MainMenuDessert.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/foundation/time/DelayCall.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/DoughvaleConstants.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/DoughvaleUtilities.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/orders/DoughvaleOrdersService.h"
#include "game/menu/progression/ProgressionService.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/Recipe.h"

#include <numbers>

namespace Doughvale::MainMenu {

REGISTER_TYPE(MainMenuDessertAsset, Component);
REGISTER_TYPE(MainMenuDessertTag, Component);
REGISTER_TYPE(MainMenuDessert, Component);

namespace {

constexpr const char* REACTION_NO = "REACTION_NO";

// The service is looked up by its interface and then cast, so the result is null both when none is
// registered and when another implementation is. Callers have to test it.
std::shared_ptr<DoughvaleOrdersService> FindDessertOrders() {
    return std::dynamic_pointer_cast<DoughvaleOrdersService>(CoreServices::Get<IBakingOrdersService>());
}

}

void MainMenuDessertAsset::Describe(Fields<MainMenuDessertAsset>& fields) {
    fields.Optional("assetName", &MainMenuDessertAsset::m_AssetName);
    fields.Optional("hasVIPAssets", &MainMenuDessertAsset::m_HasVIPAssets);
    fields.Required("asset", &MainMenuDessertAsset::m_Asset);
    fields.Optional("shadow", &MainMenuDessertAsset::m_Shadow);
}

void MainMenuDessertAsset::Initialize(const std::string& dessertId) {
    // Stored before the early returns, so GetDessertId answers even when no sprite is switched.
    m_DessertId = dessertId;
    // The atlas is loaded only when something will be drawn from it: a shadow, or a picture that
    // has VIP assets. With neither, or with an empty m_AssetName, the picture keeps the sprite it
    // already has.
    if (!m_Shadow && !m_HasVIPAssets) return;
    const auto atlas = Resources::Load<KeltoSpriteAtlasData>(VIP_ATLAS);
    if (!atlas) return;
    if (m_Shadow) m_Shadow->SwitchCollectionAndSprite(atlas.Get(), SHADOW_ASSET);
    if (m_HasVIPAssets && !m_AssetName.empty()) m_Asset->SwitchCollectionAndSprite(atlas.Get(), m_AssetName);
}

void MainMenuDessertTag::Describe(Fields<MainMenuDessertTag>& fields) {
    fields.Required("dessertId", &MainMenuDessertTag::m_DessertId);
    fields.Required("playButton", &MainMenuDessertTag::m_PlayButton);
    fields.Optional("puppetButton", &MainMenuDessertTag::m_PuppetButton);
    fields.Optional("buttonIcon", &MainMenuDessertTag::m_ButtonIcon);
    fields.Optional("badge", &MainMenuDessertTag::m_Badge);
    fields.Optional("puppetController", &MainMenuDessertTag::m_PuppetController);
    fields.Optional("backgroundSprite", &MainMenuDessertTag::m_BackgroundSprite);
    fields.Optional("vipBackgroundAnchor", &MainMenuDessertTag::m_VIPBackgroundAnchor);
    fields.Optional("levelBackgroundSprite", &MainMenuDessertTag::m_LevelBackgroundSprite);
    fields.Optional("plateAnimator", &MainMenuDessertTag::m_PlateAnimator);
    fields.Optional("isComingSoon", &MainMenuDessertTag::m_IsComingSoon);
    fields.Optional("mainMenuView", &MainMenuDessertTag::m_MainMenuView);
}

void MainMenuDessertTag::WhenCreated() {
    m_OrdersService = FindDessertOrders();
    if (m_OrdersService) {
        m_OrdersService->AvailableOrdersUpdateAction.Add(this, &MainMenuDessertTag::UpdateTag);
        m_OrdersService->EventOrdersUpdateAction.Add(this, &MainMenuDessertTag::UpdateTag);
    }
    m_ProgressionService = DoughvaleServices::Get<Progression::ProgressionService>();
    if (m_ProgressionService) {
        // Removing before adding keeps UpdateTag from being registered twice, which would run it
        // twice for each level gained. PayoffReveal uses the same pair.
        m_ProgressionService->GainLevelAction.Remove(this, &MainMenuDessertTag::UpdateTag);
        m_ProgressionService->GainLevelAction.Add(this, &MainMenuDessertTag::UpdateTag);
    }
    if (m_PuppetController) m_PuppetController->Initialize({this, &MainMenuDessertTag::OnPuppetUpdated});
}

void MainMenuDessertTag::WhenStarted() { RefreshTag(); }

void MainMenuDessertTag::WhenDestroyed() {
    // The buttons and both services hold handlers bound to this tag, so they are all taken off
    // here. The services are released last because their pointers are still needed for the
    // removal.
    RemoveButtonResponses();
    if (m_OrdersService) {
        m_OrdersService->AvailableOrdersUpdateAction.Remove(this, &MainMenuDessertTag::UpdateTag);
        m_OrdersService->EventOrdersUpdateAction.Remove(this, &MainMenuDessertTag::UpdateTag);
    }
    if (m_ProgressionService) m_ProgressionService->GainLevelAction.Remove(this, &MainMenuDessertTag::UpdateTag);
    m_OrdersService.reset();
    m_ProgressionService.reset();
}

void MainMenuDessertTag::RefreshTag() {
    // Icon and badge both start hidden, and UpdateTag then shows one of them. If the atlas can't
    // be loaded the method ends before UpdateTag, so both stay hidden until an order or level
    // event calls it.
    if (m_ButtonIcon) m_ButtonIcon->SetActive(false);
    if (m_Badge) m_Badge->SetActive(false);
    if (m_BackgroundSprite && m_VIPBackgroundAnchor) {
        // The sprite keeps its local rotation and scale under the new parent, and the zero
        // position then puts it exactly on the anchor.
        m_BackgroundSprite->GetObject().SetParent(m_VIPBackgroundAnchor, eKeep::LOCAL_POSE);
        m_BackgroundSprite->GetObject().SetLocalPosition(Vector3(0));
    }
    const auto atlas = Resources::Load<KeltoSpriteAtlasData>(VIP_SPRITE_COLLECTION);
    if (!atlas) return;
    if (m_BackgroundSprite) m_BackgroundSprite->SwitchCollectionAndSprite(atlas.Get(), NAME_PLATE);
    UpdateTag();
}

bool MainMenuDessertTag::IsComingSoon() const {
    // Either condition is enough. A dessert whose flag is false still counts as coming soon while
    // no resource stands under XML/Recipes/ with its id, so adding the recipe is part of making it
    // playable.
    return m_IsComingSoon || !Resources::Exists(fmt::format("XML/Recipes/{0}", m_DessertId));
}

// Works in two steps: the plate animation and the sound start at once, and ShowPlayable follows
// after PLAY_ICON_DELAY, 0.4 seconds later. The buttons keep their earlier responses in between.
// The flag passed in has no effect.
void MainMenuDessertTag::DessertLevelAvailable(bool /*refreshButtonCallback*/) {
    if (IsComingSoon()) return;
    if (m_PlateAnimator) {
        AnimationParameters once;
        once.WrapMode = eWrapMode::Once;
        m_PlateAnimator->Play(NAMEPLATE_TRANSITION_ANIMATION, once);
    }
    AudioManager::Instance()->PlaySFX(DoughvaleConstants::LVL_UP_SFX);
    DelayCall::BySeconds(PLAY_ICON_DELAY, {this, &MainMenuDessertTag::ShowPlayable});
}

void MainMenuDessertTag::ShowPlayable() {
    if (m_ButtonIcon) m_ButtonIcon->SetActive(true);
    // The level background gives way to the play icon. UpdateTag doesn't touch this sprite, so
    // nothing in this class turns it back on.
    if (m_LevelBackgroundSprite) m_LevelBackgroundSprite->GetObject().SetActive(false);
    UpdateButtons(eButtonState::PLAY);
}

// Only the level subscription is dropped. Changes to the orders still reach UpdateTag while the
// payoff runs.
void MainMenuDessertTag::PayoffStarted() {
    if (m_ProgressionService) m_ProgressionService->GainLevelAction.Remove(this, &MainMenuDessertTag::UpdateTag);
}

void MainMenuDessertTag::PayoffReveal() {
    // A dessert that is coming soon doesn't get its level subscription back, since gaining a level
    // changes neither of the things IsComingSoon tests.
    if (IsComingSoon() || !m_ProgressionService) return;
    m_ProgressionService->GainLevelAction.Remove(this, &MainMenuDessertTag::UpdateTag);
    m_ProgressionService->GainLevelAction.Add(this, &MainMenuDessertTag::UpdateTag);
}

void MainMenuDessertTag::UpdateTag() {
    const bool isComingSoon = IsComingSoon();
    if (m_ButtonIcon) m_ButtonIcon->SetActive(!isComingSoon);
    if (m_Badge) m_Badge->SetActive(isComingSoon);
    UpdateButtons(isComingSoon ? eButtonState::REACT : eButtonState::PLAY);
}

// Takes all three handlers off both buttons, whichever state they were in, so UpdateButtons
// needn't know the previous one. A handler added to these buttons elsewhere in the class has to be
// removed here too, or it would pile up with each update.
void MainMenuDessertTag::RemoveButtonResponses() {
    for (const Ref<UIButton>& button : {m_PlayButton, m_PuppetButton}) {
        if (!button) continue;
        button->ButtonFiredResponse.Remove(this, &MainMenuDessertTag::CakeStartDessert);
        button->ButtonFiredResponse.Remove(this, &MainMenuDessertTag::PuppetStartDessert);
        button->ButtonFiredResponse.Remove(this, &MainMenuDessertTag::PlayReactionAnimation);
    }
}

// The old responses go first, so each button ends with a single one from this tag however often
// events arrive. In PLAY the two buttons start the same recipe and differ only in the telemetry
// they log.
void MainMenuDessertTag::UpdateButtons(eButtonState state) {
    RemoveButtonResponses();
    if (state == eButtonState::PLAY) {
        if (m_PlayButton) m_PlayButton->ButtonFiredResponse.Add(this, &MainMenuDessertTag::CakeStartDessert);
        if (m_PuppetButton) m_PuppetButton->ButtonFiredResponse.Add(this, &MainMenuDessertTag::PuppetStartDessert);
    } else {
        for (const Ref<UIButton>& button : {m_PlayButton, m_PuppetButton})
            if (button) button->ButtonFiredResponse.Add(this, &MainMenuDessertTag::PlayReactionAnimation);
    }
}

void MainMenuDessertTag::DisableButtons() {
    for (const Ref<UIButton>& button : {m_PlayButton, m_PuppetButton})
        if (button) button->SetEnabled(false);
}

// Goes further than DisableButtons, which leaves the buttons' objects active. The puppet button
// can come back afterwards, because OnPuppetUpdated activates it whenever a puppet is reported.
void MainMenuDessertTag::HideButtons() {
    for (const Ref<UIButton>& button : {m_PlayButton, m_PuppetButton})
        if (button) button->GetObject().SetActive(false);
    if (m_Badge) m_Badge->SetActive(false);
}

// The button follows the customer: with no puppet on the station there is nobody to tap.
void MainMenuDessertTag::OnPuppetUpdated(Ref<MainMenuPuppet> puppet) {
    if (m_PuppetButton) m_PuppetButton->GetObject().SetActive(static_cast<bool>(puppet));
}

void MainMenuDessertTag::CakeStartDessert() {
    // Loading comes first, so a recipe that fails to start leaves no telemetry behind.
    if (!StartDessert() || !m_MainMenuView) return;
    m_MainMenuView->GetMainMenuTelemetry().LogEvent("tap_cake", m_DessertId);
    LogStartCakeEvent();
}

void MainMenuDessertTag::PuppetStartDessert() {
    if (!StartDessert() || !m_MainMenuView) return;
    // Read only after StartDessert has succeeded, so that the recipe asked for its order is the
    // one just loaded. Without a recipe or an order, tap_character is skipped but the start event
    // is still logged.
    const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe();
    if (const auto order = recipe ? recipe->GetCurrentOrder() : nullptr)
        m_MainMenuView->GetMainMenuTelemetry().LogEvent("tap_character", order->GetOrderer());
    LogStartCakeEvent();
}

// An empty id returns false before LoadRecipe is reached.
bool MainMenuDessertTag::StartDessert() { return !m_DessertId.empty() && DoughvaleUtilities::LoadRecipe(m_DessertId); }

void MainMenuDessertTag::LogStartCakeEvent() {
    // Asking the recipe for its order makes the orders pick the one that this play serves.
    const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe();
    // The orderer is logged as an empty string when there is no recipe, no order, or an order of
    // another type.
    const auto order = recipe ? std::dynamic_pointer_cast<DoughvaleOrder>(recipe->GetCurrentOrder()) : nullptr;
    if (m_MainMenuView)
        m_MainMenuView->GetStartCakeTelemetryEvent().LogEvent(m_DessertId, 0, order ? order->GetOrderer() : "");
}

void MainMenuDessertTag::PlayReactionAnimation() {
    if (m_PuppetController && !IsComingSoon()) m_PuppetController->PlayReaction(REACTION_NO);
}

void MainMenuDessert::Describe(Fields<MainMenuDessert>& fields) {
    fields.Required("assetAnchor", &MainMenuDessert::m_AssetAnchor);
    fields.Required("tag", &MainMenuDessert::m_Tag);
    fields.Optional("puppetControler", &MainMenuDessert::m_PuppetControler);
    fields.Optional("shadow", &MainMenuDessert::m_Shadow);
}

void MainMenuDessert::WhenCreated() {
    // Gives StopHovering a resting place for the picture even if UpdatePayoffPositions has not run
    // yet.
    m_PayoffOriginalPosition = GetPictureSprite()->GetObject().GetPosition();
    m_AssetAnchor->Initialize(m_Tag->GetDessertId());
}

// The swing centres on the holder's height at the moment of the call. At y = 100 the limits are 95
// and 105, so m_HoverHeight is 100 and m_HoverRange is 10. A second call while the holder rocks
// would centre on whatever height it had reached.
void MainMenuDessert::StartHovering() {
    m_IsHovering = true;
    const float y = m_AssetAnchor->GetObject().GetPosition().y;
    m_MinHeight = y - 5;
    m_MaxHeight = y + 5;
    m_HoverHeight = (m_MinHeight + m_MaxHeight) / 2;
    m_HoverRange = m_MaxHeight - m_MinHeight;
}

void MainMenuDessert::EachFrame() {
    if (!m_IsHovering) return;
    // The payoff has brought the dessert to the middle of the screen.
    SceneObject& holder = m_AssetAnchor->GetObject();
    // The range multiplies the cosine directly, so a height of 100 and a range of 10 carry the
    // holder between 90 and 110. At 1.5 radians a second a full swing takes about 4.2 seconds. The
    // phase comes from the global clock, so hovering can begin at any point of the swing.
    const float y = m_HoverHeight + m_HoverRange * std::cos(Time::Now() * m_HoverSpeed);
    holder.SetPosition({0, y, holder.GetPosition().z});
}

void MainMenuDessert::StopHovering() {
    if (!m_IsHovering) return;
    m_IsHovering = false;
    // Left where its rocking had taken it, the dessert would rest up to twice its swing over its stand or sunk into
    // it, by the moment that the reveal ended; the picture was set down on the stand while the holder still rocked.
    SceneObject& holder = m_AssetAnchor->GetObject();
    // The holder moves before the picture, so that the picture ends at its stored position
    // whatever the holder's move did to it.
    holder.SetPosition({holder.GetPosition().x, m_HoverHeight, holder.GetPosition().z});
    GetPictureSprite()->GetObject().SetPosition(m_PayoffOriginalPosition);
}

// A picture at y = -60 gets 80 as its hovering height and 190 as its top, 140 and 250 above where
// it stands. Called once the picture has been raised, this would take the raised place for the
// original, and the payoff would set the dessert down in the air.
void MainMenuDessert::UpdatePayoffPositions() {
    const Vector3 position = GetPictureSprite()->GetObject().GetPosition();
    m_PayoffOriginalPosition = position;
    m_PayoffHoveringPosition = position + HOVERING_OFFSET;
    m_PayoffTopPosition = position + TOP_OFFSET;
}

void MainMenuDessert::AvailablePayoffReveal() {
    GetPictureSprite()->GetObject().SetPosition(m_PayoffHoveringPosition);
    // MainMenuDessertSequencePayoff::Play reads its base scale from this holder, so setting it to
    // 1 here also sets the size the picture returns to.
    m_AssetAnchor->GetObject().SetLocalScale(Vector3(1));
    if (m_Shadow) m_Shadow->SetActive(false);
    StartHovering();
    m_Tag->PayoffReveal();
}

void MainMenuDessert::LockedPayoffReveal() { m_Tag->PayoffReveal(); }

void MainMenuDessert::PayoffStarted() { m_Tag->PayoffStarted(); }

void MainMenuDessert::PayoffCrashDessert() {
    if (m_Shadow) m_Shadow->SetActive(true);
    // Undoes the white shader that the payoff put on the picture's material. If the normal shader
    // can't be found, the picture keeps the one it has.
    const auto shader = Shader::Find(NORMAL_SHADER);
    if (!shader) return;
    if (const auto renderer = GetPictureSprite()->GetMeshRenderer())
        if (const auto& material = renderer->GetMaterial()) material->SetShader(shader);
}

}
