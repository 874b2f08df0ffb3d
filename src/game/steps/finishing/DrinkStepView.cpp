#include "game/steps/finishing/DrinkStepView.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/slush/SlushMixture.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/voice/VOData.h"
#include "game/steps/finishing/DoughvaleEatingStepPayoff.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "game/steps/finishing/EatingScreenParts.h"

namespace Kelto::Baking {

REGISTER_STEP(DrinkRecipeStep);
REGISTER_TYPE(DoughvaleDrinkSceneSetup, EatSceneSetup);
REGISTER_TYPE(DrinkStepView, EatStepView);
REGISTER_TYPE(DoughvaleDrinkStepView, DrinkStepView);
REGISTER_TYPE(BrainFreezeMeter, VerticalMeter);

using Doughvale::MainMenu::MainMenuPuppet;

namespace {

void SetMaterialAlpha(const Ref<Renderer>& renderer, float alpha) {
    if (!renderer || !renderer->GetMaterial()) return;
    const std::shared_ptr<Material>& material = renderer->GetMaterial();
    Color color = material->GetColor();
    color.a = alpha;
    material->SetColor(color);
}

bool HasAudio() { return !AudioManager::IsInstanceNull(); }

}

void DoughvaleDrinkSceneSetup::Describe(Fields<DoughvaleDrinkSceneSetup>& fields) {
    fields.Optional("useBrainFreeze", &DoughvaleDrinkSceneSetup::m_UseBrainFreeze);
}

// The drinking screen

void DrinkStepView::Describe(Fields<DrinkStepView>& fields) {
    fields.Optional("drinkSpeed", &DrinkStepView::m_DrinkSpeed);
    fields.Optional("loopSFXStart", &DrinkStepView::m_LoopSFXStart);
    fields.Optional("loopSFXLoop", &DrinkStepView::m_LoopSFXLoop);
    fields.Optional("loopSFXEnd", &DrinkStepView::m_LoopSFXEnd);
    fields.Optional("slurpSFX", &DrinkStepView::m_SlurpSFX);
    fields.Optional("drinkHint", &DrinkStepView::m_DrinkHint);
    fields.Optional("timeDrinking", &DrinkStepView::m_TimeDrinking);
}

Ref<DynamicMixture> DrinkStepView::GetMixture() const {
    const Ref<BowlContentController> contents = m_Glass ? m_Glass->GetBowlContentController() : nullptr;
    return contents ? contents->CurrentBowlContent().As<DynamicMixture>() : nullptr;
}

float DrinkStepView::GetDrinkRatio() const {
    const Ref<DynamicMixture> mixture = GetMixture();
    return mixture ? mixture->GetCurrentMixtureRatio() : 0;
}

void DrinkStepView::LoadStep() {
    EatStepView::LoadStep();
    if (!m_RecipeStep) return;
    const RecipeManager::ItemTable& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
    const auto glass = bowls.find(m_RecipeStep->RecipeStepBowl());
    m_Glass = glass == bowls.end() ? nullptr : glass->second.As<GlassBowl>();
    const Ref<DynamicMixture> mixture = GetMixture();
    if (!mixture) {
        Log::Error("The drinking step {} has no glass with a drink in it", m_RecipeStep->GetStepNickName());
        return;
    }
    m_StartRatio = mixture->GetCurrentMixtureRatio();
    m_IcingRenderers.clear();
    if (const Ref<SceneObject> icing = m_Glass->GetIcing())
        m_IcingRenderers = icing->GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE);
    m_TopRenderers.clear();
    if (const Ref<SlushMixture> slush = mixture.As<SlushMixture>(); slush && slush->GetSlushTopController()) {
        m_TopRenderers = slush->GetSlushTopController()->GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE);
        m_HeapScale = slush->GetSlushTopController()->GetObject().GetLocalScale();
    }
    // The cream stands on anchors of the rim; an icing without them goes down whole.
    m_Piled.clear();
    m_PhotoDepth.reset();
    if (const Ref<SceneObject> icing = m_Glass->GetIcing()) {
        for (const Ref<SceneObject>& part : icing->GetChildren())
            if (part->GetComponent<RecipeItemAnchor>())
                m_Piled.push_back({part, part->GetLocalScale(), part->GetPosition().z});
        if (m_Piled.empty()) m_Piled.push_back({icing, icing->GetLocalScale(), icing->GetPosition().z});
    }
    // The treats become one photo that sinks with the drink: one hung on the glass's side, below the top, must not
    // be taken under the surface, down the glass to the counter. One that rises above the top of the full drink lies
    // on it over the middle of the glass's mouth, as a cherry set on a slush's heap half sunk into it, and goes down
    // with it; a slice hung on the rim stands out over the glass's side.
    m_LowestTreatAboveGlass.reset();
    m_HangsOnRim = false;
    m_PhotoDrop = 0;
    // The drink knows its walls where the glass stood when it was last filled, not on the counter it has been carried
    // to since: measured there, its top would lie under a cherry hung on the glass, which would then ride the whole
    // drop down, under the glass's foot.
    mixture->SetMixtureRatio(mixture->GetCurrentMixtureRatio(), false);
    const float top = mixture->GetPositionAtRatio(1).y;
    // The top is the cream on the rim, or a slush's heap, which is as wide as the glass's mouth.
    std::optional<Bounds> rim;
    bool creamOnRim = false;
    for (const auto* covering : {&m_IcingRenderers, &m_TopRenderers}) {
        for (const Ref<Renderer>& renderer : *covering) {
            if (!renderer->IsEnabled() || (covering == &m_TopRenderers && !renderer->GetObject().IsActiveInHierarchy()))
                continue;
            if (rim)
                rim->Encapsulate(renderer->GetBounds());
            else
                rim = renderer->GetBounds();
        }
        if (rim) {
            creamOnRim = covering == &m_IcingRenderers;
            break;
        }
    }
    const auto liesOnTop = [&](const Bounds& treat) {
        if (!rim || treat.GetMax().y <= top) return false;
        const float quarter = rim->Size.x / 4;
        return treat.Center.x > rim->GetMin().x + quarter && treat.Center.x < rim->GetMax().x - quarter;
    };
    const int eatable = Layers::Find(EATABLE_LAYER);
    const float served = mixture->GetPositionAtRatio(m_StartRatio).y;
    const SceneObject& glassObject = m_Glass->GetObject();
    const float glassScale = std::max(std::abs(glassObject.GetWorldScale().x), 1e-6f);
    const auto reachOf = [&](const Bounds& treat) {
        const float middle = glassObject.GetPosition().x;
        return std::max(std::abs(treat.GetMin().x - middle), std::abs(treat.GetMax().x - middle)) / glassScale;
    };
    m_PhotoReach = m_TopReach = 0;
    std::optional<float> highest, lowestOnTop, highestOnSide;
    if (m_EatableParent)
        for (const Ref<Renderer>& treat : m_EatableParent->GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
            if (treat->GetObject().GetLayer() == eatable) {
                const float foot = treat->GetBounds().GetMin().y;
                highest = std::max(highest.value_or(foot), foot);
                // Its middle at the rim or a little under it, the rim crossing its upper half, it hangs on the
                // cream of the rim, over the middle too: a side treat, which the drink leaves where it hangs. A slush
                // has no cream on its rim: there the treat lies in its heap, which takes it down as it goes.
                const Bounds& drawn = treat->GetBounds();
                const bool atRim = drawn.Center.y <= top && drawn.Center.y >= top - drawn.Size.y * RIM_HANG_SHARE;
                const bool onRim = atRim && creamOnRim;
                m_HangsOnRim = m_HangsOnRim || onRim;
                if (!onRim && (atRim || liesOnTop(drawn))) {
                    lowestOnTop = std::min(lowestOnTop.value_or(foot), foot);
                    m_TopReach = std::max(m_TopReach, reachOf(treat->GetBounds()));
                    continue;
                }
                m_PhotoReach = std::max(m_PhotoReach, reachOf(treat->GetBounds()));
                const float head = treat->GetBounds().GetMax().y;
                highestOnSide = std::max(highestOnSide.value_or(head), head);
                const float above = foot - m_Glass->GetObject().GetPosition().y;
                m_LowestTreatAboveGlass = std::min(m_LowestTreatAboveGlass.value_or(above), above);
            }
    m_HighestTreatUnderTop = highest ? std::max(served - *highest, 0.0f) : 0;
    // The top ones sink with the drink and the side ones stay, where they lie apart; otherwise all go as one.
    m_PhotoCut.reset();
    if (lowestOnTop && highestOnSide && *highestOnSide <= *lowestOnTop) {
        m_PhotoCut = ((*highestOnSide + *lowestOnTop) / 2 - glassObject.GetPosition().y) /
                     std::max(glassObject.GetWorldScale().y, 1e-6f);
    } else {
        // One photo carries them all.
        m_PhotoReach = std::max(m_PhotoReach, m_TopReach);
    }
}

