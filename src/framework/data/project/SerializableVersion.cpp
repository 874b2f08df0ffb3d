/*
 * Turns version text into a stored value with a development flag, and that value back into a
 * Version.
 */
#include "framework/data/project/SerializableVersion.h"

#include "engine/core/Strings.h"
#include "engine/core/XmlNode.h"
#include "framework/foundation/collections/ValueConversion.h"

namespace Kelto {

SerializableVersion SerializableVersion::Parse(const std::string& value) {
    const std::vector<std::string> pieces = Strings::Split(Strings::Replace(value, "_", "-"), '-');
    std::string candidate = pieces.front();
    if (pieces.size() > 1) {
        // The last numeric piece wins, and a whole number gets two decimals first:
        // "core_1.2.3-dev" gives "1.2.3" and "core-5" gives "5.00". Text without a separator skips
        // this, so "5" stays as it is.
        for (std::string piece : pieces) {
            if (const auto whole = Conversion::ParseWholeNumber(piece))
                piece = fmt::format("{:.2f}", static_cast<float>(*whole));
            if (piece.find_first_not_of("0123456789.") == std::string::npos) candidate = piece;
        }
    }
    SerializableVersion version(TryParseVersion(candidate));
    // Tested on the raw text, where "_" has not become "-": "1.2.3_dev" is not a development
    // build.
    version.SetDev(value.ends_with(DevSuffix));
    return version;
}

std::optional<Version> SerializableVersion::ToVersion() const {
    return m_Value.empty() ? std::nullopt : std::optional(Version::Parse(m_Value));
}

void SerializableVersion::Read(const XmlNode& node, LoadContext&) { *this = Parse(node.Text); }

}
