#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::Localization {

/// Texts by locale that take the place of the built-in ones, so that wording can change without a new release:
/// {"fr": {"TITLE": "Bonjour"}}.
class OverridesConfiguration : public FilterableConfiguration {
public:
    using Strings = OrderedMap<std::string, std::string>;

    struct Keys {
        static constexpr const char* DefaultEntry = "en";
    };

    std::string GetKey() const override { return "LocalizationOverrides"; }

    /// A new table of the texts for exactly this locale identifier, references decoded; none without one.
    std::optional<Strings> Get(const std::string& localeID) const;

protected:
    /// Throws for a member that is not an object of texts; the previous texts then stay.
    void LoadFromJsonFile(const JsonFile& configuration) override;

private:
    std::optional<OrderedMap<std::string, Strings>> m_Content;
};

}
