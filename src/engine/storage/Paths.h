#pragma once

#include <string>
#include <string_view>

/// Work on the text of a path; nothing here touches the disk.
namespace Engine::Paths {

/// Joins with "/". An empty piece is skipped, and an absolute piece starts the path anew.
std::string Combine(std::string_view first, std::string_view second);

template <class... More>
std::string Combine(std::string_view first, std::string_view second, std::string_view third, const More&... more) {
    return Combine(Combine(first, second), third, more...);
}

std::string GetDirectoryName(std::string_view path);
std::string GetFileName(std::string_view path);
std::string GetFileNameWithoutExtension(std::string_view path);
/// With its dot, or empty.
std::string GetExtension(std::string_view path);
/// `extension` may come with or without its dot; an empty one removes the extension.
std::string ChangeExtension(std::string_view path, std::string_view extension);

/// Whether a path that came from outside stays below the folder it is joined to: not absolute, and without "..".
bool IsSafeRelative(std::string_view path);

}
