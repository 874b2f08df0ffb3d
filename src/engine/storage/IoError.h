/*
 * Errors of disk work, split so callers can single out missing files.
 */
#pragma once

#include "engine/core/Errors.h"

namespace Engine {

class IoError : public Error {
public:
    using Error::Error;
};

class FileNotFoundError : public IoError {
public:
    using IoError::IoError;
};

}
