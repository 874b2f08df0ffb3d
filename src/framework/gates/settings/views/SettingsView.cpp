/*
 * Builds the settings screen from the current configuration, colours its header and links its
 * controls for directional navigation. Loading a view subscribes it to configuration updates,
 * applies the configuration already there, collects the sections and then starts the navigation
 * layout. Each applied configuration first rebuilds the custom rows, then is handed to the
 * configurable components below the view, and last the style is set again. Opening and closing
 * switch the cameras, and closing or destruction ends the subscription. The navigation layout
 * recomputes its links whenever one of its expandable elements opens or closes.
 */
#include "framework/gates/settings/views/SettingsView.h"

#include "engine/core/Strings.h"
#include "engine/scene/Instantiate.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/settings/sections/SettingsSections.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/effects/KUIButtonEffect.h"
#include "framework/ui/layouts/CanvasElementEvents.h"
#include "framework/ui/widgets/KUIExpandableSection.h"
#include "framework/ui/widgets/KUIImage.h"
#include "framework/ui/widgets/KUIText.h"

namespace Kelto::Settings::Views {

REGISTER_TYPE(SettingsView, UI::KUIView);
REGISTER_TYPE(SettingsHeader, Component);

using Initialization::SettingsInitializer;

void SettingsView::Describe(Fields<SettingsView>& fields) { fields.Optional("content", &SettingsView::_content); }

// Built on the first call and kept from then on, so the returned reference stays valid for callers
// that hold it.
const std::vector<std::string>& SettingsView::GetIgnoredCameras() {
    static const std::vector<std::string> cameras{CameraManager::GUI_CAMERA_KEY};
    return cameras;
}

void SettingsView::OnViewLoaded(const Flow::FlowParameters& parameters) {
    KUIView::OnViewLoaded(parameters);
    SettingsInitializer::ConfigurationUpdated.AddOnce(this, &SettingsView::OnConfigurationUpdated);
    // The subscription only reports later updates, so a configuration that is already loaded is
    // applied by hand. If there is none yet, the null check in OnConfigurationUpdated makes this a
    // no-op.
    OnConfigurationUpdated(SettingsInitializer::GetConfiguration());
    // Runs after the configuration, so sections inside custom rows are collected too. Inactive
    // ones are included because a section that is hidden now may have to be shown by a later
    // UpdateEnabledSections.
    _sections = GetObject().GetComponentsInChildren<Sections::SettingsSection>(eSearch::INCLUDE_INACTIVE);
    UpdateEnabledSections();
    // Comes last so that the layout finds the custom rows already in place when it gathers its
    // elements.
    if (const auto layout = GetObject().GetComponentInChildren<UI::NavigationLayout>())
        layout->Initialize(GetObject().GetComponentInChildren<UI::CanvasElementEvents>());
}

void SettingsView::OnConfigurationUpdated(const std::shared_ptr<SettingsConfiguration>& configuration) {
    // A null configuration leaves the rows, actions and colours of the previous one standing.
    if (!configuration) return;
    SetConfiguration(configuration);
    // The custom rows have just been created anew, so the current style has to be applied again to
    // reach them.
    SetStyle(GetStyle());
}

void SettingsView::SetConfiguration(const std::shared_ptr<SettingsConfiguration>& configuration) {
    _configuration = configuration;
    // Must come before the loop below: the new rows are then children of this object and get the
    // configuration in the same pass.
    ApplyCustomButtons(*configuration);
    for (const Ref<ISettingsConfigurable>& configurable :
         GetObject().GetComponentsInChildren<ISettingsConfigurable>(eSearch::INCLUDE_INACTIVE))
        configurable->SetConfiguration(configuration);
}

void SettingsView::ApplyCustomButtons(const SettingsConfiguration& configuration) {
    if (!_content) return;
    // A reload while the area is open brings the same rows again: the earlier copies go first.
    for (const Ref<SceneObject>& row : std::exchange(_customRows, {}))
        if (row) row->DestroyNow();
    // Rows are placed one after another, so an index refers to the list as the rows before it have
    // left it. The old rows were destroyed at once, not later, so they no longer count in these
    // positions.
    for (const Ref<SceneObject>& original : configuration.GetCustomButtons()) {
        Ref<SceneObject> row;
        // One original that cannot be instantiated is logged and left out; the remaining rows are
        // still added.
        try {
            row = Instantiate(original);
        } catch (const std::exception& error) {
            Log::Exception(error, "Settings");
            continue;
        }
        if (!row) continue;
        // Recorded before it is placed, so the next configuration can find this row and remove it.
        _customRows.push_back(row);
        row->SetParent(_content, eKeep::LOCAL_POSE);
        row->SetLocalScale(Vector3(1));
        // A name of the form "Row{0:00}" says where the row goes; any other lands just before the last row.
        const std::string& name = row->GetName();
        // "Row03" has five characters; the two from position 3 are "03", which gives index 3. The
        // length check keeps substr from throwing on a shorter name, which counts as having no
        // index.
        const std::optional<int> index =
            name.size() >= 5 ? Strings::ParseInt(std::string_view(name).substr(3, 2)) : std::nullopt;
        if (index) {
            row->SetSiblingIndex(*index);
            // The rows behind the new one have moved down by one, so their names are brought back
            // in line with their positions. With six children and a new row at 3, the children at
            // 4 and 5 become "Row04" and "Row05".
            for (int position = *index + 1; position < _content->GetChildCount(); ++position)
                _content->GetChild(position)->SetName(fmt::format("Row{:02}", position));
        } else {
            // The count already includes the new row: five rows plus this one make 6, so it goes
            // to index 4 and the former last row ends at 5.
            row->SetSiblingIndex(_content->GetChildCount() - 2);
        }
    }
}

void SettingsView::UpdateEnabledSections() {
    // The list is filled once, at load, so an entry may since have been destroyed together with
    // its row; the null check passes over it.
    for (const Ref<Sections::SettingsSection>& section : _sections)
        if (section) section->UpdateEnabledStatus();
}

void SettingsView::OnViewOpened() {
    KUIView::OnViewOpened();
    if (!CameraManager::IsInstanceNull()) CameraManager::Instance()->SetAllCamerasEnabled(false, GetIgnoredCameras());
}

// Whether a section applies may have changed while another view had the focus, so the sections are
// asked again.
void SettingsView::OnFocusGain() {
    KUIView::OnFocusGain();
    UpdateEnabledSections();
}

void SettingsView::OnViewClosed() {
    if (!CameraManager::IsInstanceNull()) CameraManager::Instance()->SetAllCamerasEnabled(true);
    Unsubscribe();
    KUIView::OnViewClosed();
}

// Covers a view that is destroyed without having been closed. After a normal close the removal
// simply runs a second time.
void SettingsView::WhenDestroyed() {
    Unsubscribe();
    KUIView::WhenDestroyed();
}

void SettingsView::Unsubscribe() {
    SettingsInitializer::ConfigurationUpdated.Remove(this, &SettingsView::OnConfigurationUpdated);
}

void SettingsHeader::Describe(Fields<SettingsHeader>& fields) {
    fields.Optional("background", &SettingsHeader::_background);
    fields.Optional("titleText", &SettingsHeader::_titleText);
    fields.Optional("landscapeLocalizationKey", &SettingsHeader::_landscapeLocalizationKey);
    fields.Optional("portraitLocalizationKey", &SettingsHeader::_portraitLocalizationKey);
    fields.Optional("homeButtonFlowEffect", &SettingsHeader::_homeButtonFlowEffect);
}

bool SettingsHeader::IsPortrait() {
    const auto hardware = CoreServices::Get<IHardwareService>();
    if (!hardware) return false;
    std::shared_ptr<IDisplay> display;
    return hardware->TryGetDevice(display) && display && display->IsPortrait();
}

// The title key is chosen once, at creation. An empty key leaves the text component with the key
// it already has.
void SettingsHeader::WhenCreated() {
    Component::WhenCreated();
    const std::string& key = IsPortrait() ? _portraitLocalizationKey : _landscapeLocalizationKey;
    if (_titleText && !key.empty()) _titleText->SetLocalizationKey(key);
}

void SettingsHeader::SetStyle(const std::shared_ptr<UI::KUIStyleResource>& style) {
    if (!style) return;
    if (_background) _background->SetColor(style->NeutralColor);
    if (_titleText) _titleText->SetColor(style->PrimaryColor);
}

// Reached through the loop in SettingsView::SetConfiguration. Without a configuration the button
// keeps its present action.
void SettingsHeader::SetConfiguration(const std::shared_ptr<SettingsConfiguration>& configuration) {
    if (configuration && _homeButtonFlowEffect)
        _homeButtonFlowEffect->SetAction(configuration->GetHomeButtonFlowAction());
}

}

