/*
 * Shows text that follows the current locale, corrects line breaks for languages written without
 * spaces, and bends text along an arc. A change of key or locale leads to `UpdateLocalization`,
 * which looks the text up, passes it through `SetValue` and then settles style and font.
 * `SetValue` only marks the text for reformatting; `AfterFrame` later has the formatter lay it
 * out, add breaks and repeat until a pass changes nothing. The curved text keeps its width matched
 * to its radius and wrap angle each frame, and bends its vertices in `ModifyMesh`.
 */
#include "framework/ui/widgets/KUIText.h"

#include "engine/core/Strings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "framework/flow/localization/ILocalizationService.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIText, Text);

namespace {

const std::vector<std::string> CjkLanguageCodes{"zh", "ja", "ko"};
const std::vector<std::string> LanguagesThatDontUseSpaces{"zh", "zh-Hant"};

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // The search resumes behind the inserted text, so a replacement is not searched again. `what`
    // must not be empty, as it would match forever.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}

void KUIText::Describe(Fields<KUIText>& fields) {
    fields.Optional("localizationKey", &KUIText::_localizationKey);
    fields.Optional("isUppercase", &KUIText::_isUppercase);
}

std::string KUIText::GetLocalizedText(const std::string& key, const std::string& defaultValue) {
    const auto service = CoreServices::Get<Localization::ILocalizationService>();
    return service ? service->GetText(key, defaultValue) : defaultValue;
}

void KUIText::SetLocalizationKey(std::string key) {
    _localizationKey = std::move(key);
    UnregisterDelegates();
    // An empty key stops the listening and keeps the shown text, though `UpdateLocalization` still
    // refreshes style and font.
    if (!_localizationKey.empty() && IsActiveAndEnabled()) RegisterDelegates();
    UpdateLocalization();
}

void KUIText::SetValue(std::string value) {
    if (!value.empty()) {
        if (_isUppercase) value = Strings::ToUpper(value);
        const auto service = CoreServices::Get<Localization::ILocalizationService>();
        if (service && service->GetLocale() && Contains(LanguagesThatDontUseSpaces, service->GetLocale()->GetID())) {
            // Here the marks are dropped and the line breaks corrected in `AfterFrame`; for other
            // locales each mark becomes a space, where a line can wrap.
            value = ReplaceAll(std::move(value), ZeroWidthSpace, "");
            _requiresReformating = true;
        } else {
            value = ReplaceAll(std::move(value), ZeroWidthSpace, " ");
        }
    }
    if (value != GetText()) SetText(std::move(value));
}

void KUIText::SetStyle(FontStyle fontStyle) {
    if (fontStyle == GetFontStyle()) return;
    _fontStyle = fontStyle;
    SetFontStyle(fontStyle);
}

void KUIText::UpdateLocalization() {
    if (!_localizationKey.empty()) {
        const std::string text = GetLocalizedText(_localizationKey, "");
        // An empty lookup keeps the shown text. Getting the key itself back counts as not found,
        // and the text from creation is shown.
        if (!text.empty()) SetValue(text == _localizationKey ? _defaultValue : text);
    }
    const auto service = CoreServices::Get<Localization::ILocalizationService>();
    if (!service) return;
    const std::optional<Localization::Locale>& locale = service->GetLocale();
    const std::string tag = locale ? locale->GetLanguage().GetTag() : std::string();
    // `_fontStyle` is left alone, so the style returns when the locale leaves these languages.
    SetFontStyle(Contains(CjkLanguageCodes, tag) ? FontStyle::Normal : _fontStyle);
    // The earlier font goes back first because the localized font is looked up by the current one;
    // otherwise a second change of locale would search by the first locale's font.
    if (_previousFont && _previousFont != GetFont()) SetFont(_previousFont);
    if (!locale) return;
    const Localization::LocalizedFont* localized = service->GetFont(*locale, GetFont());
    if (localized && localized->GetFont() && localized->GetFont() != GetFont()) {
        _previousFont = GetFont();
        SetFont(localized->GetFont());
    }
}

void KUIText::OnLocaleUpdated(const Localization::Locale&) { UpdateLocalization(); }

void KUIText::RegisterDelegates() {
    if (_localizationKey.empty()) return;
    if (const auto service = CoreServices::Get<Localization::ILocalizationService>())
        service->LocaleUpdated.AddOnce(this, &KUIText::OnLocaleUpdated);
}

void KUIText::UnregisterDelegates() {
    if (const auto service = CoreServices::Get<Localization::ILocalizationService>())
        service->LocaleUpdated.Remove(this, &KUIText::OnLocaleUpdated);
}

void KUIText::WhenCreated() {
    Text::WhenCreated();
    _fontStyle = GetFontStyle();
    _defaultValue = GetText();
}

void KUIText::WhenEnabled() {
    Text::WhenEnabled();
    RegisterDelegates();
    // Catches up with a locale change missed while disabled.
    UpdateLocalization();
}

void KUIText::WhenDisabled() {
    UnregisterDelegates();
    Text::WhenDisabled();
}

void KUIText::WhenDestroyed() {
    UnregisterDelegates();
    Text::WhenDestroyed();
}

void KUIText::AfterFrame() {
    Text::AfterFrame();
    // `FormatText` sets the text directly rather than through `SetValue`, so the flag is not
    // raised again.
    if (!std::exchange(_requiresReformating, false)) return;
    TextLineBreakFormatter::FormatText(this);
}

const std::vector<char32_t>& TextLineBreakFormatter::GetAvoidAtStartOfLine() {
    static const std::vector<char32_t> s_avoid{
        U'\uFF0C', U',',      U'\u3002', U'\uFF01', U'\uFF1F', U'\uFF1A', U';',      U'\u300D', U'\u300F', U'\uFF3D',
        U'\uFF5D', U'\uFF1E', U'\u300B', U'\u3009', U'\uFF0D', U'\u22EF', U'\uFF09', U'\uFF08', U'\u3001',
    };
    return s_avoid;
}

namespace {

bool IsAvoidedAtStart(char32_t character) {
    const auto& avoid = TextLineBreakFormatter::GetAvoidAtStartOfLine();
    return std::find(avoid.begin(), avoid.end(), character) != avoid.end();
}

}

// Walks back from `from` to the nearest character that may start a line. Meeting a break or
// running past the start of the text gives `from` back, and the caller then checks whether that
// place is usable.
int TextLineBreakFormatter::FindNextMostValidIndex(int from, const std::u32string& content) {
    for (int at = from; at >= 0; --at) {
        if (content[at] == U'\n') return from;
        if (!IsAvoidedAtStart(content[at])) return at;
    }
    return from;
}

// With `abc,d` wrapped before the comma, the line starts are 0 and 3; the walk back stops at `c`,
// and a break put before it gives `ab` and `c,d`. Returns true when nothing was moved.
bool TextLineBreakFormatter::GenerateText(const std::vector<int>& lineStarts, std::u32string& content) {
    int offset = 0;
    bool moved = false;
    // The first line has nothing before it to take a character from.
    for (size_t line = 1; line < lineStarts.size(); ++line) {
        const int start = lineStarts[line];
        if (start <= 0 || start >= std::ssize(content) - offset) continue;
        if (!IsAvoidedAtStart(content[start + offset])) continue;
        const int from = offset + start - 1;
        const int at = FindNextMostValidIndex(from, content);
        if (at == from && (IsAvoidedAtStart(content[from]) || content[from] == U'\n')) continue;
        content.insert(content.begin() + at, U'\n');
        // Only the inserted break shifts what follows.
        offset += 1;
        moved = true;
    }
    return !moved;
}

void TextLineBreakFormatter::FormatText(const Ref<Text>& text) {
    if (!text) {
        Log::Warning("Cannot find text to reformat.");
        return;
    }
    UiCanvas::RefreshAll();
    std::u32string content = Strings::DecodeUtf8(text->GetText());
    // Every pass that moves something adds a break, so the passes end within one per character.
    for (size_t pass = 0; pass <= content.size(); ++pass) {
        // Each pass lays out the text set by the one before, since a new break can shift the lines
        // after it.
        const TextLayout layout = text->LayOutFor(text->GetRectTransform()->GetRect().GetSize());
        std::vector<int> lineStarts;
        for (const TextLayout::Line& line : layout.GetLines())
            lineStarts.push_back(line.FirstCharacter);
        const bool isSettled = GenerateText(lineStarts, content);
        text->SetText(Strings::EncodeUtf8(content));
        if (isSettled) return;
    }
}

}

