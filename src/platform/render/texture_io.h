// Loading and saving textures as image files (PNG and what SDL_image reads).
// LoadTexture finds the file by resource path (see platform/resources) and caches the texture per
// engine by path, so every caller gets the same texture; it is kept in the asset store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

struct SDL_Surface;

namespace engine {

// Null with a log line when the path is refused, missing or not a picture.
std::shared_ptr<Texture2D> LoadTexture(std::string_view resourcePath);
// Decodes an image held in memory (no cache).
std::shared_ptr<Texture2D> TextureFromImageBytes(std::span<const uint8_t> bytes, std::string name);
// Copies any SDL surface into a new texture (rows turned so that row 0 is the bottom one).
std::shared_ptr<Texture2D> TextureFromSurface(SDL_Surface* surface, std::string name, bool keep = true);
// Writes the texture as PNG. False with a log line on failure.
bool SaveTexturePNG(const Texture2D& texture, const std::filesystem::path& file);

}  // namespace engine
