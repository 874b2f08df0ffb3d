#pragma once

#include <string>
#include <string_view>

namespace Engine {

enum class DigestKind { Md5, Sha1, Sha256, Sha512 };

/// Digests come back as raw bytes; Encoding turns them into text.
namespace Digest {

std::string Of(DigestKind kind, std::string_view bytes);
/// Streams the file; throws as FileSystem does.
std::string OfFile(DigestKind kind, const std::string& path);

}

}