namespace Kelto::Settings::Navigation {

REGISTER_TYPE(KeltoSettingsNavigationLayout, UI::NavigationLayout);

void KeltoSettingsNavigationLayout::Describe(Fields<KeltoSettingsNavigationLayout>& fields) {
    fields.Optional("navigationGroups", &KeltoSettingsNavigationLayout::_navigationGroups);
    fields.Optional("leftNavigationSelectable", &KeltoSettingsNavigationLayout::_leftNavigationSelectable);
    fields.Optional("rightNavigationSelectable", &KeltoSettingsNavigationLayout::_rightNavigationSelectable);
}

void KeltoSettingsNavigationLayout::Initialize(Ref<UI::CanvasElementEvents> canvasElementEvents) {
    NavigationLayout::Initialize(std::move(canvasElementEvents));
    _expandleElements = GetComponentsInChildren<UI::KUIExpandableLayoutElement>();
    // Opening or closing an element can change which controls are on show, so both events rebuild
    // the links.
    for (const Ref<UI::KUIExpandableLayoutElement>& element : _expandleElements) {
        element->Opened.AddOnce(this, &KeltoSettingsNavigationLayout::UpdateNavigationLinks);
        element->Closed.AddOnce(this, &KeltoSettingsNavigationLayout::UpdateNavigationLinks);
    }
}

void KeltoSettingsNavigationLayout::WhenDestroyed() {
    NavigationLayout::WhenDestroyed();
    for (const Ref<UI::KUIExpandableLayoutElement>& element : _expandleElements) {
        // Child elements may be gone before the layout is, so each is tested before its events are
        // touched.
        if (!element) continue;
        element->Opened.Remove(this, &KeltoSettingsNavigationLayout::UpdateNavigationLinks);
        element->Closed.Remove(this, &KeltoSettingsNavigationLayout::UpdateNavigationLinks);
    }
}

// Works in two passes: each shown group first links its own controls, then the second pass fills
// only the directions still empty. Hidden groups are dropped beforehand, so with groups 0, 1 and 2
// and group 1 hidden, the lower edge of group 0 leads straight to group 2.
void KeltoSettingsNavigationLayout::UpdateNavigationLinks() {
    _activeNavigationGroups.clear();
    for (const Ref<UI::NavigationGroup>& group : _navigationGroups)
        if (group && group->GetObject().IsActiveSelf()) _activeNavigationGroups.push_back(group);
    for (const Ref<UI::NavigationGroup>& group : _activeNavigationGroups)
        group->UpdateNavigationLinks();
    for (size_t index = 0; index < _activeNavigationGroups.size(); ++index) {
        for (const Ref<Selectable>& selectable : _activeNavigationGroups[index]->Selectables) {
            if (!selectable) continue;
            Engine::Navigation links = UI::CloneNavigation(selectable->GetNavigation());
            // The first shown group has nothing above it and the last nothing below, so those
            // directions stay as the group left them.
            if (!links.SelectOnUp && index > 0)
                links.SelectOnUp = UI::SelectableExtensions::FindNearestSelectable(
                    selectable, _activeNavigationGroups[index - 1]->Selectables);
            if (!links.SelectOnDown && index + 1 < _activeNavigationGroups.size())
                links.SelectOnDown = UI::SelectableExtensions::FindNearestSelectable(
                    selectable, _activeNavigationGroups[index + 1]->Selectables);
            // Side links set by a group win. If no side control is assigned, the direction stays
            // empty.
            if (!links.SelectOnLeft) links.SelectOnLeft = _leftNavigationSelectable;
            if (!links.SelectOnRight) links.SelectOnRight = _rightNavigationSelectable;
            selectable->SetNavigation(links);
        }
    }
}

}
