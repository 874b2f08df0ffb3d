#pragma once

#include <filesystem>
#include <stdexcept>

namespace Atlas {

/// A fault in one file, worded like a compiler's so that editors can jump to it.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::filesystem::path& file, const std::string& message)
        : std::runtime_error(file.string() + ": error: " + message) {}
};

}
