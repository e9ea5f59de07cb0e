// The depth sort of the facet table.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "plot3d/PLOT3D.h"

namespace {

// Records 0..n-1 get these keys; i holds the record's first place.
void remplit(const std::vector<uint16_t>& cles) {
    for (size_t k = 0; k < cles.size(); ++k) surface.tab[k] = facette{cles[k], static_cast<uint8_t>(k), 0};
}

std::vector<uint16_t> cles(int n) {
    std::vector<uint16_t> v;
    for (int k = 0; k < n; ++k) v.push_back(surface.tab[k].x);
    return v;
}

// Sorted by key, and every first place still present once.
void verifie_tri(int n) {
    const std::vector<uint16_t> v = cles(n);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    std::vector<int> places;
    for (int k = 0; k < n; ++k) places.push_back(surface.tab[k].i + 256 * surface.tab[k].j);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
}

}  // namespace

TEST(Sort, PivotOnePastTheMiddleDecidesTheOrderOfEqualKeys) {
    // With the pivot at the middle the two keys 2 would come out as records 2, 3.
    remplit({1, 3, 2, 2});
    sort(0, 3);
    const int attendu[] = {0, 3, 2, 1};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(surface.tab[k].i, attendu[k]) << k;
    EXPECT_EQ(cles(4), (std::vector<uint16_t>{1, 2, 2, 3}));
}

TEST(Sort, ExchangesWholeRecords) {
    surface.tab[0] = facette{900, 7, 8};
    surface.tab[1] = facette{100, 3, 4};
    sort(0, 1);
    EXPECT_EQ(surface.tab[0].x, 100);
    EXPECT_EQ(surface.tab[0].i, 3);
    EXPECT_EQ(surface.tab[0].j, 4);
    EXPECT_EQ(surface.tab[1].x, 900);
    EXPECT_EQ(surface.tab[1].i, 7);
    EXPECT_EQ(surface.tab[1].j, 8);
}

TEST(Sort, SmallTablesFromIndexZeroEndWithoutWrappingTheIndices) {
    // In each of these j ends a round on index 0.
    const std::vector<std::vector<uint16_t>> tables = {{0, 0},     {1, 0},        {0, 1},   {0, 0, 0},
                                                       {65535, 0}, {0, 65535, 0}, {2, 1, 0}};
    for (const auto& t : tables) {
        remplit(t);
        sort(0, static_cast<uint16_t>(t.size() - 1));
        verifie_tri(static_cast<int>(t.size()));
    }
}

TEST(Sort, FullTableSortsInAnyStartingOrder) {
    constexpr int n = 6400;
    std::mt19937 alea(5);
    std::vector<uint16_t> hasard(n), montants(n), descendants(n), egaux(n, 32760), peu(n);
    for (int k = 0; k < n; ++k) {
        hasard[k] = static_cast<uint16_t>(alea());
        montants[k] = static_cast<uint16_t>(k * 10);
        descendants[k] = static_cast<uint16_t>(65535 - k * 10);
        peu[k] = static_cast<uint16_t>(alea() % 3);
    }
    for (const auto* t : {&hasard, &montants, &descendants, &egaux, &peu}) {
        // Places beyond 255 go into j, so every record stays recognisable.
        for (int k = 0; k < n; ++k)
            surface.tab[k] = facette{(*t)[k], static_cast<uint8_t>(k % 256), static_cast<uint8_t>(k / 256)};
        sort(0, n - 1);
        verifie_tri(n);
    }
}

TEST(Sort, SortsOnlyTheGivenRange) {
    remplit({9, 8, 3, 2, 1, 0});
    sort(1, 4);
    EXPECT_EQ(cles(6), (std::vector<uint16_t>{9, 1, 2, 3, 8, 0}));
}
