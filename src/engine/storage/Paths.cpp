/*
 * Splits and joins paths purely by their characters, with "/" as the separator; the functions that
 * drop or change an extension rely on GetExtension.
 */
#include "engine/storage/Paths.h"

#include "engine/core/Strings.h"

namespace Engine::Paths {

std::string Combine(std::string_view first, std::string_view second) {
    if (first.empty() || second.starts_with('/')) return std::string(second);
    std::string path(first);
    if (!second.empty() && !first.ends_with('/')) path += '/';
    return path += second;
}

std::string GetDirectoryName(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == path.npos) return {};
    // The root keeps its slash: "/a" gives "/", but "/a/b" gives "/a".
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

// Without a slash, npos + 1 wraps to 0 and the whole path is kept.
std::string GetFileName(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

std::string GetFileNameWithoutExtension(std::string_view path) { return ChangeExtension(GetFileName(path), ""); }

std::string GetExtension(std::string_view path) {
    const auto mark = path.find_last_of("./");
    // A slash after the last dot means no extension, as in "a.b/c".
    return mark == path.npos || path[mark] == '/' ? std::string() : std::string(path.substr(mark));
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
    std::string changed(path.substr(0, path.size() - GetExtension(path).size()));
    if (!extension.empty() && !extension.starts_with('.')) changed += '.';
    return changed += extension;
}

bool IsSafeRelative(std::string_view path) {
    // The added slashes make ".." match only as a whole piece: "a/.." is refused, "a..b" is not.
    return !path.starts_with('/') && path.find('\0') == path.npos &&
           !Strings::Contains("/" + std::string(path) + "/", "/../");
}

}
