#pragma once
// What frames cost, measured by the engine itself so a run can be judged without outside tools.
// FrameTiming is one frame, split the way the frame runs; FrameStats keeps the distribution of many
// frames per scene in fixed-size histograms, so an hour of play costs no more memory than a minute.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Wall-clock milliseconds of one Engine::Frame. physics is the fixed steps (their updates, the step
// and the after-physics routines); drawing is the render and end-of-frame modules, presenting
// included; update is the rest (input, loads, starts, updates, routines, destroys, scene switches).
// The pacing sleep between frames is in none of them.
struct FrameTiming {
  double frame = 0, update = 0, physics = 0, drawing = 0;
};

class FrameStats {
 public:
  // Fine bins up to 100 ms, then coarse ones up to 10 s, so a hitch of a few hundred milliseconds
  // keeps its place in the distribution; slower frames share the last bin.
  static constexpr double kBinMs = 0.01;        // resolution of the percentiles up to kFineMs
  static constexpr double kFineMs = 100;
  static constexpr double kCoarseBinMs = 1;     // resolution from kFineMs to kRangeMs
  static constexpr double kRangeMs = 10000;
  static constexpr int kFineBins = 10000;
  static constexpr int kBins = kFineBins + 9900;

  struct Distribution {
    double median = 0, p95 = 0, p99 = 0, worst = 0;  // milliseconds
  };
  struct SceneSummary {
    std::string scene;
    uint64_t frames = 0;
    Distribution frame, update, physics, drawing;
  };

  void Add(const std::string& scene, const FrameTiming& t);
  uint64_t frames() const { return frames_; }
  // One summary per scene in the order they were first seen, then "all" over every frame when there
  // was more than one scene.
  std::vector<SceneSummary> Summaries() const;

 private:
  static int BinOf(double ms);
  static double MiddleOf(int bin);
  struct Histogram {
    std::vector<uint32_t> bins;  // sized on first use
    double worst = 0;
    uint64_t count = 0;
    void Add(double ms);
    void Merge(const Histogram& other);
    // The value below which the given share of the samples lie, to its bin's width; never above the
    // worst.
    double Percentile(double share) const;
  };
  struct Channels {
    std::string scene;
    std::array<Histogram, 4> h;  // frame, update, physics, drawing
  };
  static SceneSummary Summarise(const Channels& c);
  std::vector<Channels> scenes_;
  uint64_t frames_ = 0;
};

}  // namespace eng
