#include "engine/crypto/Encoding.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"
#include "engine/crypto/OpenSsl.h"

#include <fmt/format.h>

namespace Engine::Encoding {

namespace {

std::u16string ToUtf16Units(std::string_view utf8) {
    std::u16string units;
    for (const char32_t character : Strings::DecodeUtf8(utf8)) {
        if (character < 0x10000) {
            units += char16_t(character);
        } else {
            units += char16_t(0xD800 + ((character - 0x10000) >> 10));
            units += char16_t(0xDC00 + (character & 0x3FF));
        }
    }
    return units;
}

}

std::string ToBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(OpenSsl::Output(text), OpenSsl::Input(bytes), int(bytes.size())));
    return text;
}

std::optional<std::string> TryFromBase64(std::string_view text) {
    std::string compact(text);
    std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // The library is lenient about misplaced padding and trailing rubbish.
    const std::size_t digits = std::min(
        compact.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"), compact.size());
    const std::size_t padding = compact.size() - digits;
    if (compact.size() % 4 != 0 || padding > 2 || compact.find_first_not_of('=', digits) != compact.npos) return {};

    std::string bytes(compact.size() / 4 * 3, '\0');
    EVP_DecodeBlock(OpenSsl::Output(bytes), OpenSsl::Input(compact), int(compact.size()));
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string FromBase64(std::string_view text) {
    if (auto bytes = TryFromBase64(text)) return std::move(*bytes);
    throw FormatError("The text is not valid Base64.");
}

std::string ToLowerHex(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes)
        text += fmt::format("{:02x}", byte);
    return text;
}

std::string ToUpperHex(std::string_view bytes) { return Strings::ToUpper(ToLowerHex(bytes)); }

std::string ToAscii(std::string_view utf8) {
    std::string ascii;
    for (const char16_t unit : ToUtf16Units(utf8))
        ascii += unit < 0x80 ? char(unit) : '?';
    return ascii;
}

std::string ToUtf16LittleEndian(std::string_view utf8) {
    std::string bytes;
    for (const char16_t unit : ToUtf16Units(utf8))
        bytes += {char(unit & 0xFF), char(unit >> 8)};
    return bytes;
}

}
