/*
 * Keeps one process-wide table of 32 layer names that lookups scan and renames edit in place.
 */
#include "platform/core/layers.h"

#include <array>

namespace engine::LayerMask {

namespace {
// Built on the first call, so static initializers elsewhere can use it too.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

// Unnamed layers are skipped, so an empty name gives -1; among duplicates the lowest index wins.
int NameToLayer(std::string_view name) {
  auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<size_t>(layer)];
}

void SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // With the initial names, "Default" and "UI" give 1 | 32 = 33.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace engine::LayerMask
