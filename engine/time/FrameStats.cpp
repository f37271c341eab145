/*
 * Sorts frame timings into four histograms per scene and reads percentiles back out of them. Add
 * finds or creates the scene's channels, and Summaries condenses each scene and, with several,
 * their merged total. Add and Summarise both rely on slots 0 to 3 of h being frame, update,
 * physics and drawing.
 */
#include "engine/time/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace eng {

int FrameStats::BinOf(double ms) {
  if (ms < kFineMs) return static_cast<int>(ms / kBinMs);
  // 250.5 ms lands in bin 10000 + 150. Capping ms before the cast keeps a huge value from
  // overflowing int, and 10 s or more falls in the last bin.
  return std::min(kBins - 1, kFineBins + static_cast<int>((std::min(ms, kRangeMs) - kFineMs) / kCoarseBinMs));
}

double FrameStats::MiddleOf(int bin) {
  if (bin < kFineBins) return (bin + 0.5) * kBinMs;
  return kFineMs + (bin - kFineBins + 0.5) * kCoarseBinMs;
}

void FrameStats::Histogram::Add(double ms) {
  if (bins.empty()) bins.assign(kBins, 0);
  if (!(ms >= 0)) ms = 0;  // a clock that went back, or NaN
  ++bins[static_cast<size_t>(BinOf(ms))];
  worst = std::max(worst, ms);
  ++count;
}

void FrameStats::Histogram::Merge(const Histogram& other) {
  if (other.count == 0) return;
  if (bins.empty()) bins.assign(kBins, 0);
  for (size_t i = 0; i < bins.size(); ++i) bins[i] += other.bins[i];
  worst = std::max(worst, other.worst);
  count += other.count;
}

double FrameStats::Histogram::Percentile(double share) const {
  if (count == 0) return 0;
  // The smallest bin holding at least `share` of the samples; reported at its middle.
  uint64_t rank = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(share * static_cast<double>(count))));
  uint64_t seen = 0;
  for (int b = 0; b < kBins; ++b) {
    seen += bins[static_cast<size_t>(b)];
    // The last bin has no upper limit, so its middle would mean nothing and worst is reported.
    if (seen >= rank) return b == kBins - 1 ? worst : std::min(worst, MiddleOf(b));
  }
  return worst;
}

void FrameStats::Add(const std::string& scene, const FrameTiming& t) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Channels& c) { return c.scene == scene; });
  if (it == scenes_.end()) {
    scenes_.push_back(Channels{scene, {}});
    it = scenes_.end() - 1;
  }
  it->h[0].Add(t.frame);
  it->h[1].Add(t.update);
  it->h[2].Add(t.physics);
  it->h[3].Add(t.drawing);
  ++frames_;
}

FrameStats::SceneSummary FrameStats::Summarise(const Channels& c) {
  auto dist = [](const Histogram& h) {
    return Distribution{h.Percentile(0.5), h.Percentile(0.95), h.Percentile(0.99), h.worst};
  };
  return {c.scene, c.h[0].count, dist(c.h[0]), dist(c.h[1]), dist(c.h[2]), dist(c.h[3])};
}

std::vector<FrameStats::SceneSummary> FrameStats::Summaries() const {
  std::vector<SceneSummary> out;
  for (const auto& c : scenes_) out.push_back(Summarise(c));
  if (scenes_.size() > 1) {
    // Percentiles of separate scenes cannot be combined, so the bins are added up and the
    // percentiles taken afresh.
    Channels all{"all", {}};
    for (const auto& c : scenes_)
      for (size_t i = 0; i < all.h.size(); ++i) all.h[i].Merge(c.h[i]);
    out.push_back(Summarise(all));
  }
  return out;
}

}  // namespace eng
