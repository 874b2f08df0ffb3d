#pragma once

#include "engine/ui/PointerEvents.h"
#include "framework/gates/legal/LegalPopupConfiguration.h"
#include "framework/ui/effects/KUIButtonEffect.h"

namespace Kelto::UI {
class KUIText;
}

namespace Kelto::Legal::UI {

/// A piece of the notice made for one configured link.
class ILegalPopupUIElement {
public:
    virtual ~ILegalPopupUIElement() = default;

    virtual void Setup(const LegalPopupConfiguration::PopupItem& item) = 0;
};

/// Opens a legal document in the app's web view, behind a grown-ups' question when asked to.
class OpenLinkButtonEffect : public Kelto::UI::KUIButtonEffect {
public:
    static void Describe(Fields<OpenLinkButtonEffect>& fields);

    OrderedMap<std::string, std::string> TelemetryParameters;

    const std::string& GetURL() const { return _url; }
    void SetURL(std::string url) { _url = std::move(url); }
    bool GetUseAgeGate() const { return _useAgeGate; }
    void SetUseAgeGate(bool useAgeGate) { _useAgeGate = useAgeGate; }
    LegalPopupConfiguration::LinkTag GetTag() const { return _tag; }
    void SetTag(LegalPopupConfiguration::LinkTag tag) { _tag = tag; }

    void OnButtonPressed(Kelto::UI::IKUIButton& button) override;
    virtual void OpenURL();
    virtual void LogTelemetry();

protected:
    Ref<Kelto::UI::KUIText> _text;
    std::string _url;
    bool _useAgeGate = false;
    LegalPopupConfiguration::LinkTag _tag = LegalPopupConfiguration::LinkTag::Undefined;
};

/// The rating board's logo on the notice: it opens the configured page when the configuration lets it be tapped.
class ESRBButtonEffect : public OpenLinkButtonEffect {
public:
    void OnButtonPressed(Kelto::UI::IKUIButton& button) override;
    void LogTelemetry() override;
};

/// Reports the press of the notice's confirm button.
class TelemetryEventButtonEffect : public Kelto::UI::KUIButtonEffect {
public:
    void OnButtonReleased(Kelto::UI::IKUIButton& button) override;
};

/// A link button of the notice.
class LegalLink : public Component, public ILegalPopupUIElement {
public:
    static void Describe(Fields<LegalLink>& fields);

    void Setup(const LegalPopupConfiguration::PopupItem& item) override;

private:
    Ref<Kelto::UI::KUIText> _text;
    Ref<OpenLinkButtonEffect> _buttonEffect;
};

/// Opens the link under a click on the notice's rich text.
class LinkHandler : public Component, public IPointerClickHandler {
public:
    static void Describe(Fields<LinkHandler>& fields);

    const std::string& GetLocalizationKey() const { return _localizationKey; }
    void SetLocalizationKey(std::string key) { _localizationKey = std::move(key); }

    void OnPointerClick(PointerEventData& event) override;
    /// The configured link whose text key is the id, if any.
    static std::optional<LegalPopupConfiguration::PopupItem> FindLink(const std::string& id);
    void OpenLink(const LegalPopupConfiguration::PopupItem& item) const;

protected:
    void WhenCreated() override;

private:
    Ref<Kelto::UI::KUIText> _text;
    std::string _localizationKey;
    bool _useWebView = true;
    /// Played on the interface's channel when a finger taps a link, as a button answers.
    std::shared_ptr<AudioClip> _clickSound;
};

}
