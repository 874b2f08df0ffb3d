/*
 * Keeps a chosen index into a list of options, shows that option in a caption and opens a
 * temporary list to pick another. The value setters and item taps go through Set, which clamps the
 * index, refreshes the caption and raises ValueChanged if asked. Show copies the template under
 * the root canvas, above a blocker, and gives each option a toggle; a tap on an item leads through
 * OnItemChosen to Set and Hide, a tap on the blocker to Hide alone. While open, m_List holds the
 * copy.
 */
#include "engine/ui/Dropdown.h"

#include "engine/reflection/Fields.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCanvas.h"

namespace Engine {

REGISTER_TYPE(Dropdown, Selectable);

void Dropdown::Option::Describe(Fields<Option>& fields) {
    fields.Optional("text", &Option::Text);
    fields.Optional("image", &Option::Image);
}

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Optional("template", &Dropdown::m_Template);
    fields.Optional("captionText", &Dropdown::m_CaptionText);
    fields.Optional("captionImage", &Dropdown::m_CaptionImage);
    fields.Optional("itemText", &Dropdown::m_ItemText);
    fields.Optional("itemImage", &Dropdown::m_ItemImage);
    fields.Optional("options", &Dropdown::m_Options);
    fields.Optional("value", &Dropdown::m_Value);
}

