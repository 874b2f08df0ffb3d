#include "engine/crypto/Digest.h"

#include "engine/crypto/OpenSsl.h"
#include "engine/storage/FileSystem.h"

namespace Engine::Digest {

namespace {

/// `feed` is given a function to pass the bytes to, in as many pieces as it likes.
template <class Feed>
std::string ComputeDigest(DigestKind kind, Feed feed) {
    const auto context = OpenSsl::Own(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    OpenSsl::Check(EVP_DigestInit(context.get(), OpenSsl::GetAlgorithm(kind)));
    feed([&](std::string_view bytes) { OpenSsl::Check(EVP_DigestUpdate(context.get(), bytes.data(), bytes.size())); });
    std::string digest(EVP_MD_CTX_get_size(context.get()), '\0');
    OpenSsl::Check(EVP_DigestFinal(context.get(), OpenSsl::Output(digest), nullptr));
    return digest;
}

}

std::string Of(DigestKind kind, std::string_view bytes) {
    return ComputeDigest(kind, [&](const auto& take) { take(bytes); });
}

std::string OfFile(DigestKind kind, const std::string& path) {
    return ComputeDigest(kind, [&](const auto& take) { FileSystem::ReadInChunks(path, take); });
}

}