std::optional<float> DrinkStepView::FindPhotoCut() const {
    if (!m_PhotoCut || !m_Glass) return std::nullopt;
    const SceneObject& glass = m_Glass->GetObject();
    return glass.GetPosition().y + *m_PhotoCut * glass.GetWorldScale().y;
}

void DrinkStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    EatStepView::OnStepViewLoaded(parameters);
    // Nothing is drunk before the first touch.
    m_ElapsedTimeDrinking = m_TimeDrinking;
}

void DrinkStepView::StartOpeningSequence() {
    ResumePrompt();
    EatStepView::StartOpeningSequence();
}

void DrinkStepView::RegisterRecipeItemWithSceneSetup() {
    const Ref<EatSceneSetup> setup = CustomSceneSetup();
    if (!setup || !setup->GetDessertAnchor() || !m_RecipeItem) return;
    RegisterRecipeItem(m_RecipeItem, setup->GetDessertAnchor()->GetPosition(),
                       setup->GetDessertAnchor()->GetLocalScale(), true, true);
}

void DrinkStepView::OnStepStarted() {
    EatStepView::OnStepStarted();
    for (const Ref<SceneObject>& object : SceneObject::FindAllWithTag(DRINK_OBJECT_TAG)) {
        const Ref<BakingTouchableObject> drinkable = object->GetComponent<BakingTouchableObject>();
        if (!drinkable || std::ranges::find(m_Drinkables, drinkable) != m_Drinkables.end()) continue;
        m_Drinkables.push_back(drinkable);
        drinkable->SetIsActive(true);
        drinkable->RegisterObserver(this);
    }
    StartDrinkHint();
}

void DrinkStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    EatStepView::OnNotify(subject, args);
    if (m_ResetButton && m_ResetButton->IsFired(subject, args)) {
        ResetDrink();
        return;
    }
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    // A bite puts the tap hand away for good, also while it waits for the drinking hand.
    if (m_Canvas && subject == Ref<ISubject>(m_Canvas.Get()) && state && *state == TouchableComponentState::TouchBegan)
        m_EatHintWaits = false;
    const Ref<BakingTouchableObject> touched = subject.As<BakingTouchableObject>();
    if (!touched || !state || std::ranges::find(m_Drinkables, touched) == m_Drinkables.end()) return;
    ShowNextButton();
    if (*state == TouchableComponentState::TouchEnded)
        OnDrinkingElementReleased();
    else if (*state == TouchableComponentState::TouchBegan)
        OnDrinkingElementTouched();
}

void DrinkStepView::EachFrame() {
    EatStepView::EachFrame();
    if (PauseManager::Instance()->IsPaused()) return;
    // One hand at a time: the tap hand over the treats waits while the drinking hand shows the straw.
    if (m_EatHint && m_DrinkHint) {
        if (m_DrinkHint->IsAnimating()) {
            if (m_EatHint->IsActiveSelf()) {
                m_EatHint->SetActive(false);
                m_EatHintWaits = true;
            }
        } else if (std::exchange(m_EatHintWaits, false) && !m_DrinkIsFinished) {
            EatingScreenParts::ShowTapHint(m_EatHint);
        }
    }
    if (m_IsDrinking) {
        Drink();
    } else if (m_ElapsedTimeDrinking < m_TimeDrinking) {
        // The last sip after the finger has left.
        m_ElapsedTimeDrinking = std::min(m_ElapsedTimeDrinking + Time::Delta(), m_TimeDrinking);
        Drink();
    }
}

void DrinkStepView::Drink() {
    if (m_DrinkIsFinished) return;
    const Ref<DynamicMixture> mixture = GetMixture();
    if (!mixture) return;
    const float ratio = mixture->GetCurrentMixtureRatio() - m_DrinkSpeed * Time::Delta();
    mixture->SetMixtureRatio(ratio);
    SinkTop(mixture->GetCurrentMixtureRatio());
    if (ratio <= RATIO_FOR_ICING_TO_DISSAPEAR) {
        // The rim and the cream, the fruit and heap on top, the fruit now the photo on the bite canvas, fade with the
        // last quarter and are gone with the last of the drink, rather than lie in the empty glass as a smear.
        const float top = std::clamp((ratio - RATIO_TO_CONSIDER_FINISHED) /
                                         (RATIO_FOR_ICING_TO_DISSAPEAR - RATIO_TO_CONSIDER_FINISHED),
                                     0.0f, 1.0f);
        if (m_Glass->GetIcing())
            for (const Ref<Renderer>& renderer : m_IcingRenderers)
                SetMaterialAlpha(renderer, top);
        for (const Ref<Renderer>& renderer : m_TopRenderers)
            SetMaterialAlpha(renderer, top);
    }
    if (mixture->GetCurrentMixtureRatio() <= RATIO_TO_CONSIDER_FINISHED) OnDrinkingFinished();
}

