#include "rate_limit.h"

#include <algorithm>

namespace scoreserver {

bool RateLimiter::Allow(const std::string& address, double now) {
  if (rate_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMaxTracked && !buckets_.count(address)) {
    // Forget the buckets that have filled up again: they hold nothing a new bucket would not.
    std::erase_if(buckets_, [&](const auto& b) { return b.second.tokens + (now - b.second.last) * rate_ >= burst_; });
    if (buckets_.size() >= kMaxTracked) return false;
  }
  auto [it, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) b.tokens = std::min(burst_, b.tokens + std::max(0.0, now - b.last) * rate_);
  b.last = now;
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

}  // namespace scoreserver
