#include "engine/crypto/Guid.h"

#include "engine/crypto/Encoding.h"
#include "engine/crypto/OpenSsl.h"

#include <openssl/rand.h>

namespace Engine::Guid {

std::string New() {
    std::string bytes(16, '\0');
    OpenSsl::Check(RAND_bytes(OpenSsl::Output(bytes), int(bytes.size())) == 1);
    // The version and variant bits of a random identifier (RFC 4122).
    bytes[6] = char((bytes[6] & 0x0F) | 0x40);
    bytes[8] = char((bytes[8] & 0x3F) | 0x80);
    std::string text = Encoding::ToLowerHex(bytes);
    for (const int position : {8, 13, 18, 23})
        text.insert(position, 1, '-');
    return text;
}

}
