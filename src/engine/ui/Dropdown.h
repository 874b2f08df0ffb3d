#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Image;
class Sprite;
class Text;
class Toggle;

/// A caption that opens a list of options below it. The list is a copy of `template`, an inactive object that holds
/// one item: a toggle with `itemText` (and `itemImage`) below it, copied for each option.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct Option {
        static void Describe(Fields<Option>& fields);

        std::string Text;
        std::shared_ptr<Sprite> Image;
    };

    static void Describe(Fields<Dropdown>& fields);

    Event<int> ValueChanged;

    const std::vector<Option>& GetOptions() const { return m_Options; }
    void SetOptions(std::vector<Option> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// The index of the chosen option; clamped to the options.
    int GetValue() const { return m_Value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    /// The chosen option's text, or empty.
    std::string GetCurrentText() const;
    /// Shows the caption of the chosen option again.
    void RefreshShownValue();

    bool IsExpanded() const;
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;
    void OnCancel() override;

protected:
    void WhenCreated() override;
    void WhenDisabled() override;

private:
    void OnItemChosen(int index);
    void Set(int value, bool notifies);
    /// The same object in a copy of the template, by its path below the template.
    static Ref<SceneObject> FindInCopy(const SceneObject& original, const SceneObject& templateRoot, SceneObject& copy);

    Ref<SceneObject> m_Template;
    Ref<Text> m_CaptionText;
    Ref<Image> m_CaptionImage;
    Ref<Text> m_ItemText;
    Ref<Image> m_ItemImage;
    std::vector<Option> m_Options;
    int m_Value = 0;

    Ref<SceneObject> m_List;
    Ref<SceneObject> m_Blocker;
    std::vector<Ref<Toggle>> m_Items;
};

}