namespace Kelto::UI {

REGISTER_TYPE(KUICurvedText, KUIText);

void KUICurvedText::Describe(Fields<KUICurvedText>& fields) {
    fields.Optional("radius", &KUICurvedText::radius);
    fields.Optional("wrapAngle", &KUICurvedText::wrapAngle);
    fields.Optional("scaleFactor", &KUICurvedText::scaleFactor);
}

float KUICurvedText::GetCircumference() {
    if (_radius != radius || _scaleFactor != scaleFactor) {
        _circumference = radius * 6.2831855f * scaleFactor;
        _radius = radius;
        _scaleFactor = scaleFactor;
    }
    return _circumference;
}

void KUICurvedText::EachFrame() {
    KUIText::EachFrame();
    // A radius of 100 at scale 1 gives a circumference of about 628, so a wrap angle of 180 makes
    // the width about 314.
    const float width = GetCircumference() * wrapAngle / 360;
    if (GetRectTransform()->GetSize().x != width) {
        GetRectTransform()->SetSizeWithCurrentAnchors(eAxis::HORIZONTAL, width);
        SetVerticesDirty();
    }
}

void KUICurvedText::ModifyMesh(Mesh& mesh) {
    const float circumference = GetCircumference();
    // Also keeps the division below from a zero circumference.
    if (circumference <= 0) return;
    const float bend = radius * scaleFactor;
    std::vector<Vector3> vertices = mesh.GetVertices();
    for (Vector3& vertex : vertices) {
        // Along the arc clockwise, and outwards from the centre, which lies the radius below the pivot.
        const float angle = glm::radians(-(vertex.x / circumference) * 360);
        // A vertex a quarter of the circumference to the right has an angle of -90 degrees, so
        // `up` is (1, 0) and it lands at (bend + y, -bend); one at x = 0 stays where it was.
        const Vector2 up(-std::sin(angle), std::cos(angle));
        const Vector2 placed = Vector2(0, -bend) + up * (bend + vertex.y);
        vertex = {placed, vertex.z};
    }
    mesh.SetVertices(std::move(vertices));
}

}
