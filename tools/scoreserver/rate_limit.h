// A token bucket per client address: each request takes a token, tokens come back at a steady
// rate up to the burst size. Thread-safe. A rate of 0 lets everything through.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scoreserver {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst) : rate_(perSecond), burst_(burst < 1 ? 1 : burst) {}
  // `now` in seconds on any steady clock.
  bool Allow(const std::string& address, double now);

 private:
  struct Bucket {
    double tokens;
    double last;
  };
  static constexpr size_t kMaxTracked = 10000;
  double rate_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace scoreserver
