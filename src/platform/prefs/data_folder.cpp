/*
 * Takes the folder from the environment or, when that is unset or empty, from SDL, without
 * trailing slashes.
 */
#include "platform/prefs/data_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace engine {

std::filesystem::path DataFolder() {
  if (const char* env = std::getenv("THREEFOLD_DATA_DIR"); env && *env) return env;
  char* path = SDL_GetPrefPath("Threefold", "Threefold");
  if (!path) {
    Log::Error(std::string("Prefs: no user data folder: ") + SDL_GetError());
    return {};
  }
  // Copied first, because SDL_free releases the buffer.
  std::string out(path);
  SDL_free(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace engine
