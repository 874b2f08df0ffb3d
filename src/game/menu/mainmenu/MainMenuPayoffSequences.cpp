/*
 * Plays the menu's two payoffs: a dessert being unlocked, and stars flying to their meter. For a
 * dessert, Initialize brings it into view and prepares it, then reports through a callback; Play
 * runs the timed show and hands over to SequenceCompleted. Initialize has to come first, since it
 * stores the dessert that Play works on. The stars' payoff instead repeats a director's timeline,
 * counting time itself in EachFrame. Both report their end through the callback given to Play.
 */
#include "game/menu/mainmenu/MainMenuPayoffSequences.h"

#include "engine/animation/TimelinePlayer.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/menu/DoughvaleUtilities.h"
#include "game/menu/audio/DoughvaleAudioManager.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuScroller.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/presentation/motion/MotionComponents.h"
#include "game/recipe/views/ConfettiMaker.h"

namespace Doughvale::MainMenu {

using Kelto::Baking::ConfettiMaker;
using Kelto::Baking::ObjectRotator;

REGISTER_TYPE(MainMenuDessertSequencePayoff, Component);
REGISTER_TYPE(MainMenuStarToMeterPayoff, Component);

void MainMenuDessertSequencePayoff::Describe(Fields<MainMenuDessertSequencePayoff>& fields) {
    fields.Optional("ambientParticleSystem", &MainMenuDessertSequencePayoff::m_AmbientParticleSystem);
    fields.Optional("burstParticleSystem", &MainMenuDessertSequencePayoff::m_BurstParticleSystem);
    fields.Optional("confettis", &MainMenuDessertSequencePayoff::m_Confettis);
    fields.Optional("godRays", &MainMenuDessertSequencePayoff::m_GodRays);
}

// Null before Initialize has stored a dessert, and when the picture has no renderer. Stop can
// therefore run from WhenDestroyed on a payoff that was never initialized.
std::shared_ptr<Material> MainMenuDessertSequencePayoff::GetPictureMaterial() const {
    if (!m_DesserPayoff) return nullptr;
    const Ref<MeshRenderer> renderer = m_DesserPayoff->GetPictureSprite()->GetMeshRenderer();
    return renderer ? renderer->GetMaterial() : nullptr;
}

void MainMenuDessertSequencePayoff::Initialize(Ref<MainMenuDessert> dessertPayoff, Ref<Renderer> flashOverlay,
                                               bool hasPreviousPayoff, bool isDesertUnocked,
                                               Callback<> onEndInitialization) {
    m_DesserPayoff = dessertPayoff;
    m_OnEndInitialization = std::move(onEndInitialization);
    m_IsDessertUnlocked = isDesertUnocked;
    m_MainMenuView =
        FlowManager::IsInstanceNull() ? nullptr : FlowManager::Instance()->GetCurrentView().As<MainMenuView>();

    // With no payoff before it there is nothing to hide, so both halves run at once and
    // onEndInitialization is called before Initialize returns.
    if (!hasPreviousPayoff) {
        BeginSequenceInitialization();
        EndSequenceInitialization();
        return;
    }
    const std::shared_ptr<Material> overlay = flashOverlay ? flashOverlay->GetMaterial() : nullptr;
    // With an overlay, the steps are a wait to 0.5 seconds, a fade in to 1.0, the switch of
    // dessert, a wait to 1.5 and a fade out to 2.0, when EndSequenceInitialization runs. Without
    // one the fades drop out, and the same steps end at 1.0.
    m_PayoffSequence = Tween::Series(this).Wait(0.5f);
    if (overlay) m_PayoffSequence.Add(Tween::Fade(overlay, 1, 0.5f).Ease(eEase::IN_OUT_QUAD));
    m_PayoffSequence
        .Call({this,
               [this] {
                   // The strip jumps while the overlay covers the screen. It moves before
                   // BeginSequenceInitialization, which measures the picture where it then stands.
                   // A dessert at x = 300 asks for a snap to -300.
                   if (m_MainMenuView && m_MainMenuView->GetScroller() && m_DesserPayoff)
                       m_MainMenuView->GetScroller()->SnapTo(-m_DesserPayoff->GetObject().GetPosition().x);
                   BeginSequenceInitialization();
               }})
        .Wait(0.5f);
    if (overlay) m_PayoffSequence.Add(Tween::Fade(overlay, 0, 0.5f).Ease(eEase::IN_OUT_QUAD));
    m_PayoffSequence.Call({this, &MainMenuDessertSequencePayoff::EndSequenceInitialization});
}

void MainMenuDessertSequencePayoff::BeginSequenceInitialization() {
    // A dessert that stays locked keeps its picture as it is; its tag only goes back to following
    // level gains.
    if (!m_IsDessertUnlocked) {
        m_DesserPayoff->GetTag()->PayoffReveal();
        return;
    }
    // Has to come before AvailablePayoffReveal, which moves the picture to the hovering position
    // computed here.
    m_DesserPayoff->UpdatePayoffPositions();
    if (const std::shared_ptr<Material> material = GetPictureMaterial()) {
        if (const auto shader = Shader::Find(WHITE_REWARD_SHADER)) material->SetShader(shader);
        // PulseTint compares the alpha with exactly 0.5 to choose its direction, so this value and
        // the one there must change together.
        material->SetColor(TINT_PROPERTY, Color{1, 1, 1, 0.5f});
    }
    m_DesserPayoff->AvailablePayoffReveal();
    PulseTint();
}

void MainMenuDessertSequencePayoff::EndSequenceInitialization() {
    if (m_IsDessertUnlocked) {
        PulseTint();
        if (m_GodRays) {
            // The rays sit 0.1 away from the picture in depth, and Play keeps that distance when
            // it moves them. The ambient particles fly 0.1 to the other side.
            m_GodRays->GetObject().SetPosition(m_DesserPayoff->GetPictureSprite()->GetObject().GetPosition() +
                                               Vector3(0, 0, 0.1f));
            m_GodRays->GetObject().SetActive(true);
            m_GodRays->StartRotation();
        }
    }
    m_OnEndInitialization();
}

// Each call fades to the other of two alphas and then calls itself again: 0.5 goes to 0.75, and
// 0.75 back to 0.5, half a second each way, so a whole pulse lasts one second. It has no end of
// its own and runs until Stop.
void MainMenuDessertSequencePayoff::PulseTint() {
    const std::shared_ptr<Material> material = GetPictureMaterial();
    if (!material) return;
    const float alpha = material->GetColor(TINT_PROPERTY).a;
    Tween::Fade(material, alpha == 0.5f ? 0.75f : 0.5f, 0.5f, TINT_PROPERTY)
        .Then({this, &MainMenuDessertSequencePayoff::PulseTint});
}

// Ends the tweens on the picture's material only. The series in m_PayoffSequence goes on, which
// lets Play call this from one of its own steps.
void MainMenuDessertSequencePayoff::Stop() {
    if (const std::shared_ptr<Material> material = GetPictureMaterial()) Tween::StopAll(material);
}

// Lays out the whole show on one clock: the picture shrinks and swells until 0.2 seconds, rises
// from 0.3 to 2.3, drops by 2.4, and is handed to its tag at 2.9. The positions it flies between
// are measured only for an unlocked dessert, and m_IsDessertUnlocked isn't tested here. Nor does
// this class call StopHovering, so a rocking holder goes on rocking meanwhile.
void MainMenuDessertSequencePayoff::Play(Callback<> onComplete) {
    m_OnComplete = std::move(onComplete);
    DoughvaleUtilities::PlayGiftOpenedJingle();

    const Ref<SceneObject> sprite = &m_DesserPayoff->GetPictureSprite()->GetObject();
    const Ref<SceneObject> holder = &m_DesserPayoff->GetAssetAnchor()->GetObject();
    const std::shared_ptr<Material> material = GetPictureMaterial();
    // The picture's sizes are multiples of the holder's scale. After AvailablePayoffReveal that
    // scale is 1, so the picture goes to 0.75, then 1.1, and back to 1 at the landing.
    const float s = holder->GetLocalScale().x;
    const Vector3 top = m_DesserPayoff->GetPayoffTopPosition();
    const Vector3 original = m_DesserPayoff->GetPayoffOriginalPosition();
    // Used twice, at the start and at the landing. It reads the picture's position when it runs,
    // not when the series is built, so the second burst appears where the picture has come down.
    const auto burst = [this, sprite] {
        if (!m_BurstParticleSystem) return;
        const Vector3 at = sprite->GetPosition();
        m_BurstParticleSystem->GetObject().SetPosition({at.x, at.y, PARTICLES_DEPTH});
        m_BurstParticleSystem->Play();
    };

    m_PayoffSequence = Tween::Series(this);
    m_PayoffSequence.CallAt(0, {this, [this, burst] {
                                    burst();
                                    if (m_Confettis) m_Confettis->Begin();
                                    if (m_AmbientParticleSystem) {
                                        m_AmbientParticleSystem->GetObject().SetActive(true);
                                        m_AmbientParticleSystem->Play();
                                    }
                                }});
    m_PayoffSequence.AddAt(0, Tween::Scale(sprite, Vector3(0.75f * s), 0.1f));
    m_PayoffSequence.AddAt(0.1f, Tween::Scale(sprite, Vector3(1.1f * s), 0.1f).Ease(eEase::IN_OUT_QUAD));
    // The pulse has to end before the tint fades out in the next step, or both would write the
    // same property and the pulse would bring the glow back.
    m_PayoffSequence.CallAt(0.2f, {this, &MainMenuDessertSequencePayoff::Stop});
    if (material) m_PayoffSequence.AddAt(0.2f, Tween::Tint(material, Color{1, 1, 1, 0}, 0.1f, TINT_PROPERTY));
    m_PayoffSequence.AddAt(0.3f, Tween::Move(sprite, top, 2).Ease(eEase::IN_OUT_QUAD));
    if (m_GodRays)
        m_PayoffSequence.AddAt(
            0.3f, Tween::Move(&m_GodRays->GetObject(), top + Vector3(0, 0, 0.1f), 2).Ease(eEase::IN_OUT_QUAD));
    if (m_AmbientParticleSystem)
        m_PayoffSequence.AddAt(
            0.3f,
            Tween::Move(&m_AmbientParticleSystem->GetObject(), top + Vector3(0, 0, -0.1f), 2).Ease(eEase::IN_OUT_QUAD));
    m_PayoffSequence.CallAt(2.05f, {this, [this] {
                                        if (m_Confettis) m_Confettis->End();
                                    }});
    m_PayoffSequence.CallAt(2.3f, {this, [this] {
                                       if (m_AmbientParticleSystem) {
                                           m_AmbientParticleSystem->Stop();
                                           m_AmbientParticleSystem->GetObject().SetActive(false);
                                       }
                                       if (m_GodRays) m_GodRays->GetObject().SetActive(false);
                                   }});
    // The rise takes two seconds and the fall a tenth of one. The move ends at 2.4, exactly when
    // the burst, the sound, the holder's punch and the camera's return begin, so these times have
    // to shift together.
    m_PayoffSequence.AddAt(2.3f, Tween::Move(sprite, original, 0.1f));
    m_PayoffSequence.AddAt(2.3f, Tween::Scale(sprite, Vector3(s), 0.1f));
    m_PayoffSequence.CallAt(2.4f, {this, [burst] {
                                       burst();
                                       AudioManager::Instance()->PlaySFX(DESSERT_IN_PLACE_SFX);
                                   }});
    m_PayoffSequence.AddAt(2.4f, Tween::PunchScale(holder, {0.15f, -0.3f, 0}, 0.2f, 10, 1));
    if (const Ref<Camera> camera =
            CameraManager::IsInstanceNull() ? nullptr : CameraManager::Instance()->GetMainCamera())
        m_PayoffSequence.AddAt(2.4f, Tween::Value(
                                         camera, [camera] { return camera->GetOrthographicSize(); },
                                         DEFAULT_ORTHOGRAPHIC_SIZE, 0.25f,
                                         [camera](float size) { camera->SetOrthographicSize(size); }));
    // The shader is changed long after the tint reached zero alpha at 0.3, and once the holder's
    // punch has ended at 2.6.
    m_PayoffSequence.CallAt(2.65f, {this, [this] {
                                        if (m_AmbientParticleSystem) m_AmbientParticleSystem->Stop();
                                        m_DesserPayoff->PayoffCrashDessert();
                                    }});
    // The tag waits another 0.4 seconds before it shows the play icon, so the icon arrives at
    // about 3.3, just ahead of the voice line at 3.4.
    m_PayoffSequence.CallAt(2.9f, {this, [this] { m_DesserPayoff->GetTag()->DessertLevelAvailable(false); }});
    m_PayoffSequence.CallAt(
        3.4f,
        {this, [this] { DoughvaleAudioManager::PlayDessertLearnedVO(m_DesserPayoff->GetTag()->GetDessertId()); }});
    m_PayoffSequence.CallAt(DURATION, {this, &MainMenuDessertSequencePayoff::SequenceCompleted});
}

void MainMenuDessertSequencePayoff::SequenceCompleted() {
    const Ref<AudioManager> audio = AudioManager::Instance();
    audio->SetMusicAsLooping(true);
    audio->PlayMusic(MainMenuPayoffState::MENU_MUSIC);
    m_OnComplete();
}

void MainMenuDessertSequencePayoff::WhenDestroyed() {
    // The series stops first, so none of its later steps can run on this component. The pulse
    // lives on the material, outside the series, and needs its own Stop.
    m_PayoffSequence.Stop();
    Stop();
}

void MainMenuStarToMeterPayoff::Describe(Fields<MainMenuStarToMeterPayoff>& fields) {
    fields.Required("director", &MainMenuStarToMeterPayoff::m_Director);
}

void MainMenuStarToMeterPayoff::Play(int timesToRun, Callback<> onLoopComplete, Callback<> onComplete) {
    m_MaxTimesToPlay = timesToRun;
    m_OnLoopComplete = std::move(onLoopComplete);
    m_OnComplete = std::move(onComplete);
    StartTimeline();
}

// Resets only this component's clock. The director's time isn't touched, so EachFrame rewinds it
// before starting another run.
void MainMenuStarToMeterPayoff::StartTimeline() {
    m_CurrentTime = 0;
    m_IsStarted = true;
    m_Director->Play();
}

void MainMenuStarToMeterPayoff::EachFrame() {
    if (!m_IsStarted) return;
    m_CurrentTime += Time::Delta();
    // The end is judged by the summed frame times, not by asking the director. A frame landing
    // exactly on the duration waits for the next one, and time beyond it isn't carried into the
    // following run.
    if (m_CurrentTime <= static_cast<float>(m_Director->GetDuration())) return;
    ++m_TimesPlayed;
    // From a count of zero, timesToRun = 3 calls onLoopComplete after the first and second runs
    // and onComplete after the third. A value of 0 or 1 still plays the timeline once, because the
    // count is tested only after a run.
    if (m_TimesPlayed < m_MaxTimesToPlay) {
        m_OnLoopComplete();
        m_Director->SetTime(0);
        m_Director->Stop();
        m_Director->Evaluate();
        StartTimeline();
        return;
    }
    m_IsStarted = false;
    // The callback is moved out and the field cleared before the call. If it calls Play again, the
    // new callback and m_IsStarted are set afterwards and survive.
    const Callback<> onComplete = std::move(m_OnComplete);
    m_OnComplete = nullptr;
    onComplete();
}

}