void DrinkStepView::SinkTop(float ratio) {
    const Ref<DynamicMixture> mixture = GetMixture();
    if (!mixture) return;
    const float drop =
        mixture->GetPositionAtRatio(m_StartRatio).y - mixture->GetPositionAtRatio(std::max(ratio, 0.0f)).y;
    const float by = drop - std::exchange(m_TopDrop, drop);
    const std::optional<float> inside = FindDrinkDepth();
    const auto lower = [by](SceneObject& object) {
        Vector3 position = object.GetPosition();
        position.y -= by;
        object.SetPosition(position);
    };
    // A glass narrows towards its foot: the cream and the heap, as wide as its rim or a little wider, narrow as they
    // go down until they fit between its walls, rather than poke through them.
    const auto narrow = [&](SceneObject& object, Vector3 served) {
        const Vector3 scale = object.GetLocalScale();
        float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
        for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>())
            if (renderer->IsEnabled() && renderer->GetObject().IsActiveInHierarchy()) {
                left = std::min(left, renderer->GetBounds().GetMin().x);
                right = std::max(right, renderer->GetBounds().GetMax().x);
            }
        if (left >= right || scale.x == 0 || served.x == 0) return;
        const float servedWidth = (right - left) * served.x / scale.x;
        const float inside =
            2 * std::abs(mixture->GetPositionAtRatio(std::max(ratio, 0.0f)).x - object.GetPosition().x);
        const float settled = std::clamp(drop / SINK_TO_FIT, 0.0f, 1.0f);
        const float squeeze = std::clamp(Math::Lerp(1.0f, inside / servedWidth, settled), 0.3f, 1.0f);
        object.SetLocalScale({served.x * squeeze, served.y, served.z});
    };
    // The treats' photo narrows about the glass's middle once it is down in the glass, so that the treats at the
    // edges of the top stay between the walls with the cream under them rather than ride down half outside them.
    const auto squeezePhoto = [&](SceneObject& photo, Squeeze& squeeze, float reach, float sunk) {
        if (!m_Glass) return;
        const SceneObject& glass = m_Glass->GetObject();
        const float middle = glass.GetPosition().x;
        const float half = std::abs(mixture->GetPositionAtRatio(std::max(ratio, 0.0f)).x - middle);
        const float reaches = reach * std::abs(glass.GetWorldScale().x);
        const float settled = std::clamp(sunk / SINK_TO_FIT, 0.0f, 1.0f);
        const float to = reaches > 0 ? std::clamp(Math::Lerp(1.0f, half / reaches, settled), 0.3f, 1.0f) : 1.0f;
        Vector3 scale = photo.GetLocalScale();
        if (squeeze.Now == 1) squeeze.Served = scale.x;
        if (to == squeeze.Now) return;
        Vector3 position = photo.GetPosition();
        position.x = middle + (position.x - middle) * to / squeeze.Now;
        photo.SetPosition(position);
        scale.x = squeeze.Served * to;
        photo.SetLocalScale(scale);
        squeeze.Now = to;
    };
    if (m_Canvas) {
        float photoDrop = drop;
        if (m_LowestTreatAboveGlass && m_Glass) {
            const float surface = mixture->GetPositionAtRatio(std::max(ratio, 0.0f)).y;
            const float lowest = m_Glass->GetObject().GetPosition().y + *m_LowestTreatAboveGlass;
            photoDrop = m_HangsOnRim ? 0 : std::clamp(lowest - surface, 0.0f, drop);
        }
        const float photoBy = photoDrop - std::exchange(m_PhotoDrop, photoDrop);
        Vector3 position = m_Canvas->GetObject().GetPosition();
        if (!m_PhotoDepth) m_PhotoDepth = position.z;
        position.y -= photoBy;
        position.z = photoDrop > 0 && inside ? *inside - 2 : *m_PhotoDepth;
        m_Canvas->GetObject().SetPosition(position);
        squeezePhoto(m_Canvas->GetObject(), m_PhotoSqueeze, m_PhotoReach, photoDrop);
        const float last = std::clamp((ratio - RATIO_TO_CONSIDER_FINISHED) /
                                          (RATIO_FOR_ICING_TO_DISSAPEAR - RATIO_TO_CONSIDER_FINISHED),
                                      0.0f, 1.0f);
        if (const std::optional<float> cut = FindPhotoCut()) {
            // The side treats stay where they hang until the drink goes below them, then go down with it; the top
            // ones, drawn by the photo's copy above the cut, go down with the drink from the first sip.
            SplitPhoto();
            if (m_Canvas->Renderer && m_Canvas->Renderer->GetMaterial())
                m_Canvas->Renderer->GetMaterial()->SetFloat("_PositionTop", *cut - photoDrop);
            // What hangs on the glass stays on it to the end, and can still be bitten; only the top goes with the
            // last of the drink.
            SetMaterialAlpha(m_Canvas->Renderer, 1);
            if (m_TopPhoto) {
                lower(m_TopPhoto->GetObject());
                Vector3 top = m_TopPhoto->GetObject().GetPosition();
                top.z = drop > 0 && inside ? *inside - 2 : *m_PhotoDepth;
                m_TopPhoto->GetObject().SetPosition(top);
                squeezePhoto(m_TopPhoto->GetObject(), m_TopSqueeze, m_TopReach, drop);
                m_TopPhoto->SetEnabled(m_Canvas->Renderer && m_Canvas->Renderer->IsEnabled());
                if (m_TopPhoto->GetMaterial()) m_TopPhoto->GetMaterial()->SetFloat("_PositionBottom", *cut - drop);
                SetMaterialAlpha(m_TopPhoto, last);
            }
        } else {
            // Held up while the top sinks away, what lies on the top fades rather than float over it, once the top
            // has sunk under the highest of them; and all of it goes with the last of the drink. What only hangs on
            // the rim stays on the glass in sight until that last of it.
            const float held =
                1 - std::clamp((drop - photoDrop - m_HighestTreatUnderTop) / HELD_PHOTO_FADE, 0.0f, 1.0f);
            SetMaterialAlpha(m_Canvas->Renderer, m_HangsOnRim && m_TopReach == 0 ? last : std::min(held, last));
        }
    }
    for (const PiledPart& part : m_Piled) {
        if (!part.Object) continue;
        lower(*part.Object);
        narrow(*part.Object, part.Scale);
        Vector3 position = part.Object->GetPosition();
        position.z = drop > 0 && inside ? *inside - 1 : part.Depth;
        part.Object->SetPosition(position);
    }
    if (const Ref<SlushMixture> slush = mixture.As<SlushMixture>(); slush && slush->GetSlushTopController()) {
        lower(slush->GetSlushTopController()->GetObject());
        narrow(slush->GetSlushTopController()->GetObject(), m_HeapScale);
    }
}

std::optional<float> DrinkStepView::FindDrinkDepth() const {
    const Ref<DynamicMixture> mixture = GetMixture();
    const Ref<Renderer> drink = mixture ? mixture->GetLiquidAssetRenderer() : nullptr;
    if (!drink) return std::nullopt;
    return drink->GetObject().GetPosition().z;
}

