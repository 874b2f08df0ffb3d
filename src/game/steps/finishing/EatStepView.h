#pragma once

#include "framework/foundation/pausing/StoppableRoutine.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/views/RecipeStepView.h"

namespace Engine {
class Renderer;
class Texture2D;
}

namespace Kelto::Gameplay::Drawing {
class CanvasEvaluation;
}

namespace Doughvale::MainMenu {
class MainMenuPuppet;
}

namespace Kelto::Baking {

class DoughvaleEatingStepPayoff;
class EatingCanvas;
struct HeldPartsMap;

/// The last step of a dessert: the child bites it until nothing is left. The step lists the item to eat under the
/// tag "EatableObject".
class EatRecipeStep : public RecipeStep {};

/// The game's eating step, which opens with a celebration.
class DoughvaleEatingRecipeStep : public EatRecipeStep {};

/// Where the eaten item is shown.
class EatSceneSetup : public SceneSetup {
public:
    static void Describe(Fields<EatSceneSetup>& fields);

    Ref<SceneObject> GetDessertAnchor() const { return m_DessertAnchor; }

private:
    Ref<SceneObject> m_DessertAnchor;
};

/// Photographs the edible part of the dessert, hides the dessert and shows the photo on the bite canvas. The next
/// button shows at the first bite; once all is eaten a reset button puts the dessert back.
class EatStepView : public RecipeStepView<EatRecipeStep> {
public:
    static constexpr float FADE_OUT_TIME = 0.5f;
    static constexpr const char* EATABLE_LAYER = "Eatable";
    static constexpr const char* FACE_LAYER = "Face";
    static constexpr float WAIT_TIME_BEFORE_SHOWING_RESET_BUTTON = 1;
    static constexpr const char* ITEM_TAG = "EatableObject";
    static constexpr const char* PHOTO_TEXTURE = "_SrcTex";

