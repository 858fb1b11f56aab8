/*
 * Maps an id to a chain of entries through a hash table with linear probing. Add grows the table
 * before it is half exceeded, which guarantees SlotOf a free slot to stop at. SlotOf must not run
 * on an empty table.
 */
#include "damage/entry_index.h"

#include <bit>
#include <utility>

namespace game {

void EntryIndex::Clear() {
  slots_.clear();
  next_.clear();
  used_ = 0;
  shift_ = 32;
}

size_t EntryIndex::SlotOf(int32_t id) const {
  // The product's top bits, which every bit of the id stirs.
  const size_t mask = slots_.size() - 1;
  size_t at = (static_cast<uint32_t>(id) * 0x9E3779B1u) >> shift_;
  while (slots_[at].first != kNone && slots_[at].id != id) at = (at + 1) & mask;
  return at;
}

void EntryIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : 2 * old.size(), Slot{});
  // The shift keeps as many top bits as the table needs: 1024 slots give 32 - 10 = 22.
  shift_ = 32 - std::countr_zero(slots_.size());
  for (const Slot& s : old)
    if (s.first != kNone) slots_[SlotOf(s.id)] = s;
}

void EntryIndex::Add(int32_t id, uint32_t entry) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  if (next_.size() <= entry) next_.resize(entry + 1, kNone);
  Slot& s = slots_[SlotOf(id)];
  if (s.first == kNone) {
    s = {id, entry, entry};
    ++used_;
    return;
  }
  // Adding the chain's last entry again would link it to itself and make a walk endless.
  next_[s.last] = entry;
  s.last = entry;
}

uint32_t EntryIndex::First(int32_t id) const {
  if (slots_.empty()) return kNone;
  return slots_[SlotOf(id)].first;
}

}  // namespace game
