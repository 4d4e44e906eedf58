/*
 * Sorts frame durations into millisecond buckets as they arrive, so memory stays constant however
 * long the run, and reads counts and the summary text from those buckets.
 */
#include "platform/app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace fr {

void FrameStats::Add(double seconds) {
  const double ms = std::max(0.0, seconds * 1000);
  // An edge belongs to the bucket above it: 16.7 ms passes 4, 8, 12 and 16 and lands in <17.5,
  // while exactly 17.5 lands in <20.
  size_t bucket = 0;
  while (bucket < kEdgesMs.size() && ms >= kEdgesMs[bucket]) ++bucket;
  ++buckets_[bucket];
  ++count_;
  totalMs_ += ms;
  maxMs_ = std::max(maxMs_, ms);
}

uint64_t FrameStats::Over(double ms) const {
  size_t first = 0;
  while (first < kEdgesMs.size() && kEdgesMs[first] < ms) ++first;
  uint64_t n = 0;
  // Bucket first ends at the chosen edge, so counting starts one later; Over(18) moves up to edge
  // 20.
  for (size_t b = first + 1; b < buckets_.size(); ++b) n += buckets_[b];
  return n;
}

std::string FrameStats::Summary() const {
  char head[96];
  std::snprintf(head, sizeof head, "n %llu, mean %.1f ms, max %.1f ms",
                static_cast<unsigned long long>(count_), MeanMs(), maxMs_);
  std::string out = head;
  bool first = true;
  for (size_t b = 0; b < buckets_.size(); ++b) {
    if (buckets_[b] == 0) continue;
    char part[48];
    if (b < kEdgesMs.size())
      std::snprintf(part, sizeof part, "%s<%g:%llu", first ? ", " : " ", kEdgesMs[b],
                    static_cast<unsigned long long>(buckets_[b]));
    else
      std::snprintf(part, sizeof part, "%s>%g:%llu", first ? ", " : " ", kEdgesMs.back(),
                    static_cast<unsigned long long>(buckets_[b]));
    out += part;
    first = false;
  }
  return out;
}

}  // namespace fr