    static void Describe(Fields<EatStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void StartOpeningSequence() override;

    Ref<EatSceneSetup> CustomSceneSetup() const { return GetSceneSetup().As<EatSceneSetup>(); }
    Ref<EatingCanvas> GetCanvas() const { return m_Canvas; }
    Ref<UIButton> GetResetButton() const { return m_ResetButton; }
    Ref<SceneObject> GetEatHint() const { return m_EatHint; }
    Ref<RecipeItem> GetRecipeItem() const { return m_RecipeItem; }
    Ref<SceneObject> GetEatableParent() const { return m_EatableParent; }
    const std::shared_ptr<Texture2D>& GetEatableTexture() const { return m_EatableTexture; }
    const std::shared_ptr<Texture2D>& GetHolderPicture() const { return m_HolderPicture; }
    const std::shared_ptr<Texture2D>& GetBareHolderPicture() const { return m_BareHolderPicture; }
    const std::shared_ptr<Texture2D>& GetDecorationPicture() const { return m_DecorationPicture; }
    const std::shared_ptr<Texture2D>& GetBehindDecorations() const { return m_BehindDecorations; }

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    void LoadStep() override;
    void OnStepChanged() override;
    void OnStepStarted() override;
    void OnPreviousStep() override;
    void Reset() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void OnDisplayCompleted() override;
    void OnOutroVOsEnded() override;

    /// The fade's alpha for the time left: a half-second fade goes from opaque to invisible.
    static float FadeAlpha(float remaining);
    /// Of the decorations: every sprite under the eatable parent that is neither edible nor a face.
    virtual void SetNonEatableAlpha(float alpha);
    virtual Routine Initialize();
    virtual void OnEatingCompleted();
    virtual void ResetCanvas(bool generateCheckpoints);
    /// The nearest depth among the renderers of what is eaten, hidden ones included; 0 when there are none.
    virtual float GetNearestRendererPositionFromCamera();
    virtual void OnFadeOutCompleted();
    virtual void ShowResetButton();
    virtual void HideResetButton();
    virtual void RegisterRecipeItemWithSceneSetup();
    /// The generic screen shows its hint and resumes the prompt at every canvas reset.
    virtual void OnCanvasReset(bool generateCheckpoints);
    /// The photo of the edible part, and those of its parts: what holds it up from within, and its decorations.
    void TakePhoto();
    /// The photo of the edible part alone; its parts' photos are then still to be taken, with the treat standing as it
    /// stood for it.
    void TakeEatablePhoto();
    /// The photos of the parts still to be taken, at once.
    void TakePartPhotos();
    /// The same, one at the end of each of the frames that follow: the screen needs them only once the celebration is
    /// over, and the frame that takes them all at once waits for the device to draw and hand back every one of them.
    Routine TakePartPhotosOverFrames();
    /// Whether a renderer is part of the treat that the photo shows.
    bool IsInPhoto(const Renderer& renderer) const;
    /// Where the photo shows these parts of the treat, as a picture as large as the photo, opaque there; none
    /// without parts. Of a whole part, its soft edge too; else only where it is surely seen, well inside its outline.
    /// Where `photo` is given, where that photo of the treat shows them instead, as the one without its decorations.
    std::shared_ptr<Texture2D> PhotographAlone(const std::vector<Ref<Renderer>>& parts, bool isWhole,
                                               const std::shared_ptr<Texture2D>& photo = nullptr) const;
    /// The photo of the edible part without these parts of it; none without parts.
    std::shared_ptr<Texture2D> PhotographWithout(const std::vector<Ref<Renderer>>& parts) const;
    /// Stretches the canvas over the whole view, as the photo is.
    void FitCanvasToView();
    void ShowEatableParent(bool isShown);
    /// How near the nearest of the whole treat and its photo stands.
    float FindNearestOfTreat();
    /// The eat hint stands nearer than the whole treat and its photo, so that no glass or topping hides its hand.
    void BringEatHintToFront();
    /// The crumbs fly in front of the whole treat, so that none falls behind a glass or a nearer part of it.
    void BringCrumbsToFront();
    /// Of what stays of the item outside the eaten part and that nothing holds once all is eaten.
    void SetLeftoverAlpha(float alpha);
    /// Of what stays of the item, stood up by the treat, and lies where the treat stood once all is eaten.
    void SetLeftoversLyingDown(bool lying);

    Ref<EatingCanvas> m_Canvas;
    Ref<UIButton> m_ResetButton;
    Ref<SceneObject> m_EatHint;
    Ref<RecipeItem> m_RecipeItem;
    Ref<SceneObject> m_EatableParent;
    bool m_ShouldInitialize = false;
    std::shared_ptr<Texture2D> m_EatableTexture;
    Ref<Gameplay::Drawing::CanvasEvaluation> m_CanvasEvaluation;
    float m_FadeOutTimer = 0;
    float m_ResetTimer = 0;
    float m_LeftoverFadeTimer = 0;
    /// Where the photo shows what holds the treat up from within it, as the paper cups of cupcakes; none without.
    std::shared_ptr<Texture2D> m_HolderPicture;
    /// The same in the photo without the decorations lying on the treat: all of each paper cup that the fruit laid
    /// over it hides; none without decorations.
    std::shared_ptr<Texture2D> m_BareHolderPicture;
    /// Where the photo shows what each of the dessert's holders holds up, numbered in their order, as each pop of a
    /// bunch; none where that is not known.
    std::shared_ptr<HeldPartsMap> m_HeldParts;
    /// Where the photo shows the edible decorations that lie on the treat; none without.
    std::shared_ptr<Texture2D> m_DecorationPicture;
    /// The photo of the edible part without those decorations.
    std::shared_ptr<Texture2D> m_BehindDecorations;
    /// On a treat drawn in rings, where the photo shows each of those decorations, numbered from 1 in their order, as
    /// each fruit on the doughnuts of a tray; none otherwise.
    std::shared_ptr<HeldPartsMap> m_DecorationParts;

private:
    /// The photos of the parts, in the order they are taken.
    enum class ePartPhoto { HOLDERS, HELD_PARTS, DECORATIONS, BEHIND_DECORATIONS, EACH_DECORATION, BARE_HOLDERS, NONE };

    /// Takes the next photo of the parts; answers whether it drew one, which a part that the photo does not show
    /// does not.
    bool TakeNextPartPhoto();
    /// Photographs the parts alone and numbers where the photo shows them in `map`, made as large as the photo: a
    /// part drawn nearer than another where both show keeps its number there. Answers whether it drew a photo.
    bool FoldPartPhoto(std::shared_ptr<HeldPartsMap>& map, const std::vector<Ref<Renderer>>& parts,
                       uint8_t number) const;
    /// The edible decorations' renderers that the photo shows.
    std::vector<Ref<Renderer>> FindPhotographedDecorations() const;
    /// The renderers of the dessert's holders that the photo shows, as its paper cups.
    std::vector<Ref<Renderer>> FindPhotographedHolders() const;

    StoppableRoutine m_InitializeRoutine;
    ePartPhoto m_NextPartPhoto = ePartPhoto::NONE;
    /// Of the parts that the holders hold up, the next to be photographed.
    size_t m_NextHeldPart = 0;
    /// Of the decorations, the next to be photographed alone.
    size_t m_NextDecoration = 0;
};

/// The game's eating screen: a celebration first, with the customer of the order watching, then the decorations fade
/// and the child bites. It leaves through the covering transition.
class DoughvaleEatingStepView : public EatStepView {
public:
    static constexpr const char* IDLE_STILL_ANIMATION = "Still";
    static constexpr const char* IDLE_START_ANIMATION = "Idle01_to_Payoff";
    static constexpr const char* IDLE_LOOP_ANIMATION = "Payoff_Idle";
    static constexpr const char* IDLE_END_ANIMATION = "Payoff_OUT";
    static constexpr const char* FENNOLET_NAME = "Fennolet";
    static constexpr float IDLE_LOOP_TIME = 0.5f;
    static inline const Vector3 FENNOLET_OFFSET{50, -25, 0};
    static constexpr const char* CHECKMARK = "CHECKMARK";