void DrinkStepView::OnDrinkingElementTouched() {
    if (m_DrinkIsFinished) return;
    m_IsDrinking = true;
    if (m_LoopSFXLoop && HasAudio() && !AudioManager::Instance()->IsLoopingSFXPlaying(DRINKING_LOOP_TAG))
        AudioManager::Instance()->PlayLoopingSFX(DRINKING_LOOP_TAG, m_LoopSFXStart, m_LoopSFXLoop, m_LoopSFXEnd, 1,
                                                 false);
    StopDrinkHint();
    PausePrompt();
}

void DrinkStepView::OnDrinkingElementReleased() {
    ResetTimer();
    m_IsDrinking = false;
    StopDrinkingLoop();
    // A finished drink has nothing left to show a hand for.
    if (m_DrinkIsFinished) return;
    StartDrinkHint();
    ResumePrompt();
}

void DrinkStepView::OnDrinkingFinished() {
    PausePrompt();
    m_DrinkIsFinished = true;
    // The last sip takes the last drop: the glass that the step calls drunk shows none of the drink at its foot.
    if (const Ref<DynamicMixture> mixture = GetMixture()) mixture->SetMixtureRatio(0);
    StopDrinkingLoop();
    StopDrinkHint();
    m_EatHintWaits = false;
    if (m_EatHint) m_EatHint->SetActive(false);
    if (m_SlurpSFX && !m_SlurpSFXPlayed && HasAudio()) {
        AudioManager::Instance()->PlaySFX(m_SlurpSFX);
        m_SlurpSFXPlayed = true;
    }
    m_ResetTimer = WAIT_TIME_BEFORE_SHOWING_RESET_BUTTON;
}

void DrinkStepView::SplitPhoto() {
    const std::optional<float> cut = FindPhotoCut();
    if (m_TopPhoto || !cut || !m_Canvas) return;
    const Ref<MeshRenderer> photo = m_Canvas->Renderer.As<MeshRenderer>();
    if (!photo || !photo->GetMaterial()) return;
    SceneObject& canvas = photo->GetObject();
    const Ref<SceneObject> copy = SceneObject::Create("TopTreats", canvas.GetParent());
    copy->SetLayer(canvas.GetLayer());
    copy->SetLocalPosition(canvas.GetLocalPosition());
    copy->SetLocalRotation(canvas.GetLocalRotation());
    copy->SetLocalScale(canvas.GetLocalScale());
    const Ref<MeshRenderer> drawn = copy->AddComponent<MeshRenderer>();
    drawn->SetMesh(photo->GetMesh());
    drawn->SetSortingOrder(photo->GetSortingOrder());
    drawn->SetMaterial(std::make_shared<Material>(*photo->GetMaterial()));
    drawn->GetMaterial()->SetFloat("_PositionBottom", *cut);
    photo->GetMaterial()->SetFloat("_PositionTop", *cut);
    m_TopPhoto = drawn;
}

void DrinkStepView::ResetDrink() {
    m_DrinkIsFinished = false;
    HideResetButton();
    if (const Ref<DynamicMixture> mixture = GetMixture()) mixture->Reset(m_StartRatio);
    SinkTop(m_StartRatio);
    for (const Ref<Renderer>& renderer : m_IcingRenderers)
        SetMaterialAlpha(renderer, 1);
    if (m_Canvas) SetMaterialAlpha(m_Canvas->Renderer, 1);
    SetMaterialAlpha(m_TopPhoto, 1);
    for (const Ref<Renderer>& renderer : m_TopRenderers)
        SetMaterialAlpha(renderer, 1);
    StartDrinkHint();
    m_IsDrinking = false;
    m_ElapsedTimeDrinking = m_TimeDrinking;
    ResumePrompt();
}

void DrinkStepView::StopDrinkingLoop() {
    if (m_LoopSFXLoop && HasAudio() && AudioManager::Instance()->IsLoopingSFXPlaying(DRINKING_LOOP_TAG))
        AudioManager::Instance()->StopLoopingSFX(DRINKING_LOOP_TAG, false);
}

void DrinkStepView::StartDrinkHint() {
    if (!m_DrinkHint) return;
    // The hand holds the straw where it is seen, at its mouth above the drink, whatever glass holds it.
    const Ref<BakingTouchableObject> straw = m_Drinkables.empty() ? nullptr : m_Drinkables.front();
    if (const Ref<SceneObject> mouth = straw ? straw->GetObject().FindChild("Mouth") : nullptr) {
        SceneObject& hand = m_DrinkHint->GetObject();
        hand.SetPosition(Vector3(Vector2(mouth->GetPosition()), hand.GetPosition().z));
    }
    // Drinking is a hold: the hand's finger stays down as long as a child's should.
    if (const Ref<DoughvaleHoldHint> hold = m_DrinkHint.As<DoughvaleHoldHint>())
        hold->SetHoldSource({this, &DrinkStepView::GetHintHold});
    m_DrinkHint->StartAnimation();
}

float DrinkStepView::GetHintHold() const {
    // As long as what is left takes to drink, and a little longer, so that a child who holds as the hand held drinks
    // it all.
    const float left = std::max(GetDrinkRatio() - RATIO_TO_CONSIDER_FINISHED, 0.0f);
    return std::max(left / std::max(m_DrinkSpeed, 0.01f) + DRINK_HINT_EXTRA_HOLD, DRINK_HINT_SHORTEST_HOLD);
}

void DrinkStepView::StopDrinkHint() {
    if (m_DrinkHint && (m_DrinkHint->IsArmed() || m_DrinkHint->IsAnimating())) m_DrinkHint->StopAnimation();
}

