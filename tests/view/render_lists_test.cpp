// The depth sorts give exactly the order of repeated neighbour-exchange passes (swap when
// the first is strictly nearer): farthest first, equal depths in list order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "view/render_lists.h"

namespace {

// The exchange passes as a reference, on (depth, id) pairs.
std::vector<std::pair<int32_t, int32_t>> exchangePasses(std::vector<std::pair<int32_t, int32_t>> v) {
    // The strict comparison lets equal depths stay as they are, so the passes are stable and come
    // to an end. For (3,0), (7,1), (7,2) the first pass moves the 3 back past both sevens, giving
    // ids 1, 2, 0; the second swaps nothing and ends the loop.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            if (v[i].first < v[i + 1].first) {
                std::swap(v[i], v[i + 1]);
                swapped = true;
            }
        }
    }
    return v;
}

// The id travels in key, so a test can tell where each quad went. Depth starts at zero here.
view::VisibleQuad quadAt(int32_t z0, int32_t z1, int32_t z2, int32_t z3, int32_t id) {
    view::VisibleQuad q{};
    q.vertices[0].z = z0;
    q.vertices[1].z = z1;
    q.vertices[2].z = z2;
    q.vertices[3].z = z3;
    q.key = id;
    return q;
}

}  // namespace

TEST(DepthSorts, QuadsMatchTheExchangePassesOnRandomLists) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int n = 2 + static_cast<int>(rng() % 600);
        // Depths are multiples of 3 below 3 * spread, so the mean of four often has a remainder:
        // 3, 3, 3 and 0 add up to 9 and give 2.
        int spread = 1 + static_cast<int>(rng() % 40);  // small spreads give many ties
        std::vector<std::pair<int32_t, int32_t>> ref;
        for (int i = 0; i < n; ++i) {
            int32_t z[4];
            for (int32_t& v : z) v = static_cast<int32_t>(rng() % spread) * 3;
            view::visibleQuads[i] = quadAt(z[0], z[1], z[2], z[3], i);
            ref.push_back({(z[0] + z[1] + z[2] + z[3]) / 4, i});
        }
        // The sort has to fill in depth itself, since quadAt sets only the corners and the key.
        view::sortVisibleQuads(n);
        ref = exchangePasses(ref);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(view::visibleQuads[i].key, ref[i].second) << "at " << i;
            ASSERT_EQ(view::visibleQuads[i].depth, ref[i].first);
        }
    }
}

TEST(DepthSorts, SpritesMatchTheExchangePassesAndKeepTies) {
    std::mt19937 rng(11);
    // Fills the list to its last slot, the largest count the sort has to accept. With only 16
    // depth values, long runs of ties are certain.
    const int n = view::MAX_VISIBLE_SPRITES;
    std::vector<std::pair<int32_t, int32_t>> ref;
    for (int i = 0; i < n; ++i) {
        view::visibleSprites[i] = {};
        view::visibleSprites[i].position.z = static_cast<int32_t>(rng() % 16);
        view::visibleSprites[i].texture = i;
        ref.push_back({view::visibleSprites[i].position.z, i});
    }
    view::sortVisibleSprites(n);
    ref = exchangePasses(ref);
    for (int i = 0; i < n; ++i) ASSERT_EQ(view::visibleSprites[i].texture, ref[i].second) << i;
}

TEST(DepthSorts, CountsOutsideTheListAreLeftAlone) {
    view::visibleSprites[0].position.z = 1;
    view::visibleSprites[1].position.z = 5;
    // One more than the list holds. The nearer sprite stands first, so a sort that ran would move
    // the 5 in front of the 1.
    view::sortVisibleSprites(view::MAX_VISIBLE_SPRITES + 1);
    EXPECT_EQ(view::visibleSprites[0].position.z, 1);
    view::visibleQuads[0] = quadAt(4, 4, 4, 4, 0);
    // A marker no sort would produce here: the mean of the corners is 4, so -9 survives only if
    // the call returns early.
    view::visibleQuads[0].depth = -9;
    view::sortVisibleQuads(1);
    EXPECT_EQ(view::visibleQuads[0].depth, -9);  // a single entry is not touched
}
