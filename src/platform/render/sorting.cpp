/*
 * Keeps one process-wide list of layer names behind a mutex. An atomic version beside it lets
 * renderers reuse a looked-up position until Set replaces the list. Creation numbers for
 * draw-order ties come from a separate counter, and enabled sorting groups are counted in the
 * render module.
 */
#include "platform/render/sorting.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/core/engine.h"
#include "platform/render/render_module.h"

namespace engine {

namespace {
struct LayerTable {
  std::mutex mu;
  std::vector<std::string> names{"Default"};
  // Starts at 1, so a renderer's cached 0 means its position has not been looked up yet.
  std::atomic<uint64_t> version{1};
};
LayerTable& Layers() {
  // Not freed, so the table outlives static objects.
  static LayerTable* t = new LayerTable;
  return *t;
}
std::atomic<uint64_t> g_drawSeq{1};
}  // namespace

uint64_t NextDrawSequence() { return g_drawSeq.fetch_add(1); }

namespace SortingLayers {
void Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  LayerTable& t = Layers();
  std::lock_guard lock(t.mu);
  t.names = std::move(names);
  ++t.version;
}
std::vector<std::string> Names() {
  LayerTable& t = Layers();
  std::lock_guard lock(t.mu);
  return t.names;
}
int ValueOf(std::string_view name) {
  LayerTable& t = Layers();
  std::lock_guard lock(t.mu);
  for (size_t i = 0; i < t.names.size(); ++i)
    if (t.names[i] == name) return static_cast<int>(i);
  // With Back, Default, Front, an unknown name gives 1.
  for (size_t i = 0; i < t.names.size(); ++i)
    if (t.names[i] == "Default") return static_cast<int>(i);
  return 0;
}
bool Exists(std::string_view name) {
  LayerTable& t = Layers();
  std::lock_guard lock(t.mu);
  return std::find(t.names.begin(), t.names.end(), name) != t.names.end();
}
uint64_t Version() { return Layers().version.load(); }
}  // namespace SortingLayers

void SortingGroup::OnEnable() {
  if (Engine* e = Engine::Current()) e->GetModule<RenderModule>().AddSortingGroup();
}

void SortingGroup::OnDisable() {
  // Without an engine or render module there is no count to lower.
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindModule<RenderModule>()) r->RemoveSortingGroup();
}

}  // namespace engine
