// The undo history on a full space of 4096 polygons: the cost one action adds to the
// event step (comparing the store, keeping the changed blocks), for an idle step, a
// field edit, a moved group of 64 polygons and every polygon moved; and the memory that
// 1000 steps of each kind take (counter "MB_per_1000_steps"; the history keeps at most
// 64 MB and drops the oldest steps beyond).
#include <benchmark/benchmark.h>

#include "content/content_store.h"
#include "ui/undo_history.h"

namespace {

constexpr int POLYGONS = content::MAX_POLYGONS;
constexpr int STEPS = 1000;
constexpr double MEGABYTE = 1024.0 * 1024.0;

void buildFullSpace() {
    content::clearTextureTable();
    content::clearSoundTable();
    content::newContent(true, "SPACE");
    for (int i = 0; i < POLYGONS; ++i) {
        content::Polygon& p = content::store.polygons[i];
        p.textureIndex = content::FIRST_BUILTIN_TEXTURE;
        for (int k = 0; k < 4; ++k) p.vertices[k] = content::Vertex{i % 1000 - 500, k * 8, i / 8 - 256, 0};
    }
    content::store.polygonCount = POLYGONS;
    ui::startUndoHistory();
}

// One action: the event step's brackets around an edit of count polygons from first.
void action(int first, int count, int32_t delta) {
    bool outermost = ui::beginUndoAction();
    for (int i = first; i < first + count; ++i) content::store.polygons[i % POLYGONS].vertices[0].x += delta;
    ui::nameUndoAction("Move");
    ui::endUndoAction(outermost, false);
}

void runActions(benchmark::State& state, int count) {
    buildFullSpace();
    int first = 0;
    for (auto _ : state) {
        action(first, count, count == 0 ? 0 : 1);
        first = (first + 97) % POLYGONS;
    }
    ui::endUndoHistory();

    buildFullSpace();
    for (int s = 0; s < STEPS; ++s) action(s * 97, count, 1);
    state.counters["MB_per_1000_steps"] = static_cast<double>(ui::undoHistory.bytesHeld) / MEGABYTE;
    state.counters["steps_kept"] = ui::undoHistory.count;
    ui::endUndoHistory();
}

void idleStep(benchmark::State& state) { runActions(state, 0); }
void fieldEdit(benchmark::State& state) { runActions(state, 1); }
void groupMove(benchmark::State& state) { runActions(state, 64); }
void wholeSpaceMove(benchmark::State& state) { runActions(state, POLYGONS); }

BENCHMARK(idleStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(fieldEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(groupMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(wholeSpaceMove)->Unit(benchmark::kMicrosecond);

}  // namespace
