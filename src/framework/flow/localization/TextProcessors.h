#pragma once

#include "framework/flow/localization/locales/Locale.h"

namespace Kelto::Localization {

/// Changes a text before it is shown in some languages.
class ITextProcessor {
public:
    virtual ~ITextProcessor() = default;

    virtual bool IsSupported(const Locale& locale) const = 0;
    virtual std::string Process(std::string value) const = 0;
};

/// Texts in Japanese, Korean, Thai and Chinese mark where a line may break with U+2420, which becomes an invisible
/// zero-width space.
class SegmentationProcessor : public ITextProcessor {
public:
    static constexpr std::string_view SpaceControl = "\u2420";
    static constexpr std::string_view ZeroWidthSpace = "\u200B";

    bool IsSupported(const Locale& locale) const override;
    std::string Process(std::string value) const override;
};

/// Strings of one locale folder, by key; never fails on a missing folder or file.
class IContentProvider {
public:
    virtual ~IContentProvider() = default;

    /// With no file name, every file of the folder. A file that does not read throws, naming it.
    virtual OrderedMap<std::string, std::string> GetStrings(const Locale& locale,
                                                            const std::optional<std::string>& fileName) const = 0;
};

/// "XML/LocalizedStrings/EN_US/strings": <LocalizedString><Key>..</Key><Value>..</Value></LocalizedString>.
class XmlContentProvider : public IContentProvider {
public:
    static constexpr const char* PathFormat = "XML/LocalizedStrings/{0}/{1}";

    /// "ZH" for simplified Chinese, "ES_LA" for Latin American Spanish, else the identifier in capitals with "_".
    static std::string GetKeltoLocaleID(const Locale& locale);
    static OrderedMap<std::string, std::string> ReadStrings(const std::string& text, const std::string& name);

    OrderedMap<std::string, std::string> GetStrings(const Locale& locale,
                                                    const std::optional<std::string>& fileName) const override;
};

/// "Configs/Localization/en-US/strings": one flat JSON object of texts.
class JsonContentProvider : public IContentProvider {
public:
    static constexpr const char* PathFormat = "Configs/Localization/{0}/{1}";

    static OrderedMap<std::string, std::string> ReadStrings(const std::string& text, const std::string& name);

    OrderedMap<std::string, std::string> GetStrings(const Locale& locale,
                                                    const std::optional<std::string>& fileName) const override;
};

}
