#pragma once

#include "game/recipe/steps/FinalRecipeStep.h"
#include "game/recipe/views/RecipeStepView.h"

#include <optional>
#include <utility>

namespace Engine {
class BoxCollider;
class Renderer;
class Texture;
}

namespace Kelto::UI::Components {
class ScrollableView;
class TextArea;
}

namespace Kelto::Baking {

class CompletedRecipeData;
class SaveRecipeTelemetryEvent;
class TextOutline;

/// The recipe card: the dessert's photo, its title, what it takes and how it is made, on a page that scrolls. At the
/// end of a play it keeps the card in the gallery; opened from the recipe book it only shows it.
class FinalStepView : public RecipeStepView<FinalRecipeStep> {
public:
    static constexpr const char* SFX_TAG = "BAKING_CONFETTI";
    static constexpr float INSTRUCTIONS_OFFSET = -20;
    /// World units kept free above and below the instructions' heading.
    static constexpr float TITLE_GAP = 10;
    static constexpr const char* IMAGE_TEXTURE_KEY = "_SrcTex";
    /// How much of a square photo's height the card's frame shows, as wide as the frame is.
    static constexpr float SQUARE_PHOTO_BAND = 0.8f;
    static constexpr const char* RECIPE_BOOK_KEY = "RECIPE_BOOK";
    static constexpr const char* RECIPE_BOOK_ACTION = "GO_TO_RECIPE_BOOK";
    static constexpr int EXIT_BUTTON_ID = 0;
    static constexpr float TRANSITION_TIME = 1;
    /// World units kept free between the card's last line and the bottom of the screen.
    static constexpr float PAGE_BOTTOM_MARGIN = 40;
    /// World units between the paper's bottom edge and the bottom of the screen.
    static constexpr float PAPER_BOTTOM_GAP = 10;
    /// Share of its size by which the card gives under a finger, and for how long.
    static constexpr float CARD_GIVE = 0.015f;
    static constexpr float CARD_GIVE_SECONDS = 0.3f;

    static void Describe(Fields<FinalStepView>& fields);

    const std::shared_ptr<CompletedRecipeData>& GetCompletedRecipeData() const { return m_CompletedRecipeData; }
    /// After the card's picture went to the device's photos.
    void LogRecipeSaved();
    static void CombineIngredients(const OrderedMap<std::string, RecipeIngredient>& toAddIngredientsList,
                                   OrderedMap<std::string, RecipeIngredient>& addedToDateList);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void OnViewLoaded(const FlowParameters& parameters) override;
    void OpenView(const FlowParameters& parameters) override;
    void CloseView(const FlowParameters& parameters) override;
    void StartClosingSequence() override;

protected:
    void WhenStarted() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void OnStepStarted() override;
    /// Covers the screen with the heroine's shape first.
    void OnStepFinish() override;
    void BeginPausePanelStep(bool showPauseButton) override;

    virtual void LoadRecipeData();
    virtual void UpdateVisual();
    virtual void UpdateScrollableView();
    virtual void EnableButtons(bool isEnabled);
    virtual void OnExitButtonClicked();

private:
    void SaveRecipe();
    /// The card's first frames build it and bring its pictures to the device; keeping it in the gallery, which reads
    /// every card kept so far, waits until its picture has been drawn, or until it closes.
    Routine SaveRecipeOnceShown();
    void SaveDueRecipe();
    void ShowPhoto();
    void PlaceInstructions();
    /// Shows the card, lays out its page and fits it in the screen.
    void LayOutPage();
    /// Shrinks the page about its top, when need be, so that everything written on it shows at once, down to the
    /// last instruction, on any screen.
    void FitPageInView();
    /// Rules the paper down from its top, one row of lines after another, and sets its foot on the bottom of the
    /// screen, so that the sheet ends where it is seen, below all that is written on it, however the page was shrunk.
    void LayPaper();
    void OnLateCardBuilt();
    void OnBackKey();
    /// A finger put on the page: the card gives a little under it, as paper does, and springs back.
    void GiveUnderFinger();
    /// Whether a finger landing now lands on one of the card's buttons.
    bool IsFingerLandingOnAButton() const;

    Ref<ScrollableView> m_ScrollableView;
    std::optional<Vector3> m_CardRestScale;
    Ref<BoxCollider> m_RecipeCollider;
    Ref<TextOutline> m_TitleText;
    Ref<TextOutline> m_IngredientsTitleText;
    Ref<TextOutline> m_InstructionsTitleText;
    Ref<TextArea> m_IngredientListText;
    Ref<TextArea> m_InstructionsListText;
    Ref<SceneObject> m_RecipeScreenshotContainer;
    Ref<Renderer> m_RecipeScreenshot;
    Ref<UIButton> m_ExitButton;
    Ref<UIButton> m_BackButton;
    float m_LineHeight = 50;
    Ref<SceneObject> m_BackgroundParent;
    /// The paper's first row of lines, which the others copy, and its foot with its bottom edge: the top of each
    /// stands where its picture starts.
    Ref<SceneObject> m_PaperLines;
    Ref<SceneObject> m_PaperFoot;
    std::vector<Ref<SceneObject>> m_PaperRows;
    /// How tall the paper's top is over its first row of lines, a row of lines, and the foot above the paper's edge.
    float m_PaperTopHeight = 305;
    float m_PaperRowHeight = 50;
    float m_PaperFootEdge = 56;
    std::shared_ptr<CompletedRecipeData> m_CompletedRecipeData;
    bool m_IsAStep = true;
    bool m_IsSaveDue = false;
    std::shared_ptr<Texture> m_DessertPhoto;
    bool m_FromRecipeBook = false;
    std::unique_ptr<SaveRecipeTelemetryEvent> m_SaveRecipeTelemetryEvent;
    bool m_RecipeIsFavorited = false;
    /// Where the page stands, and how large, before it is fitted.
    std::optional<std::pair<Vector3, Vector3>> m_PageRestPose;
};

}