void DrinkStepView::OnEatingCompleted() {
    // The reset button comes with the end of the drink, not of the bites.
    if (m_Canvas) m_Canvas->Disable();
}

void DrinkStepView::ShowResetButton() {
    EatStepView::ShowResetButton();
    if (m_Canvas) m_Canvas->Disable();
}

void DrinkStepView::OnStepChanged() {
    EatStepView::OnStepChanged();
    // The cream and the heap belong to the glass, which other screens show where it was served.
    SinkTop(m_StartRatio);
    for (const Ref<BakingTouchableObject>& drinkable : m_Drinkables)
        if (drinkable) drinkable->SetIsActive(false);
}

void DrinkStepView::OnNextStep() {
    if (m_Glass) UnregisterRecipeItem(m_Glass);
    EatStepView::OnNextStep();
}

void DrinkStepView::WhenDestroyed() {
    StopDrinkingLoop();
    for (const Ref<BakingTouchableObject>& drinkable : m_Drinkables)
        if (drinkable) drinkable->UnregisterObserver(this);
    m_Drinkables.clear();
    EatStepView::WhenDestroyed();
    m_Glass = nullptr;
    m_IcingRenderers.clear();
}

// The game's screen

void DoughvaleDrinkStepView::Describe(Fields<DoughvaleDrinkStepView>& fields) {
    fields.Optional("freezeSprite", &DoughvaleDrinkStepView::m_FreezeSprite);
    fields.Optional("freezeStartTimeThreshold", &DoughvaleDrinkStepView::m_FreezeStartTimeThreshold);
    fields.Optional("touchTimeThreshold", &DoughvaleDrinkStepView::m_TouchTimeThreshold);
    fields.Optional("freezeSpeed", &DoughvaleDrinkStepView::m_FreezeSpeed);
    fields.Optional("resumeDrinkingFreezeRatio", &DoughvaleDrinkStepView::m_ResumeDrinkingFreezeRatio);
    fields.Optional("freezeValue", &DoughvaleDrinkStepView::m_FreezeValue);
    fields.Optional("freezeRatioDrinkModifier", &DoughvaleDrinkStepView::m_FreezeRatioDrinkModifier);
    fields.Optional("freezeMeter", &DoughvaleDrinkStepView::m_FreezeMeter);
    fields.Optional("freezeSFXLoop", &DoughvaleDrinkStepView::m_FreezeSFXLoop);
    fields.Optional("brainFreezeSFX", &DoughvaleDrinkStepView::m_BrainFreezeSFX);
    fields.Optional("puppetAnchor", &DoughvaleDrinkStepView::m_PuppetAnchor);
    fields.Optional("doughvaleEatingStepPayoff", &DoughvaleDrinkStepView::m_DoughvaleEatingStepPayoff);
}

void DoughvaleDrinkStepView::WhenStarted() {
    DrinkStepView::WhenStarted();
    // Here drinking stops the moment the finger leaves.
    m_TimeDrinking = 0;
    m_ElapsedTimeDrinking = 0;
    m_OriginalDrinkSpeed = m_DrinkSpeed;
}

bool DoughvaleDrinkStepView::IsBrainFreezeOn() const {
    const Ref<DoughvaleDrinkSceneSetup> setup = CustomSceneSetup();
    return setup && setup->UseBrainFreeze();
}

float DoughvaleDrinkStepView::GetTimeSinceLastTouch() const { return Time::Now() - m_LastTouch; }

void DoughvaleDrinkStepView::OnViewLoaded(const FlowParameters& parameters) {
    DrinkStepView::OnViewLoaded(parameters);
    m_Puppet = EatingScreenParts::LoadCustomerPuppet(m_OrdersService, m_PuppetAnchor, IDLE_STILL_ANIMATION,
                                                     FENNOLET_NAME, FENNOLET_OFFSET);
    EatingScreenParts::HidePausePanelHome();
    const bool freeze = IsBrainFreezeOn();
    if (m_FreezeMeter) m_FreezeMeter->GetObject().SetActive(freeze);
    if (m_FreezeSprite) m_FreezeSprite->GetObject().SetActive(freeze);
}

void DoughvaleDrinkStepView::LoadStep() {
    DrinkStepView::LoadStep();
    // A slush glass stops rising with the machine once it is being drunk.
    if (const Ref<SlushMixture> slush = GetMixture().As<SlushMixture>()) slush->SetIsFilling(false);
}

void DoughvaleDrinkStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    DrinkStepView::OnStepViewLoaded(parameters);
    if (BakingVOController::IsInstanceNull()) return;
    BakingVOController::Instance()->PlayVO(VOData::DVQS_PROMPT_DRINKING1,
                                           {this, &DoughvaleDrinkStepView::PlaySecondDrinkPrompt});
}

void DoughvaleDrinkStepView::PlaySecondDrinkPrompt() {
    if (!BakingVOController::IsInstanceNull()) BakingVOController::Instance()->PlayVO(VOData::DVQS_PROMPT_DRINKING2);
}

