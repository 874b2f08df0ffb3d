#pragma once

#include <filesystem>

namespace Atlas {

struct Description;

/// Writes one picture of all the drawings of a folder, each in its frame with its name, size and pivot.
void WriteContactSheet(const Description& description, const std::filesystem::path& file);

}