void Dropdown::SetOptions(std::vector<Option> options) {
    m_Options = std::move(options);
    // Clamps the old index to the new options without an event: index 4 becomes 2 when there are
    // three options.
    Set(m_Value, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        m_Options.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int value) { Set(value, true); }

void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

std::string Dropdown::GetCurrentText() const {
    return m_Value >= 0 && m_Value < std::ssize(m_Options) ? m_Options[m_Value].Text : std::string();
}

void Dropdown::RefreshShownValue() {
    const bool hasOption = m_Value >= 0 && m_Value < std::ssize(m_Options);
    if (m_CaptionText) m_CaptionText->SetText(GetCurrentText());
    if (m_CaptionImage) {
        m_CaptionImage->SetSprite(hasOption ? m_Options[m_Value].Image : nullptr);
        m_CaptionImage->SetEnabled(hasOption && m_Options[m_Value].Image);
    }
}

bool Dropdown::IsExpanded() const { return static_cast<bool>(m_List); }

// Finds an object's counterpart by collecting names up to the template's root, which is left out,
// then walking them down the copy. For an item under Viewport and Content the names are Item,
// Content, Viewport, read backwards. The root itself yields the copy; a missing step yields null.
Ref<SceneObject> Dropdown::FindInCopy(const SceneObject& original, const SceneObject& templateRoot, SceneObject& copy) {
    std::vector<std::string> names;
    for (const SceneObject* at = &original; at && at != &templateRoot; at = at->GetParent().Get())
        names.push_back(at->GetName());
    Ref<SceneObject> found = copy;
    for (auto name = names.rbegin(); found && name != names.rend(); ++name)
        found = found->FindChild(*name);
    return found;
}

void Dropdown::Show() {
    const Ref<UiCanvas> canvas = GetCanvas();
    if (IsExpanded() || !m_Template || !canvas || !IsActiveAndEnabled() || !IsInteractable()) return;
    // The search includes inactive objects because WhenCreated switches the template off.
    const Ref<Toggle> templateItem = m_Template->GetComponentInChildren<Toggle>(eSearch::INCLUDE_INACTIVE);
    if (!templateItem) {
        Log::Error("{}: the dropdown's template has no toggle for its items", GetObject().GetPath());
        return;
    }
    const Ref<UiCanvas> root = canvas->GetRootCanvas();

    // A blocker over the whole canvas closes the list when the tap lands anywhere else.
    m_Blocker = SceneObject::Create("Blocker", &root->GetObject());
    const Ref<RectTransform> cover = m_Blocker->AddComponent<RectTransform>();
    cover->SetAnchorMin({0, 0});
    cover->SetAnchorMax({1, 1});
    cover->SetSizeDelta({0, 0});
    m_Blocker->AddComponent<Image>()->SetColor(Color::Clear());
    m_Blocker->AddComponent<Button>()->Clicked.Add(this, &Dropdown::Hide);

    // The list lies above the blocker, where the template stands.
    const RectTransform& shape = *m_Template->GetComponent<RectTransform>();
    const std::array<Vector3, 4> corners = shape.GetWorldCorners();
    m_List = Instantiate(m_Template, {.Parent = &root->GetObject()});
    m_List->SetName("Dropdown List");
    const Ref<RectTransform> list = m_List->GetOrAddComponent<RectTransform>();
    const RectTransform& space = *root->GetRectTransform();
    // The template may sit under another parent, so its corners are converted from world space
    // into that of the root canvas, the list's new parent.
    const Vector2 low = space.GetObject().InverseTransformPoint(corners[0]);
    const Vector2 high = space.GetObject().InverseTransformPoint(corners[2]);
    list->SetAnchorMin({0.5f, 0.5f});
    list->SetAnchorMax({0.5f, 0.5f});
    list->SetSizeDelta(high - low);
    // Places the pivot relative to the canvas centre, where both anchors lie. With low (100, 50),
    // high (300, 150), pivot (0.5, 1) and centre (0, 0) this gives (200, 150).
    list->SetAnchoredPosition(low + (high - low) * list->GetPivot() - space.GetRect().GetCenter());
    m_List->SetActive(true);

    const Ref<SceneObject> firstItem = FindInCopy(templateItem->GetObject(), *m_Template, *m_List);
    if (!firstItem) return;
    const Ref<SceneObject> itemParent = firstItem->GetParent();
    const bool isLaidOut = itemParent && itemParent->GetComponent<ILayoutGroup>();
    const Ref<RectTransform> firstRect = firstItem->GetComponent<RectTransform>();
    m_Items.clear();
    for (int i = 0; i < std::ssize(m_Options); ++i) {
        // The first option uses the item already in the copied list; the others clone it.
        const Ref<SceneObject> item = i == 0 ? firstItem : Instantiate(firstItem, {.Parent = itemParent});
        item->SetName(fmt::format("Item {}: {}", i, m_Options[i].Text));
        // Without a layout group the items are stacked by hand: at height 30, item 2 lies 60 below
        // the first.
        if (!isLaidOut && firstRect && i > 0) {
            const Ref<RectTransform> rect = item->GetComponent<RectTransform>();
            rect->SetAnchoredPosition(firstRect->GetAnchoredPosition() - Vector2(0, firstRect->GetSize().y * i));
        }
        if (m_ItemText)
            if (const Ref<SceneObject> label = FindInCopy(m_ItemText->GetObject(), templateItem->GetObject(), *item))
                if (const Ref<Text> text = label->GetComponent<Text>()) text->SetText(m_Options[i].Text);
        if (m_ItemImage)
            if (const Ref<SceneObject> icon = FindInCopy(m_ItemImage->GetObject(), templateItem->GetObject(), *item))
                if (const Ref<Image> image = icon->GetComponent<Image>()) {
                    image->SetSprite(m_Options[i].Image);
                    image->SetEnabled(static_cast<bool>(m_Options[i].Image));
                }
        const Ref<Toggle> toggle = item->GetComponent<Toggle>();
        // Done before the listener is added and without notifying, so marking the current option
        // does not count as a choice.
        toggle->SetIsOnWithoutNotify(i == m_Value);
        // The toggle's new state is ignored, so tapping the current option, which changes its
        // toggle too, still closes the list.
        toggle->ValueChanged.Add(this, [this, i](bool) { OnItemChosen(i); });
        m_Items.push_back(toggle);
    }
    // With no options the loop never reaches the template's own item, so it is hidden here.
    if (m_Options.empty()) firstItem->SetActive(false);
}

void Dropdown::Hide() {
    if (m_List) m_List->Destroy();
    if (m_Blocker) m_Blocker->Destroy();
    // Cleared at once, so IsExpanded is false as soon as Hide returns.
    m_List = nullptr;
    m_Blocker = nullptr;
    m_Items.clear();
}

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }

void Dropdown::OnSubmit() { Show(); }

void Dropdown::OnCancel() { Hide(); }

void Dropdown::WhenCreated() {
    Selectable::WhenCreated();
    if (m_Template) m_Template->SetActive(false);
    Set(m_Value, false);
    RefreshShownValue();
}

void Dropdown::WhenDisabled() {
    Selectable::WhenDisabled();
    // The list and the blocker are children of the root canvas, so they would not vanish along
    // with the dropdown.
    Hide();
}

void Dropdown::OnItemChosen(int index) {
    Set(index, true);
    Hide();
}

void Dropdown::Set(int value, bool notifies) {
    // An empty list gives index 0, which is why the readers check the range before using it.
    value = m_Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
    if (value == m_Value) {
        // Refreshed even for the same index, since the options behind it may have changed.
        RefreshShownValue();
        return;
    }
    m_Value = value;
    RefreshShownValue();
    if (notifies) ValueChanged(m_Value);
}

}
