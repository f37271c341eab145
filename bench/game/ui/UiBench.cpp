// Costs the screens pay per request: finding a dialogue (files are parsed anew every time) and laying the
// bag's ring of cells out again as it scrolls.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/object/Engine.h"
#include "engine/object/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/GameUiTypes.h"
#include "game/ui/GridLoopScroll_Ctrl.h"
#include "game/ui/TalkData.h"

namespace {

// A dialogue file of `groups` groups of five sentences; the one asked for is the last.
std::string MakeFile(int groups) {
  // Raw strings leave the JSON quotes unescaped. Commas go before every element but the first,
  // since JSON allows none at the end.
  std::string s = R"({"sentenceGroupDatas":[)";
  for (int g = 0; g < groups; ++g) {
    if (g) s += ",";
    s += R"({"name":"Talk_)" + std::to_string(g) + R"(","sentenceDatas":[)";
    for (int i = 0; i < 5; ++i) {
      if (i) s += ",";
      s += R"({"isBranch":false,"name":"Me","sentence":"A line of about the usual length, said in the dark."})";
    }
    s += "]}";
  }
  return s + "]}";
}

void BM_FindDialogue(benchmark::State& state) {
  int groups = static_cast<int>(state.range(0));
  std::string file = MakeFile(groups);
  // Groups are numbered from 0, so a file of 20 groups is asked for "Talk_19".
  std::string name = "Talk_" + std::to_string(groups - 1);
  for (auto _ : state) benchmark::DoNotOptimize(TalkData::Find({file}, name));
  // Counts the whole file for each lookup, so the throughput of the 20 and 200 group files can be
  // compared directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_FindDialogue)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// Builds a scroll view of 400 by 600 over a two-column grid once, then times only the jumps from
// row to row.
void BM_GridRelayout(benchmark::State& state) {
  eng::RegisterObjectTypes();
  eng::RegisterUiTypes();
  RegisterGameUiTypes();
  eng::Engine engine{eng::EngineConfig{".", {}, 1}};
  auto* canvas = engine.CreateObject("Canvas");
  auto* scrollObj = engine.CreateObject("Scroll", &canvas->transform());
  scrollObj->AddComponent<eng::ui::RectTransform>()->sizeDelta = {400, 600};
  auto* contentObj = engine.CreateObject("Content", &scrollObj->transform());
  auto* content = contentObj->AddComponent<eng::ui::RectTransform>();
  // Anchored across the parent's top edge with the pivot at the top left, so added height extends
  // the content downwards.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0, 1};
  auto* cellObj = engine.CreateObject("Cell", &contentObj->transform());
  auto* cell = cellObj->AddComponent<eng::ui::RectTransform>();
  cell->sizeDelta = {180, 180};
  auto* sr = scrollObj->AddComponent<eng::ui::ScrollRect>();
  sr->content = content;
  auto* grid = scrollObj->AddComponent<GridLoopScroll_Ctrl>();
  grid->item_Prefab = cell;
  grid->column = 2;
  grid->spacing = {20, 20};
  int fills = 0;
  // Set before Init, so the callback is in place for whatever cells Init itself fills. The count
  // is captured by reference and read in the loop.
  grid->scrollEnterEvent = [&](int, int, int, eng::ui::RectTransform*) { ++fills; };
  grid->Init(static_cast<int>(state.range(0)));
  int row = 0;
  for (auto _ : state) {
    // Each pass moves on one row. Twice the row number is the first index of a two-column row, so
    // indices run 0, 2, 4 up to 798 and then wrap to 0, staying inside the 1000 items.
    grid->SetPosByIndex((row++ % 400) * 2);
    benchmark::DoNotOptimize(fills);
  }
  state.counters["cells"] = static_cast<double>(grid->items.size());
}
BENCHMARK(BM_GridRelayout)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
