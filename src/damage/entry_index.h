// EntryIndex: registry entries by an instance id, each id's entries in the order they were added,
// without an allocation per id or per entry: an open-addressed table of ids with their first and
// last entry, and one link from each entry to the next one of its id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class EntryIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  void Clear();
  // Entries are added in increasing order.
  void Add(int32_t id, uint32_t entry);
  uint32_t First(int32_t id) const;
  uint32_t Next(uint32_t entry) const { return entry < next_.size() ? next_[entry] : kNone; }

 private:
  struct Slot {
    int32_t id = 0;
    uint32_t first = kNone, last = kNone;  // first == kNone: the slot is free
  };
  size_t SlotOf(int32_t id) const;  // the id's slot, or the free one where it would go
  void Grow();

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::vector<uint32_t> next_;
  size_t used_ = 0;
  int shift_ = 32;  // 32 − log2 of the table's length
};

}  // namespace game
