// Resources: finds the game's data files (art, animation controllers, tables, the text table) by
// resource path, e.g. "art/zombie/head.png" or "anim/zombie.json".
//
// A resource path is relative, uses "/" between parts and never leaves its root: absolute paths,
// "..", backslashes, NUL bytes and empty parts are refused with a log line. Roots are searched in
// order, so a file under the assets folder overrides the generated one of the same name.
// Default roots: $THREEFOLD_ASSETS when set, else the source tree's assets folder and
// <exe dir>/assets; then $THREEFOLD_GENERATED when set, else the build tree's generated folder
// and <exe dir>/generated.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Resources {

// The file a resource path names in the first root that has it; nullopt with a log line when the
// path is refused or no root has the file.
std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);
std::optional<std::string> LoadText(std::string_view resourcePath);
std::optional<std::vector<uint8_t>> LoadBytes(std::string_view resourcePath);

// Replaces the search roots (tests); an empty list goes back to the default roots.
void SetRoots(std::vector<std::filesystem::path> roots);
std::vector<std::filesystem::path> Roots();

// True when `resourcePath` is a well-formed relative resource path (see above).
bool IsValidPath(std::string_view resourcePath);

}  // namespace engine::Resources
