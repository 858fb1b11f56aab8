// The pending delayed calls of one component, as the invoke scheduler counts them.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Per component: how many calls of each method are pending, and the cancel epochs that make
// CancelInvoke O(1): a queued call whose epoch is stale is dropped when it comes due.
struct InvokeState {
  struct PerMethod {
    uint16_t method;
    uint32_t pending;
    uint32_t epoch;
  };
  std::vector<PerMethod> methods;
  uint32_t allEpoch = 0;
  PerMethod& For(uint16_t method);
  const PerMethod* Find(uint16_t method) const;
};

}  // namespace engine
