#pragma once

#include "engine/core/Errors.h"

namespace Engine {

/// A key, certificate or cipher text that cannot be used.
class CryptoError : public Error {
public:
    using Error::Error;
};

}
