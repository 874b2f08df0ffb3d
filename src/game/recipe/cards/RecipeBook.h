#pragma once

#include "framework/flow/views/View.h"
#include "framework/foundation/time/Timer.h"
#include "game/recipe/cards/RecipeData.h"

namespace Engine {
class BoxCollider;
class Renderer;
class Texture;
}

namespace Kelto {
struct TouchEvent;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::UI::Components {
class BoundedText;
class ScrollableView;
class UIButton;
}

namespace Kelto::Baking {

class RecipeBookManager;
class TextOutline;

/// One index card of the recipe book: the dessert's photo, a band in the recipe's colour, its title and a heart.
class RecipeBox : public Component {
public:
    struct CounterColorToColorRamp {
        static void Describe(Fields<CounterColorToColorRamp>& fields);

        eCounterColor CounterColor = eCounterColor::NONE;
        std::shared_ptr<Texture> ColorRamp;
    };

    static void Describe(Fields<RecipeBox>& fields);

    void Initialize(Ref<RecipeBookManager> manager, const RecipeData& recipe);
    void Refresh(const RecipeData& recipeData);
    void CleanUp();
    void SetFavoriteButtonEnabled(bool enabled);
    const RecipeData& GetRecipeData() const { return m_RecipeData; }

protected:
    void WhenDestroyed() override { CleanUp(); }

private:
    void ShowLook(bool isPressed);
    void OnBoxDown() { ShowLook(true); }
    void OnBoxUp() { ShowLook(false); }
    void OnBoxFired();
    void OnHeartFired();

    Ref<UIButton> m_BoxButton;
    Ref<UIButton> m_HeartButton;
    Ref<Renderer> m_GreyBoxMeshRenderer;
    Ref<Renderer> m_DessertIcon;
    std::shared_ptr<Texture> m_IconMaskUp;
    std::shared_ptr<Texture> m_IconMaskDown;
    std::vector<CounterColorToColorRamp> m_CounterColorToColorRamp;
    Ref<KeltoSprite> m_BGSprite;
    Ref<KeltoSprite> m_GreyBoxSprite;
    Ref<KeltoSprite> m_ReflectionSprite;
    Ref<KeltoSprite> m_OverlaySprite;
    Ref<BoundedText> m_Title;
    Ref<RecipeBookManager> m_Manager;
    RecipeData m_RecipeData;
    bool m_Initialized = false;
};

/// Lays the stored cards out as index cards, favourites first, and opens them.
class RecipeBookManager : public Component {
public:
    static void Describe(Fields<RecipeBookManager>& fields);

    void Initialize();
    void RefreshBoxes();
    void CleanUp();
    void OnFavoritePressed(Ref<RecipeBox> pressedBox);
    void OnButtonPressed(Ref<RecipeBox> recipeBox);

    const std::vector<RecipeData>& GetRecipeData() const { return m_RecipeData; }
    int GetNumFavoritedBoxes() const { return m_NumFavoritedBoxes; }

private:
    void LoadEntries();
    /// A heart shows while another favourite may still be made, and always on a favourite.
    bool ShowsHeart(const RecipeData& entry) const;

    Ref<ScrollableView> m_ScrollableView;
    std::vector<Ref<RecipeBox>> m_RecipeBoxes;
    Ref<BoxCollider> m_TopBox;
    /// The pale places where cards will go, shown while the book holds none, so that it never opens on a bare page.
    Ref<SceneObject> m_EmptyPlaces;
    std::vector<RecipeData> m_RecipeData;
    std::vector<Ref<BoxCollider>> m_BoxColliders;
    int m_NumFavoritedBoxes = 0;
};

/// The screen of the recipe book, with the instructor's welcome and a reminder when the child sits idle.
class RecipeBook : public View {
public:
    static constexpr float REMINDER_SECONDS = 10;
    static constexpr const char* PLAYED_INTRO_KEY = "PlayedRecipeIntro";

    static void Describe(Fields<RecipeBook>& fields);

    void OnViewLoaded(const FlowParameters& parameters) override;
    void OpenView(const FlowParameters& parameters) override;
    void OnViewOpened() override;

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    void OnReminderDone();
    void OnTouchBegan(const TouchEvent& touch);
    static void PlaySecondIntro();

    Ref<RecipeBookManager> m_RecipeBookManager;
    Ref<TextOutline> m_TitleText;
    Timer m_Timer{REMINDER_SECONDS};
};

}
