#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace fr {

// Frame durations gathered over a run, for the one summary line a window writes when it closes
// (and for benchmarks): how many, the mean and the longest, and how they fall into buckets around
// the 60 fps budget, so a single slow frame stands out in a run of thousands.
class FrameStats {
 public:
  // Upper edges of the buckets in milliseconds; the last bucket takes everything longer.
  static constexpr std::array<double, 9> kEdgesMs{4, 8, 12, 16, 17.5, 20, 25, 33.4, 50};

  void Add(double seconds);
  uint64_t Count() const { return count_; }
  double MaxMs() const { return maxMs_; }
  double MeanMs() const { return count_ ? totalMs_ / double(count_) : 0; }
  // Frames longer than the bucket edge ms (an edge that is not one counts from the next above).
  uint64_t Over(double ms) const;
  // "n 1234, mean 3.1 ms, max 14.2 ms, <4:1000 <8:200 <12:30 <16:4" (empty buckets left out,
  // ">50" for the last). At 60 frames a second the intervals fall in <17.5.
  std::string Summary() const;

 private:
  std::array<uint64_t, kEdgesMs.size() + 1> buckets_{};
  uint64_t count_ = 0;
  double totalMs_ = 0;
  double maxMs_ = 0;
};

}  // namespace fr