    static void Describe(Fields<DoughvaleEatingStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnViewLoaded(const FlowParameters& parameters) override;
    void OnViewClosed() override;

    Ref<SceneObject> GetPuppet() const { return m_Puppet; }
    Ref<DoughvaleEatingStepPayoff> GetPayoff() const { return m_DoughvaleEatingStepPayoff; }

protected:
    bool AcceptsStep(const RecipeStep& step) const override {
        return dynamic_cast<const DoughvaleEatingRecipeStep*>(&step) != nullptr;
    }
    void EachFrame() override;

    void OnStepStarted() override;
    void SetNonEatableAlpha(float alpha) override;
    void OnPreviousStep() override;
    void OnOutroVOsEnded() override;
    void OnOutro() override;
    void OnNextStep() override;
    void OnEatingCompleted() override;
    void ResetCanvas(bool generateCheckpoints) override;
    Routine Initialize() override;
    void OnCanvasReset(bool generateCheckpoints) override;

    /// After the celebration: the hint, the prompt and the decorations' fade.
    virtual void StartHint(Ref<SceneObject> specialOrderItemObj);
    virtual void OnDecoFadeOutCompleted();

private:
    void OnPayoffComplete() { StartHint(nullptr); }
    /// The hand shows the first bite at the top of what is eaten, as a dessert is eaten from the top down, so that a
    /// topping is not left hanging over a bite taken under it.
    void PlaceEatHintOnTop();
    void LoadPuppet();
    void HidePausePanelHome();
    void OnCoveredForNextStep();
    void OnCoveredForOutro();
    Routine PlayPuppetReaction();

    float m_FadeDecoOutTimer = 0;
    bool m_OverrideFade = false;
    Ref<SceneObject> m_PuppetAnchor;
    Ref<DoughvaleEatingStepPayoff> m_DoughvaleEatingStepPayoff;
    Ref<SceneObject> m_Puppet;
    StoppableRoutine m_ReactionRoutine;
    /// The screen that comes next opens the covering again.
    bool m_HasCoveredScreen = false;
};

}
