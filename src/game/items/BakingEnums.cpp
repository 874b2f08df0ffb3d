/*
 * Converts between asset names in mixed case and enum names in capitals with underscores, working
 * on decoded characters rather than bytes.
 */
#include "game/items/BakingEnums.h"

#include "engine/core/Strings.h"

namespace Kelto::Baking {

std::string BakingEnums::AssetNameToEnum(std::string_view assetName) {
    // Without this, "BOWL" would be split at each capital into "B_O_W_L".
    if (IsAlreadyAssetNameToEnum(assetName)) return std::string(assetName);

    std::string result;
    bool followsLetter = false;
    for (const char32_t character : Strings::DecodeUtf8(assetName)) {
        const bool isLetter = Strings::IsLetter(character);
        // Only a letter can be followed by a break, so "Cake2Go" gives "CAKE_2GO", which
        // `EnumToAssetName` turns into "Cake2go".
        if (followsLetter && (!isLetter || Strings::IsUpper(character))) result += '_';
        Strings::AppendUtf8(result, character);
        followsLetter = isLetter;
    }
    return Strings::ToUpper(result);
}

bool BakingEnums::IsAlreadyAssetNameToEnum(std::string_view assetName) {
    return std::ranges::all_of(Strings::DecodeUtf8(assetName), [](char32_t character) {
        return !Strings::IsLower(character) &&
               (character == '_' || Strings::IsLetter(character) || Strings::IsDigit(character));
    });
}

std::string BakingEnums::EnumToAssetName(std::string_view enumValue) {
    std::string result;
    for (const std::string& word : Strings::Split(Strings::ToLower(enumValue), '_')) {
        // Doubled or outer underscores give empty words, on which `substr(1)` would throw.
        if (word.empty()) continue;
        const std::u32string letters = Strings::DecodeUtf8(word);
        result += Strings::ToUpper(Strings::EncodeUtf8(letters.substr(0, 1))) + Strings::EncodeUtf8(letters.substr(1));
    }
    return result;
}

}
