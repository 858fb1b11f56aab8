// Replaces a file so that a crash at any moment leaves either the old or the new content:
// write "<target>.tmp", fsync it, rename it over the target, fsync the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// False with a reason in `error` (the old file is then untouched).
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> data, std::string& error);

}  // namespace engine
