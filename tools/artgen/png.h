// PNG encoding for the art generator: 8-bit RGBA, per-row filters chosen by a fixed rule and zlib at a
// fixed level, so the same pixels always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Returns no bytes when compression fails.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

// Writes the file only when its bytes differ from what is there, so an unchanged picture keeps its
// time stamp. Creates missing folders. Returns false (with a reason) when the file cannot be written.
bool WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace artgen
