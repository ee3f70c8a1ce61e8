// The budget of the content: how much of each fixed table the live records use, against
// the capacity the game and the file format allow.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

enum BudgetLine : int32_t {
    BUDGET_POLYGONS, BUDGET_TEXTURES, BUDGET_SOUNDS, BUDGET_SPRITES, BUDGET_PARTICLE_SYSTEMS,
    BUDGET_PARTICLES, BUDGET_OBJECTS, BUDGET_SCRIPT_WORDS, BUDGET_BONES, BUDGET_ANIMATIONS,
    BUDGET_LINE_COUNT
};

struct BudgetEntry {
    const char* name;  // "polygons", "textures", ...
    int32_t used;
    int32_t capacity;
};

struct ContentBudget {
    BudgetEntry lines[BUDGET_LINE_COUNT];
};

// Counts the live records of every table of s.
ContentBudget contentBudget(const ContentStore& s = store);

// Percent of the capacity at which a budget line counts as near its limit.
constexpr int32_t BUDGET_NEAR_PERCENT = 90;
bool budgetNearLimit(const BudgetEntry& entry);

}  // namespace content
