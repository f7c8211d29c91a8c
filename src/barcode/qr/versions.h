// Written by tools/barcode_tables/qr.py.
#pragma once

namespace qavlexo::qr {

// The last (dataCodewords mod blocks) blocks hold one data codeword more than the others.
struct BlockLayout {
  int dataCodewords;
  int blocks;
};

struct VersionLayout {
  int totalCodewords;
  BlockLayout levels[4];    // L, M, Q, H
  int alignmentCentres[4];  // 0 where there are fewer
};

// From version 1 on.
inline constexpr VersionLayout kVersionLayouts[] = {
    {26, {{19, 1}, {16, 1}, {13, 1}, {9, 1}}, {}},
    {44, {{34, 1}, {28, 1}, {22, 1}, {16, 1}}, {6, 18}},
    {70, {{55, 1}, {44, 1}, {34, 2}, {26, 2}}, {6, 22}},
    {100, {{80, 1}, {64, 2}, {48, 2}, {36, 4}}, {6, 26}},
    {134, {{108, 1}, {86, 2}, {62, 4}, {46, 4}}, {6, 30}},
    {172, {{136, 2}, {108, 4}, {76, 4}, {60, 4}}, {6, 34}},
    {196, {{156, 2}, {124, 4}, {88, 6}, {66, 5}}, {6, 22, 38}},
    {242, {{194, 2}, {154, 4}, {110, 6}, {86, 6}}, {6, 24, 42}},
    {292, {{232, 2}, {182, 5}, {132, 8}, {100, 8}}, {6, 26, 46}},
    {346, {{274, 4}, {216, 5}, {154, 8}, {122, 8}}, {6, 28, 50}},
    {404, {{324, 4}, {254, 5}, {180, 8}, {140, 11}}, {6, 30, 54}},
    {466, {{370, 4}, {290, 8}, {206, 10}, {158, 11}}, {6, 32, 58}},
    {532, {{428, 4}, {334, 9}, {244, 12}, {180, 16}}, {6, 34, 62}},
    {581, {{461, 4}, {365, 9}, {261, 16}, {197, 16}}, {6, 26, 46, 66}},
    {655, {{523, 6}, {415, 10}, {295, 12}, {223, 18}}, {6, 26, 48, 70}},
};

}  // namespace qavlexo::qr
