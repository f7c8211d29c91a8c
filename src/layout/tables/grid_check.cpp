// The repairs are written for two cells of one height; a pair of one width goes through them transposed.
#include "layout/box_relations.h"
#include "layout/tables/cells.h"

namespace qavlexo::table_search {
namespace {

using Box = InclusiveBox;

bool CutsColumns(int x, const Box& box) { return box.left < x && x < box.right; }
bool CutsRows(int y, const Box& box) { return box.top < y && y < box.bottom; }
bool HaveSameRows(const Box& a, const Box& b) { return a.top == b.top && a.bottom == b.bottom; }
bool LiesWithinColumns(const Box& inner, const Box& outer) {
  return outer.left <= inner.left && inner.right <= outer.right;
}
bool LiesStrictlyWithinColumns(const Box& inner, const Box& outer) {
  return outer.left < inner.left && inner.right < outer.right;
}

void Transpose(Box& a, Box& b) {
  a = Transposed(a);
  b = Transposed(b);
}

// `b` gives up the columns on the far side of a side of `a` that cuts it.
void CutBack(const Box& a, Box& b) {
  if (CutsColumns(a.right, b)) b.left = a.right;
  if (CutsColumns(a.left, b)) b.right = a.left;
}

// The same, but only where `a` comes in from outside.
void CutBackFromOutside(const Box& a, Box& b) {
  if (CutsColumns(a.right, b) && a.left < b.left) b.left = a.right;
  if (CutsColumns(a.left, b) && b.right < a.right) b.right = a.left;
}

// The wider of two cells that start or end alike leaves the common columns to the narrower.
void GiveWay(Box& wide, const Box& narrow) {
  if (wide.left == narrow.left) wide.left = narrow.right;
  if (wide.right == narrow.right) wide.right = narrow.left;
}

// True when they turn out to be the same cell.
bool RepairEqualSizes(const Box& a, Box& b) {
  if (HaveSameRows(a, b)) {
    CutBack(a, b);
    if (a.left != b.left) return false;
  }
  if (a.left != b.left || a.right != b.right) return false;
  b = Transposed(b);
  CutBack(Transposed(a), b);
  b = Transposed(b);
  return a == b;
}

bool RepairNarrowerCell(Box& a, Box& b, bool transposed) {
  if (HaveSameRows(a, b)) {
    CutBackFromOutside(a, b);
    if (transposed && LiesStrictlyWithinColumns(a, b)) return false;
    GiveWay(b, a);
  }
  if (LiesWithinColumns(a, b)) {
    if (CutsRows(a.bottom, b)) a.bottom = b.top;
    if (CutsRows(a.top, b)) a.top = b.bottom;
  }
  return true;
}

bool RepairWiderCell(Box& a, Box& b) {
  if (HaveSameRows(a, b)) {
    CutBackFromOutside(a, b);
    if (LiesStrictlyWithinColumns(b, a)) return false;
    GiveWay(a, b);
  }
  if (LiesWithinColumns(b, a)) {
    if (CutsRows(a.bottom, b)) b.top = a.bottom;
    if (CutsRows(a.top, b)) b.bottom = a.top;
  }
  return true;
}

// Transposed, like the others for cells of one width; but here the shorter cell is measured against the taller.
bool RepairTallerCell(Box& a, Box& b) {
  if (HaveSameRows(a, b)) {
    CutBack(a, b);
    if (LiesStrictlyWithinColumns(b, a)) return false;
    GiveWay(a, b);
  }
  if (LiesWithinColumns(b, a)) {
    if (CutsRows(b.bottom, a)) b.bottom = a.top;
    if (CutsRows(b.top, a)) b.top = a.bottom;
  }
  return true;
}

bool LiesAlongSideOfLargerCell(const Box& a, const Box& b) {
  const bool sharesTopOrBottom = a.top == b.top || a.bottom == b.bottom;
  const bool sharesLeftOrRight = a.left == b.left || a.right == b.right;
  return (sharesTopOrBottom && (CutsColumns(a.right, b) || CutsColumns(a.left, b))) ||
         (sharesLeftOrRight && (CutsRows(a.bottom, b) || (a.top > b.top && a.bottom < b.bottom)));
}

bool HasCornerInside(const Box& a, const Box& b) {
  return (CutsRows(a.top, b) || CutsRows(a.bottom, b)) && (CutsColumns(a.left, b) || CutsColumns(a.right, b));
}

// `measured` is `a` as it was before its round of repairs.
bool RepairPair(TableCell& a, const Box& measured, TableCell& b) {
  const int wider = Width(measured) - Width(b);
  const int taller = Height(measured) - Height(b);
  bool sound = true;
  if (wider == 0 && taller == 0) {
    if (RepairEqualSizes(a, b)) b.level = CellLevel::kDuplicate;
  } else if (taller == 0) {
    sound = wider < 0 ? RepairNarrowerCell(a, b, false) : RepairWiderCell(a, b);
  } else if (wider == 0) {
    Transpose(a, b);
    sound = taller < 0 ? RepairNarrowerCell(a, b, true) : RepairTallerCell(a, b);
    Transpose(a, b);
  } else if (wider < 0 && taller < 0) {
    sound = !LiesAlongSideOfLargerCell(a, b);
  }
  return sound && !HasCornerInside(a, b);
}

}  // namespace

bool CheckTableGrid(std::span<TableCell> cells) {
  for (TableCell& a : cells) {
    const Box measured = a;
    for (TableCell& b : cells) {
      if (&a != &b && !RepairPair(a, measured, b)) return false;
    }
  }
  return true;
}

}  // namespace qavlexo::table_search
