// Layer names (0-31) shared by drawing and physics, and masks built from them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace LayerMask {
// -1 when the name is unknown.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
// Names a layer (the engine names 0 "Default", 2 "Ignore Raycast", 5 "UI").
void SetLayerName(int layer, std::string name);
// A mask with the bits of the named layers; unknown names add nothing.
uint32_t GetMask(std::initializer_list<std::string_view> names);
constexpr uint32_t kAll = 0xffffffffu;
}  // namespace LayerMask

}  // namespace engine
