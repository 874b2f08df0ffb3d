#pragma once

#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/trays/DoughvaleTrayController.h"
#include "game/steps/ingredients/AddToAnchorsStepView.h"

namespace Kelto::Baking {

class AddGlassSceneSetup;
class Bowl;

/// The child picks the glass that a drink is served in. The recipe's glass stands ready from the start, so the
/// child may go on at once.
class AddGlassRecipeStep : public AddToAnchorsRecipeStep {
public:
    static constexpr const char* STARTING_GLASS_ID = "Glass_1";

    void LoadStep(const XmlNode& element) override;
};

/// Lines an item up with itself, in its parent's frame, without taking it in: a glass keeps living with the recipe
/// while it stands here.
class SlushItemAnchor : public RecipeItemAnchor {
public:
    void PlaceItem(Ref<SceneObject> item) override;
};

/// A glass in the tray of the glass steps.
class SlushGlassScrollDataItem : public DoughvaleScrollDataItem {
public:
    static void Describe(Fields<SlushGlassScrollDataItem>& /*fields*/) {}
};

/// The glass screen. The recipe's glass is its bowl "SlushGlass": every glass chosen from the tray replaces the one on
/// the anchor and takes that name, so that the steps after this one pour into it and drink from it.
class AddGlassStepViewBase : public AddToAnchorsStepViewBase {
public:
    static constexpr const char* GLASS_RECIPE_MANAGER_ID = "SlushGlass";

    static void Describe(Fields<AddGlassStepViewBase>& fields);

    /// The scene set-up, when it is a glass one.
    Ref<AddGlassSceneSetup> CustomSceneSetup() const;
    Ref<Bowl> GetGlass() const { return m_Glass; }

    void RegisterToRecipeManager(const std::string& id, Ref<SceneObject> item) override;
    void UnregisterToRecipeManager(const std::string& id, Ref<SceneObject> item) override;

protected:
    void OnStepViewLoaded(const FlowParameters& parameters) override;
    void LoadTray() override;
    void OnStepStarted() override;
    void OnStepChanged() override;
    void Reset() override;

    /// Slides the glass to the set-up's bowl place with the other items of the step.
    void RegisterGlass();
    /// Gives the glass to the recipe's own object, which outlives the step's scene.
    static void KeepWithRecipe(const Ref<SceneObject>& object);

    Ref<Bowl> m_Glass;
};

/// The glass screen of steps of class `T`.
template <class T>
class TypedAddGlassStepView : public AddGlassStepViewBase {
public:
    Ref<T> GetTypedStep() const { return static_cast<T*>(m_RecipeStep.get()); }

protected:
    bool AcceptsStep(const RecipeStep& step) const override { return dynamic_cast<const T*>(&step) != nullptr; }
};

/// The screen of the plain glass step.
class AddGlassStepView : public TypedAddGlassStepView<AddGlassRecipeStep> {};

}