void DoughvaleDrinkStepView::OnStepStarted() {
    if (m_DoughvaleEatingStepPayoff)
        m_DoughvaleEatingStepPayoff->StartPayoff({this, &DoughvaleDrinkStepView::OnPayoffComplete});
    DrinkStepView::OnStepStarted();
    PausePrompt();
    if (m_FreezeSFXLoop && HasAudio() && !AudioManager::Instance()->IsLoopingSFXPlaying(BRAIN_FREEZE_LOOP_TAG))
        AudioManager::Instance()->PlayLoopingSFX(BRAIN_FREEZE_LOOP_TAG, m_FreezeSFXLoop, 0, true);
    if (!m_DoughvaleEatingStepPayoff) StartHint(nullptr);
}

void DoughvaleDrinkStepView::StartHint(Ref<SceneObject> /*specialOrderItemObj*/) {
    ResumePrompt();
    BringEatHintToFront();
    EatingScreenParts::ShowTapHint(m_EatHint);
    m_OverrideFade = true;
    m_FadeDecoOutTimer = FADE_OUT_TIME;
}

void DoughvaleDrinkStepView::SetNonEatableAlpha(float alpha) {
    if (m_OverrideFade) DrinkStepView::SetNonEatableAlpha(alpha);
}

Routine DoughvaleDrinkStepView::Initialize() {
    co_await EndOfFrame();
    TakeEatablePhoto();
    View::StartOpeningSequence();
    co_await TakePartPhotosOverFrames();
}

void DoughvaleDrinkStepView::OnDecoFadeOutCompleted() {
    EatStepView::ResetCanvas(true);
    ShowEatableParent(false);
}

void DoughvaleDrinkStepView::EachFrame() {
    DrinkStepView::EachFrame();
    if (PauseManager::Instance()->IsPaused()) return;
    if (m_FadeDecoOutTimer > 0) {
        m_FadeDecoOutTimer -= Time::Delta();
        SetNonEatableAlpha(FadeAlpha(m_FadeDecoOutTimer));
        if (m_FadeDecoOutTimer <= 0) {
            m_FadeDecoOutTimer = 0;
            OnDecoFadeOutCompleted();
        }
    }
    if (!m_DrinkIsFinished && IsBrainFreezeOn()) UpdateBrainFreeze();
}

void DoughvaleDrinkStepView::UpdateBrainFreeze() {
    const float delta = Time::Delta();
    if (m_IsDrinking) {
        if (m_DrinkTimer >= m_FreezeStartTimeThreshold)
            m_FreezeRatio = Math::Clamp01(m_FreezeRatio + delta * m_FreezeSpeed);
        if (m_FreezeRatio >= m_FreezeValue && !m_IsFrozen) {
            m_IsFrozen = true;
            if (!BakingVOController::IsInstanceNull())
                BakingVOController::Instance()->PlayVO(VOData::DVQS_PROMPT_BRAIN_FREEZE);
            StopDrinkingLoop();
            if (m_BrainFreezeSFX && HasAudio()) AudioManager::Instance()->PlaySFX(m_BrainFreezeSFX);
        }
        m_DrinkTimer += delta;
    } else {
        // The frost melts at the rate it came, and may sink below nothing.
        m_FreezeRatio -= delta * m_FreezeSpeed;
        if (m_FreezeRatio <= m_ResumeDrinkingFreezeRatio) m_IsFrozen = false;
        m_DrinkTimer -= delta;
    }
    m_DrinkTimer = Math::Clamp01(m_DrinkTimer);
    if (m_FreezeRatio > 0) UpdateFreeze(m_FreezeRatio);
}

float DoughvaleDrinkStepView::GetHintHold() const {
    if (!IsBrainFreezeOn()) return DrinkStepView::GetHintHold();
    // On the frosty counter a long sip freezes: the hand drinks as the screen does, the frost coming after the first
    // moments and slowing the drink, and lets go a little before it would freeze, or once all is drunk.
    constexpr float STEP = 1.0f / 60;
    constexpr float LONGEST = 10;
    float ratio = GetDrinkRatio();
    float frost = m_FreezeRatio;
    float drinking = 0;
    float held = 0;
    while (ratio > RATIO_TO_CONSIDER_FINISHED && held < LONGEST) {
        if (drinking >= m_FreezeStartTimeThreshold) frost += STEP * m_FreezeSpeed;
        if (frost >= m_FreezeValue - HINT_FROST_MARGIN) break;
        ratio -= m_OriginalDrinkSpeed * (1 - std::max(frost, 0.0f) * m_FreezeRatioDrinkModifier) * STEP;
        drinking += STEP;
        held += STEP;
    }
    return std::max(held, DRINK_HINT_SHORTEST_HOLD);
}

void DoughvaleDrinkStepView::UpdateFreeze(float ratio) {
    if (!IsBrainFreezeOn() || !m_FreezeSprite) return;
    m_DrinkSpeed = m_OriginalDrinkSpeed * (1 - ratio * m_FreezeRatioDrinkModifier);
    SetMaterialAlpha(m_FreezeSprite, ratio);
    if (m_FreezeMeter) m_FreezeMeter->UpdateRatio(1 - ratio);
    if (m_FreezeSFXLoop && HasAudio()) AudioManager::Instance()->SetLoopingSFXVolume(BRAIN_FREEZE_LOOP_TAG, ratio);
}

void DoughvaleDrinkStepView::OnDrinkingElementTouched() {
    if (m_IsFrozen) return;
    const float now = Time::Now();
    if (now - m_LastTouch > m_TouchTimeThreshold) DrinkStepView::OnDrinkingElementTouched();
    m_LastTouch = now;
}

