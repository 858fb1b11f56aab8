// Sorting layers and sorting groups.
// Sorting layers are process-wide names in draw order ("Default" always exists). Renderers keep the
// layer by name; an unknown name draws as "Default".
// A SortingGroup makes its whole subtree sort as one unit at its own layer and order among its
// siblings; inside the group, renderers sort by their own layer, order and creation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace engine {

namespace SortingLayers {
// Replaces the list (draw order, back to front). "Default" is added at the front when missing.
void Set(std::vector<std::string> namesBackToFront);
std::vector<std::string> Names();
// Position in draw order; 0 for unknown names ("Default" sits wherever the list puts it).
int ValueOf(std::string_view name);
bool Exists(std::string_view name);
// Changes whenever the list changes, so renderers can cache ValueOf.
uint64_t Version();
}  // namespace SortingLayers

// Creation order shared by renderers and groups: the last tie-breaker of draw order.
uint64_t NextDrawSequence();

class SortingGroup : public Component {
  ENGINE_COMPONENT(SortingGroup)
 public:
  SortingGroup() : seq_(NextDrawSequence()) {}
  SortingGroup(const SortingGroup& o)
      : Component(o), layerName_(o.layerName_), order_(o.order_), seq_(NextDrawSequence()) {}

  const std::string& sortingLayerName() const { return layerName_; }
  void set_sortingLayerName(std::string n) { layerName_ = std::move(n); }
  int sortingOrder() const { return order_; }
  void set_sortingOrder(int o) { order_ = o; }
  uint64_t drawSequence() const { return seq_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string layerName_ = "Default";
  int order_ = 0;
  uint64_t seq_;
};

}  // namespace engine
