// Chaining, neighbour resolution and ordering of sector edges.
#include "import/sector_edges.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using importer::MapPoint;
using importer::SectorInfo;

// Sector references in these tests are negative, and tagValue stays 0 unless a test needs a sloped
// sector.
SectorInfo info(int32_t sectorRef, int32_t tagValue = 0) {
    SectorInfo s{};
    s.sectorRef = sectorRef;
    s.tagValue = tagValue;
    return s;
}

std::unique_ptr<importer::SectorEdgeTables> emptyTables() {
    auto tables = std::make_unique<importer::SectorEdgeTables>();
    tables->edgeCount = 0;
    tables->infoCount = 0;
    return tables;
}

TEST(SectorEdges, NewEdgesJoinTheirSectorsChainAndSortKeepsChains) {
    auto t = emptyTables();
    SectorInfo a = info(-1);
    SectorInfo b = info(-2);
    // Sector b's square added out of order, interleaved with an edge of sector a.
    ASSERT_TRUE(importer::addSectorEdge(*t, {0, 0}, {10, 0}, b, 0));
    ASSERT_TRUE(importer::addSectorEdge(*t, {50, 50}, {60, 50}, a, 0));
    ASSERT_TRUE(importer::addSectorEdge(*t, {10, 10}, {0, 10}, b, 0));   // appended
    ASSERT_TRUE(importer::addSectorEdge(*t, {10, 0}, {10, 10}, b, 0));   // behind the first
    ASSERT_TRUE(importer::addSectorEdge(*t, {0, 10}, {0, 0}, b, 0));     // before the first
    // By start point the table now reads b(0,10), b(0,0), b(10,0), a(50,50), b(10,10). Sorting
    // puts -1 ahead of -2 and has to keep the order within a sector, or the chain built by the
    // insertions would be lost.
    importer::sortSectorEdges(*t);
    ASSERT_EQ(t->edgeCount, 5);
    // The four edges of b share one info record, so two sectors give two infos.
    EXPECT_EQ(t->infoCount, 2);
    const int expectedStartX[5] = {50, 0, 0, 10, 10};
    const int expectedStartZ[5] = {50, 10, 0, 0, 10};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t->edges[i].start.x, expectedStartX[i]);
        EXPECT_EQ(t->edges[i].start.z, expectedStartZ[i]);
        EXPECT_EQ(t->edges[i].sectorRef, i == 0 ? -1 : -2);
    }
}

TEST(SectorEdges, FirstMatchingEdgeDecidesAndEndMatchWinsOnOneEdge) {
    auto t = emptyTables();
    SectorInfo a = info(-1);
    ASSERT_TRUE(importer::addSectorEdge(*t, {0, 0}, {10, 0}, a, 0));
    // Meets both tests on the same edge: its start is that edge's end.
    ASSERT_TRUE(importer::addSectorEdge(*t, {10, 0}, {0, 0}, a, 0));
    // Going behind the first edge leaves (10,0) at index 1; going in front of it would push the
    // first edge there and give 0.
    EXPECT_EQ(t->edges[1].start.x, 10);
}

// A neighbour survives only when the edge's own sector is sloped and the sector it names is flat.
// A last argument of 0 names no sector.
TEST(SectorEdges, OnlySlopedSectorsKeepNeighboursAndOnlyFlatOnesAreNeighbours) {
    auto t = emptyTables();
    SectorInfo sloped = info(-1, importer::SLOPED_TAG_VALUE);
    SectorInfo flat = info(-2);
    SectorInfo otherSloped = info(-3, importer::SLOPED_TAG_VALUE);
    ASSERT_TRUE(importer::addSectorEdge(*t, {0, 0}, {1, 0}, flat, -1));
    ASSERT_TRUE(importer::addSectorEdge(*t, {5, 5}, {6, 5}, otherSloped, -1));
    ASSERT_TRUE(importer::addSectorEdge(*t, {1, 0}, {0, 0}, sloped, -2));
    ASSERT_TRUE(importer::addSectorEdge(*t, {0, 0}, {0, 1}, sloped, -3));
    ASSERT_TRUE(importer::addSectorEdge(*t, {0, 1}, {1, 0}, sloped, 0));
    importer::resolveNeighbours(*t);
    for (int i = 0; i < t->edgeCount; ++i) {
        const importer::SectorEdge& e = t->edges[i];
        SCOPED_TRACE(i);
        // Chaining reorders the sloped edges, so the one facing the flat sector is recognised by
        // its start at (1,0) instead of by index. It resolves to 0 because flat was added first.
        bool facesFlat = e.sectorRef == -1 && e.start.x == 1;
        EXPECT_EQ(e.neighbour, facesFlat ? 0 : importer::NO_NEIGHBOUR);
    }
}

TEST(SectorEdges, FullTablesRefuseNewEdges) {
    auto t = emptyTables();
    // Setting the count alone makes the table look full; no records are filled in.
    t->edgeCount = importer::MAX_SECTOR_EDGES;
    EXPECT_FALSE(importer::addSectorEdge(*t, {0, 0}, {1, 0}, info(-1), 0));
    t->edgeCount = 0;
    t->infoCount = importer::MAX_SECTOR_INFOS;
    EXPECT_FALSE(importer::addSectorEdge(*t, {0, 0}, {1, 0}, info(-1), 0));
    // A sector that gets no info record must leave no edge behind either.
    EXPECT_EQ(t->edgeCount, 0);
}

}  // namespace
