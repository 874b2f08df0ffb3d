/*
 * Takes an address apart, brings its parts into canonical form and joins them again. `TryParse`
 * cuts off the scheme, the fragment and the query, then the authority and path, and
 * `ReadAuthority` splits the authority into user, host and port. Parts are escaped or checked as
 * they are stored, so `GetAbsoluteUri` only has to concatenate them. The constructor, which
 * `FromFilePath` goes through, turns an empty result into a FormatError.
 */
#include "engine/core/Uri.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace Engine {

namespace {

bool IsAlphanumericOr(char c, std::string_view others) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || others.find(c) != others.npos;
}

bool IsMadeOf(std::string_view text, std::string_view others) {
    return std::ranges::all_of(text, [&](char c) { return IsAlphanumericOr(c, others); });
}

/// The byte that a text starting with "%XX" stands for.
std::optional<char> LeadingEscape(std::string_view text) {
    if (text.size() < 3 || text[0] != '%') return {};
    unsigned char value = 0;
    // Both digits must be consumed, so "%4G" is no escape.
    if (std::from_chars(text.data() + 1, text.data() + 3, value, 16).ptr != text.data() + 3) return {};
    return char(value);
}

std::string EscapeAllBut(std::string_view text, std::string_view kept) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A percent sign that starts no valid escape is encoded even where "%" is kept: "100%"
        // becomes "100%25", while "%41" stays.
        const bool strayPercent = text[i] == '%' && !LeadingEscape(text.substr(i));
        if (IsAlphanumericOr(text[i], kept) && !strayPercent)
            escaped += text[i];
        else
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(text[i]));
    }
    return escaped;
}

std::string EscapeIllegal(std::string_view text) { return EscapeAllBut(text, "-._~:/?#[]@!$&'()*+,;=%"); }

/// Splits off everything from the first `mark` on.
std::string_view CutTail(std::string_view& text, char mark) {
    // The tail keeps its mark. Without a mark it is empty and the text stays whole.
    const std::string_view tail = text.substr(std::min(text.find(mark), text.size()));
    text.remove_suffix(tail.size());
    return tail;
}

bool IsUnsafeOnDisk(const std::string& plainPath) {
    // The added slashes let a ".." at either end match as a whole segment, while "a..b" does not.
    return ("/" + plainPath + "/").find("/../") != plainPath.npos || plainPath.find('\0') != plainPath.npos;
}

/// Resolves "." and "..". Fails for a segment that hides a ".." behind an escaped slash, or holds a zero byte.
std::optional<std::string> ResolveDotSegments(std::string_view path) {
    std::vector<std::string> kept;
    bool endsInFolder = false;
    for (const auto& segment : Strings::Split(path.substr(path.empty() ? 0 : 1), '/')) {
        // Dots are recognised unescaped, so "%2E%2E" counts as "..", but a kept segment stays
        // escaped.
        const std::string plain = Uri::UnescapeDataString(segment);
        endsInFolder = plain == "." || plain == "..";
        // At the root, ".." has nothing to remove and is dropped: "/../a" gives "/a".
        if (plain == ".." && !kept.empty()) kept.pop_back();
        if (endsInFolder) continue;
        if (IsUnsafeOnDisk(plain)) return {};
        kept.emplace_back(segment);
    }
    std::string resolved;
    for (const auto& segment : kept)
        resolved += "/" + segment;
    // A final dot segment names a folder, so "/a/b/.." gives "/a/". An empty path gives "/".
    return endsInFolder || resolved.empty() ? resolved + "/" : resolved;
}

}

Uri::Uri(std::string_view text) {
    auto parsed = TryParse(text);
    if (!parsed) throw FormatError(fmt::format("Invalid URI: \"{}\".", text));
    *this = std::move(*parsed);
}

std::optional<Uri> Uri::TryParse(std::string_view text) {
    const std::string trimmed(Strings::Trim(text));
    std::string_view scheme = trimmed;
    std::string_view rest = CutTail(scheme, ':');
    // `IsMadeOf` must come before `std::isalpha`, which is undefined for negative chars.
    if (rest.empty() || scheme.empty() || !IsMadeOf(scheme, "+-.") || !std::isalpha(scheme.front())) return {};
    rest.remove_prefix(1);

    Uri uri;
    uri.m_Scheme = Strings::ToLower(scheme);
    // The fragment goes first, since a "?" after the "#" belongs to it.
    uri.m_Fragment = EscapeIllegal(CutTail(rest, '#'));
    uri.m_Query = EscapeIllegal(CutTail(rest, '?'));
    uri.m_HasAuthority = rest.starts_with("//");
    if (uri.m_HasAuthority) {
        rest.remove_prefix(2);
        // This cut leaves only the authority in `rest` for `ReadAuthority`, which also needs
        // `m_Scheme` to be set.
        const auto path = ResolveDotSegments(EscapeIllegal(CutTail(rest, '/')));
        if (!path || !uri.ReadAuthority(rest)) return {};
        uri.m_Path = *path;
    } else {
        uri.m_Path = EscapeIllegal(rest);
        if (IsUnsafeOnDisk(uri.GetLocalPath())) return {};
    }
    if (uri.m_Host.empty() && (uri.m_Scheme == "http" || uri.m_Scheme == "https")) return {};
    return uri;
}

bool Uri::ReadAuthority(std::string_view authority) {
    if (const auto at = authority.rfind('@'); at != authority.npos) {
        m_User = EscapeIllegal(authority.substr(0, at + 1));
        authority.remove_prefix(at + 1);
    }
    // An authority that ends in "]" is a bracketed host without a port, so its colons are left
    // alone.
    if (const auto colon = authority.rfind(':'); colon != authority.npos && !authority.ends_with(']')) {
        m_Port = authority.substr(colon);
        authority = authority.substr(0, colon);
        if (m_Port.find_first_not_of("0123456789", 1) != m_Port.npos) return false;
        // Dropping the default port makes addresses with and without it compare equal. Other
        // schemes lose only a bare colon.
        if (m_Port == (m_Scheme == "https" ? ":443" : m_Scheme == "http" ? ":80" : ":")) m_Port.clear();
    }
    m_Host = Strings::ToLower(authority);
    return IsMadeOf(m_Host, m_Host.starts_with('[') ? "[]:." : "-._");
}

Uri Uri::FromFilePath(std::string_view path) {
    if (!path.starts_with('/')) throw FormatError(fmt::format("\"{}\" is not an absolute path.", path));
    // "%", "?" and "#" are not kept, so they stay part of the file name when the address is
    // parsed.
    return Uri("file://" + EscapeAllBut(path, "-._~/"));
}

std::string Uri::EscapeDataString(std::string_view text) { return EscapeAllBut(text, "-._~"); }

std::string Uri::UnescapeDataString(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    // Runs without a percent sign are taken whole: the preferences hold texts of many megabytes.
    for (std::size_t percent; (percent = text.find('%')) != std::string_view::npos;) {
        plain.append(text.substr(0, percent));
        text.remove_prefix(percent);
        const auto escaped = LeadingEscape(text);
        // A stray percent sign is copied as it is, and only that one byte is skipped.
        plain += escaped.value_or(text.front());
        text.remove_prefix(escaped ? 3 : 1);
    }
    plain.append(text);
    return plain;
}

std::string Uri::GetAbsoluteUri() const {
    return m_Scheme + (m_HasAuthority ? "://" : ":") + m_User + m_Host + m_Port + m_Path + m_Query + m_Fragment;
}

}
