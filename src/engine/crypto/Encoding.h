#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Bytes, which are held in a std::string, as text and back.
namespace Engine::Encoding {

std::string ToBase64(std::string_view bytes);
/// White space is skipped; anything else that is not Base64 fails.
std::optional<std::string> TryFromBase64(std::string_view text);
/// Throws FormatError.
std::string FromBase64(std::string_view text);

std::string ToLowerHex(std::string_view bytes);
std::string ToUpperHex(std::string_view bytes);

/// Turns each UTF-16 unit of a character outside ASCII into "?".
std::string ToAscii(std::string_view utf8);
std::string ToUtf16LittleEndian(std::string_view utf8);

}