void DoughvaleDrinkStepView::Drink() {
    if (!m_IsFrozen) DrinkStepView::Drink();
}

void DoughvaleDrinkStepView::OnDrinkingFinished() {
    if (m_FreezeSFXLoop && HasAudio()) AudioManager::Instance()->SetLoopingSFXVolume(BRAIN_FREEZE_LOOP_TAG, 0);
    if (m_Puppet) m_ReactionRoutine = StartStoppableRoutine(this, PlayPuppetReaction());
    DrinkStepView::OnDrinkingFinished();
}

Routine DoughvaleDrinkStepView::PlayPuppetReaction() {
    // The customer cheers for as long as the reaction loop lasts, between its way in and its way out.
    const Ref<MainMenuPuppet> puppet = m_Puppet ? m_Puppet->GetComponent<MainMenuPuppet>() : nullptr;
    if (puppet)
        puppet->PlayLoopedAnimation(IDLE_LOOP_ANIMATION, IDLE_LOOP_TIME, IDLE_START_ANIMATION, IDLE_END_ANIMATION);
    co_return;
}

void DoughvaleDrinkStepView::ResetDrink() {
    DrinkStepView::ResetDrink();
    m_IsFrozen = false;
    m_DrinkTimer = 0;
    m_FreezeRatio = 0;
    UpdateFreeze(0);
}

void DoughvaleDrinkStepView::OnPreviousStep() {
    DrinkStepView::OnPreviousStep();
    m_OverrideFade = true;
    SetNonEatableAlpha(1);
}

void DoughvaleDrinkStepView::OnOutro() {
    DrinkStepView::OnOutro();
    EatingScreenParts::DisablePausePanelHome();
}

void DoughvaleDrinkStepView::OnNextStep() {
    if (m_RecipeStep && !m_RecipeStep->GetOutroVOs().empty()) {
        DrinkStepView::OnNextStep();
        return;
    }
    HideNextButton();
    EatingScreenParts::CoverScreen({this, &DoughvaleDrinkStepView::OnCoveredForNextStep});
}

void DoughvaleDrinkStepView::OnCoveredForNextStep() {
    m_HasCoveredScreen = true;
    DrinkStepView::OnNextStep();
}

void DoughvaleDrinkStepView::OnOutroVOsEnded() {
    if (EatingScreenParts::CanCoverAfterOutro(m_PlayingOutroVOs))
        EatingScreenParts::CoverScreen({this, &DoughvaleDrinkStepView::OnCoveredForOutro});
}

void DoughvaleDrinkStepView::OnCoveredForOutro() {
    m_HasCoveredScreen = true;
    DrinkStepView::OnOutroVOsEnded();
}

void DoughvaleDrinkStepView::OnViewClosed() {
    DrinkStepView::OnViewClosed();
    EatingScreenParts::UncoverOnLeaving(m_HasCoveredScreen);
}

void DoughvaleDrinkStepView::WhenDestroyed() {
    m_ReactionRoutine.Stop();
    if (m_FreezeSFXLoop && HasAudio() && AudioManager::Instance()->IsLoopingSFXPlaying(BRAIN_FREEZE_LOOP_TAG))
        AudioManager::Instance()->RemoveLoopingSFX(BRAIN_FREEZE_LOOP_TAG);
    DrinkStepView::WhenDestroyed();
}

// The freeze meter

void BrainFreezeMeter::Describe(Fields<BrainFreezeMeter>& fields) {
    fields.Optional("bottomRenderer", &BrainFreezeMeter::m_BottomRenderer);
    fields.Optional("startColor", &BrainFreezeMeter::m_StartColor);
    fields.Optional("endColor", &BrainFreezeMeter::m_EndColor);
}

void BrainFreezeMeter::WhenStarted() {
    const Ref<MeshRenderer> renderer = m_MeterSprite ? m_MeterSprite->GetMeshRenderer() : nullptr;
    const std::shared_ptr<Material> material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material || !m_Top || !m_Bottom) return;
    if (material->HasProperty("_PositionMin")) material->SetFloat("_PositionMin", m_Bottom->GetPosition().y);
    if (material->HasProperty("_PositionMax")) material->SetFloat("_PositionMax", m_Top->GetPosition().y);
}

void BrainFreezeMeter::UpdateRatio(float ratio) {
    const Ref<MeshRenderer> renderer = m_MeterSprite ? m_MeterSprite->GetMeshRenderer() : nullptr;
    const std::shared_ptr<Material> material = renderer ? renderer->GetMaterial() : nullptr;
    if (material && m_Top && m_Bottom && material->HasProperty("_PositionMax")) {
        const float bottom = m_Bottom->GetPosition().y;
        material->SetFloat("_PositionMax", bottom + (m_Top->GetPosition().y - bottom) * ratio);
    }
    const Color color = Color::Lerp(m_StartColor, m_EndColor, 1 - ratio);
    if (material && material->HasProperty("_BaseColor")) material->SetColor("_BaseColor", color);
    if (m_BottomRenderer && m_BottomRenderer->GetMaterial() &&
        m_BottomRenderer->GetMaterial()->HasProperty("_BaseColor"))
        m_BottomRenderer->GetMaterial()->SetColor("_BaseColor", color);
}

}
