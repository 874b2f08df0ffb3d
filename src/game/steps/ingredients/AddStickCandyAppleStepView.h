#pragma once

#include "game/steps/ingredients/AddToAnchorsStepView.h"

#include <optional>

namespace Kelto {
struct TouchEvent;
}

namespace Kelto::Baking {

class CandyApple;

/// The child pushes a stick into the candy apple.
class AddStickCandyAppleRecipeStep : public AddToAnchorsRecipeStep {};

/// Shows the apple, the step's item tagged "AnchorObject", whose leaf makes way for the stick and comes back when the
/// step is undone.
class AddStickCandyAppleStepView : public AddToAnchorsStepViewBase {
public:
    static constexpr const char* SPRITE_DOWN = "SpriteDown";
    /// How far into the dessert the hand pushes the stick that it lets go.
    static constexpr float HINT_STICK_IN = 16;
    /// The least share of a carried stick that must stand out of the dessert for it to be drawn behind, going in.
    static constexpr float STICK_SHOWN_BEHIND = 0.4f;

    static void Describe(Fields<AddStickCandyAppleStepView>& /*fields*/) {}

    Ref<CandyApple> GetCandyApple() const { return m_CandyApple; }

    void LoadAndPlaceItem(const std::string& itemId, Ref<RecipeItemAnchor> anchor) override;
    Ref<SceneObject> LoadItem(const std::string& itemName) override;

protected:
    bool AcceptsStep(const RecipeStep& step) const override {
        return dynamic_cast<const AddStickCandyAppleRecipeStep*>(&step) != nullptr;
    }
    void WhenDestroyed() override;
    void WhenStarted() override;
    void LoadStep() override;
    void OnPreviousStep() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void Reset() override;
    void ResumePrompt() override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> itemContainer) override;
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> itemContainer) override;
    /// A stick carried over the dessert's top is drawn behind it, as the stick that goes into it is, and in front of
    /// everything else, as it was in the tray.
    void KeepStickBehindDessert(const Ref<UI::Scrollers::ItemContainer>& stick);
    /// The depth of a stick drawn where `stick` draws it now where it goes behind the dessert, as above; none where it
    /// keeps the depth it had in the tray.
    std::optional<float> FindStickDepth(const SceneObject& stick) const;
    /// The hand's stick is drawn as the child's.
    std::optional<float> FindHintCarriedDepth() const override;
    /// The stick goes behind the dessert by how much of it stands out there, measured alike on the hand's and the
    /// child's: both keep the tray's size.
    bool CarriesAtPlacedSize() const override { return false; }
    /// The hand's stick is let go reaching a little way into the dessert where it goes in, the rest of it standing
    /// out, as a stick pushed in: over the middle of its place it stood behind the dessert, out of sight.
    Vector3 FindHintLetGo(const RecipeItemAnchor& anchor, Vector3 over) const override;
    /// Gives the stick carried the depth it had in the tray again.
    void PutStickBackInFront(const Ref<UI::Scrollers::ItemContainer>& stick);
    /// A finger that lands on the dessert, or where a stick goes into it, while it waits for one: the dessert wobbles
    /// with a sound and the tray's sticks pulse, for nothing but a stick from the tray goes in.
    void OnFingerLanding(const TouchEvent& touch);
    bool IsOnStickHolder(const Vector3& point) const;

    Ref<CandyApple> m_CandyApple;
    /// What takes the stick: the apple, or the cake pop.
    Ref<RecipeItem> m_StickHolder;
    /// The depth that the stick carried had in the tray.
    std::optional<float> m_CarriedDepth;
};

}
