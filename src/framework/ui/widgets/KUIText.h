#pragma once

#include "engine/ui/Text.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Localization {
class Locale;
}

namespace Kelto::UI {

/// A label that shows the text of its localization key, falling back to what it was written with, in the font of
/// the current language. Zero-width spaces mark where a line may break: they become spaces, or, in languages written
/// without spaces, vanish and the lines are re-flowed so that none starts with closing punctuation.
class KUIText : public Text {
public:
    static void Describe(Fields<KUIText>& fields);

    static constexpr std::string_view ZeroWidthSpace = "\xE2\x80\x8B";

    bool IsLocalized() const { return !_localizationKey.empty(); }
    const std::string& GetLocalizationKey() const { return _localizationKey; }
    void SetLocalizationKey(std::string key);
    const std::string& GetValue() const { return GetText(); }
    void SetValue(std::string value);
    void SetStyle(FontStyle fontStyle);
    bool IsUppercase() const { return _isUppercase; }
    void SetUppercase(bool isUppercase) { _isUppercase = isUppercase; }

    /// The key's text, or `defaultValue` without a localization service.
    static std::string GetLocalizedText(const std::string& key, const std::string& defaultValue);
    void UpdateLocalization();

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void AfterFrame() override;

private:
    void OnLocaleUpdated(const Localization::Locale& locale);
    void RegisterDelegates();
    void UnregisterDelegates();

    std::string _localizationKey;
    bool _isUppercase = false;
    FontStyle _fontStyle = FontStyle::Normal;
    std::string _defaultValue;
    std::shared_ptr<Font> _previousFont;
    bool _requiresReformating = false;
};

/// Moves line breaks so that no line of a label begins with a mark that must close the line before it.
class TextLineBreakFormatter {
public:
    /// The marks that must not start a line.
    static const std::vector<char32_t>& GetAvoidAtStartOfLine();

    /// Lays the label out again and again until no line starts with such a mark.
    static void FormatText(const Ref<Text>& text);
    /// One pass over `content` (UTF-32), whose laid-out lines start at `lineStarts`: answers true when nothing moved.
    static bool GenerateText(const std::vector<int>& lineStarts, std::u32string& content);
    /// The nearest position at or before `from` whose character may start a line; `from` itself when there is none
    /// before a line break or the start of the text.
    static int FindNextMostValidIndex(int from, const std::u32string& content);
};

}

namespace Kelto::UI {

/// A label whose line bends round a circle below it, as round a badge or a cake.
class KUICurvedText : public KUIText {
public:
    static void Describe(Fields<KUICurvedText>& fields);

    /// Of the circle, in the canvas's units.
    float GetCircumference();

protected:
    void EachFrame() override;
    void ModifyMesh(Mesh& mesh) override;

private:
    float radius = 0.5f;
    /// Degrees of the circle that the rectangle's width spans.
    float wrapAngle = 360;
    float scaleFactor = 100;
    float _radius = -1;
    float _scaleFactor = -1;
    float _circumference = -1;
};

}
