#include "collision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tavrenix {

namespace {

// The grid's cell follows the shapes: twice the median shape's extent, so
// that a typical shape touches one to four cells and a cell holds a few of
// them however large or small the sprites are drawn. Never finer than the
// field spread over 2^16 cells a side, which keeps cell coordinates small.
constexpr float kCellPerExtent = 2.0f;
constexpr float kFieldCells = 65536.0f;
constexpr float kMinCellSize = 1.0f / 64;
// A shape spanning more cells than this in either direction is tested against
// every other shape instead of being spread over the grid.
constexpr long long kMaxCellSpan = 5;
// Cell coordinates are clamped so that far-off or broken positions still
// convert safely; clamping keeps the grid correct, only coarser out there.
constexpr float kCellLimit = 1073741824.0f;  // 2^30

// A shape made ready for repeated tests: its axes and half sizes worked out once.
struct Prepared {
  float cx = 0, cy = 0;
  float ux = 1, uy = 0;  // the box's own x axis on the screen; its y axis is (-uy, ux)
  float hw = 0, hh = 0;  // half sizes; a circle holds its radius in both
  bool circle = false;
};

Prepared Prepare(const CollisionShape& s) {
  Prepared p;
  p.cx = s.cx;
  p.cy = s.cy;
  p.hw = std::fabs(s.halfWidth);
  p.hh = std::fabs(s.halfHeight);
  p.circle = s.circle;
  if (s.circle) {
    p.hw = p.hh = std::min(p.hw, p.hh);
  } else {
    // Counter-clockwise on a screen whose y axis points down.
    p.ux = s.cosAngle;
    p.uy = -s.sinAngle;
  }
  return p;
}

// The comparisons are written so that a position or size that is not a
// number overlaps nothing.
bool CircleBox(const Prepared& c, const Prepared& b) {
  const float dx = c.cx - b.cx, dy = c.cy - b.cy;
  const float lx = dx * b.ux + dy * b.uy;
  const float ly = dy * b.ux - dx * b.uy;
  const float ex = lx - std::clamp(lx, -b.hw, b.hw);
  const float ey = ly - std::clamp(ly, -b.hh, b.hh);
  return ex * ex + ey * ey <= c.hw * c.hw;
}

bool BoxBox(const Prepared& a, const Prepared& b) {
  const float dx = b.cx - a.cx, dy = b.cy - a.cy;
  // |axis of a . axis of b|, which project one box's half sizes on the other's axes
  const float uu = std::fabs(a.ux * b.ux + a.uy * b.uy);
  const float uv = std::fabs(a.uy * b.ux - a.ux * b.uy);
  const float vu = std::fabs(a.ux * b.uy - a.uy * b.ux);
  const float vv = uu;
  if (!(std::fabs(dx * a.ux + dy * a.uy) <= a.hw + b.hw * uu + b.hh * uv)) return false;
  if (!(std::fabs(dy * a.ux - dx * a.uy) <= a.hh + b.hw * vu + b.hh * vv)) return false;
  if (!(std::fabs(dx * b.ux + dy * b.uy) <= b.hw + a.hw * uu + a.hh * vu)) return false;
  if (!(std::fabs(dy * b.ux - dx * b.uy) <= b.hh + a.hw * uv + a.hh * vv)) return false;
  return true;
}

bool Overlap(const Prepared& a, const Prepared& b) {
  if (a.circle && b.circle) {
    const float dx = a.cx - b.cx, dy = a.cy - b.cy, r = a.hw + b.hw;
    return dx * dx + dy * dy <= r * r;
  }
  if (a.circle) return CircleBox(a, b);
  if (b.circle) return CircleBox(b, a);
  return BoxBox(a, b);
}

int CellOf(float v, float invCell) {
  const float f = std::floor(v * invCell);
  if (f != f) return 0;
  return static_cast<int>(std::clamp(f, -kCellLimit, kCellLimit));
}

// Cells wrap around a table of rows x columns buckets, so that neighbouring
// cells stay neighbours in memory; far cells that share a bucket are told
// apart by their coordinates.
struct BucketMap {
  uint32_t columnMask = 0, rowMask = 0;
  int columnShift = 0;
  explicit BucketMap(size_t buckets) {
    int bits = 0;
    while ((size_t{1} << bits) < buckets) ++bits;
    columnShift = (bits + 1) / 2;
    columnMask = (uint32_t{1} << columnShift) - 1;
    rowMask = (uint32_t{1} << (bits - columnShift)) - 1;
  }
  uint32_t operator()(int x, int y) const {
    return ((static_cast<uint32_t>(y) & rowMask) << columnShift) | (static_cast<uint32_t>(x) & columnMask);
  }
};

}  // namespace

struct CollisionWorld::Scratch {
  // Kinds that are named by the same sides of the same pairs behave alike:
  // each such set is a group, and meeting is decided between groups.
  std::vector<int> slotKind;   // open-addressed kind -> group table; kind 0 marks a free slot
  std::vector<int> slotGroup;  // -1: the kind takes part in no pair
  size_t slotsUsed = 0;
  size_t words = 0;                             // 64-bit words of one signature
  std::vector<uint64_t> signatures;             // per group: bit 2i first side of pair i, 2i+1 second
  std::vector<uint8_t> meets;                   // groups x groups, row length meetStride
  size_t meetStride = 0;
  size_t groups = 0;

  struct Item {
    Prepared shape;
    float minX, minY, maxX, maxY;  // bounds, widened a little: only a quick filter
    int x0, y0, x1, y1;            // cells covered
    int group;
    uint32_t index;  // in the shapes given
    bool large;
  };
  // A shape in one cell, carrying what the quick tests need so that a cell's
  // entries are read in one sweep.
  struct Entry {
    int cellX, cellY;
    float minX, minY, maxX, maxY;
    int item;
    int group : 30;
    unsigned firstColumn : 1;  // the cell is in the leftmost column the shape covers
    unsigned firstRow : 1;     // ... in its top row
  };
  std::vector<Item> items;
  std::vector<float> extents;  // of the shapes at sane places, for the cell size
  std::vector<int> order;  // small shapes by group
  std::vector<int> groupStart;
  std::vector<int> large;
  std::vector<Entry> cells;  // entries by bucket, then by group within a bucket
  std::vector<uint32_t> bucketStart;

  void Reset() {
    slotKind.clear();
    slotGroup.clear();
    slotsUsed = 0;
    signatures.clear();
    meets.clear();
    meetStride = 0;
    groups = 0;
  }

  bool Meet(int a, int b) const { return meets[static_cast<size_t>(a) * meetStride + b] != 0; }

  int GroupOf(int kind, const std::vector<std::pair<int, int>>& pairs) {
    if (kind == 0) return -1;
    if (slotKind.empty()) {
      slotKind.assign(64, 0);
      slotGroup.assign(64, -1);
    }
    const size_t mask = slotKind.size() - 1;
    size_t i = (static_cast<uint32_t>(kind) * 0x9E3779B1u >> 7) & mask;
    while (slotKind[i] != 0) {
      if (slotKind[i] == kind) return slotGroup[i];
      i = (i + 1) & mask;
    }
    const int group = MakeGroup(kind, pairs);
    slotKind[i] = kind;
    slotGroup[i] = group;
    if (++slotsUsed * 2 > slotKind.size()) Grow();
    return group;
  }

  void Grow() {
    std::vector<int> oldKind = std::move(slotKind), oldGroup = std::move(slotGroup);
    slotKind.assign(oldKind.size() * 2, 0);
    slotGroup.assign(oldKind.size() * 2, -1);
    const size_t mask = slotKind.size() - 1;
    for (size_t j = 0; j < oldKind.size(); ++j) {
      if (oldKind[j] == 0) continue;
      size_t i = (static_cast<uint32_t>(oldKind[j]) * 0x9E3779B1u >> 7) & mask;
      while (slotKind[i] != 0) i = (i + 1) & mask;
      slotKind[i] = oldKind[j];
      slotGroup[i] = oldGroup[j];
    }
  }

  int MakeGroup(int kind, const std::vector<std::pair<int, int>>& pairs) {
    words = (pairs.size() * 2 + 63) / 64;
    std::vector<uint64_t> sig(words, 0);
    bool any = false;
    auto set = [&](size_t b) {
      sig[b / 64] |= uint64_t{1} << (b % 64);
      any = true;
    };
    for (size_t p = 0; p < pairs.size(); ++p) {
      if (PairValueNames(pairs[p].first, kind)) set(2 * p);
      if (PairValueNames(pairs[p].second, kind)) set(2 * p + 1);
    }
    if (!any) return -1;
    for (size_t g = 0; g < groups; ++g) {
      if (std::equal(sig.begin(), sig.end(), signatures.begin() + g * words)) return static_cast<int>(g);
    }
    const size_t g = groups++;
    signatures.insert(signatures.end(), sig.begin(), sig.end());
    if (groups > meetStride) {
      const size_t stride = std::max<size_t>(8, meetStride * 2);
      std::vector<uint8_t> grown(stride * stride, 0);
      for (size_t r = 0; r < g; ++r) std::copy_n(meets.begin() + r * meetStride, g, grown.begin() + r * stride);
      meets = std::move(grown);
      meetStride = stride;
    }
    auto bit = [&](size_t group, size_t b) { return (signatures[group * words + b / 64] >> (b % 64)) & 1; };
    for (size_t h = 0; h <= g; ++h) {
      bool meet = false;
      for (size_t p = 0; p < pairs.size() && !meet; ++p) {
        meet = (bit(g, 2 * p) && bit(h, 2 * p + 1)) || (bit(g, 2 * p + 1) && bit(h, 2 * p));
      }
      meets[g * meetStride + h] = meets[h * meetStride + g] = meet;
    }
    return static_cast<int>(g);
  }
};

CollisionWorld::CollisionWorld() : scratch_(new Scratch) {}
CollisionWorld::~CollisionWorld() { delete scratch_; }

bool CollisionWorld::PairValueNames(int pairValue, int kind) {
  if (kind == 0) return false;
  if (pairValue >= 0x1000) return kind == pairValue;
  return (kind & 0xFFF) == pairValue;
}

void CollisionWorld::EnablePair(int a, int b) {
  for (const auto& p : pairs_) {
    if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return;
  }
  pairs_.emplace_back(a, b);
  scratch_->Reset();
}

void CollisionWorld::ClearPairs() {
  pairs_.clear();
  scratch_->Reset();
}

bool CollisionWorld::KindTakesPart(int kind) const { return scratch_->GroupOf(kind, pairs_) >= 0; }

bool CollisionWorld::KindsMeet(int a, int b) const {
  const int ga = scratch_->GroupOf(a, pairs_);
  const int gb = scratch_->GroupOf(b, pairs_);
  return ga >= 0 && gb >= 0 && scratch_->Meet(ga, gb);
}

void CollisionWorld::Detect(const std::vector<CollisionShape>& shapes,
                            std::vector<std::pair<uint32_t, uint32_t>>& contacts) {
  DetectIndices(shapes, contacts);
  for (auto& [a, b] : contacts) {
    const uint32_t idA = shapes[a].id, idB = shapes[b].id;
    a = std::min(idA, idB);
    b = std::max(idA, idB);
  }
  std::sort(contacts.begin(), contacts.end());
}

void CollisionWorld::DetectIndices(const std::vector<CollisionShape>& shapes,
                                   std::vector<std::pair<uint32_t, uint32_t>>& contacts) {
  contacts.clear();
  Scratch& s = *scratch_;
  using Item = Scratch::Item;
  using Entry = Scratch::Entry;

  // Only shapes whose kind takes part in some pair go further.
  s.items.clear();
  s.large.clear();
  int lastKind = 0, lastGroup = -1;
  s.extents.clear();
  float fieldX0 = 0, fieldY0 = 0, fieldX1 = 0, fieldY1 = 0;
  for (uint32_t index = 0; index < shapes.size(); ++index) {
    const CollisionShape& shape = shapes[index];
    if (shape.kind != lastKind) {
      lastKind = shape.kind;
      lastGroup = s.GroupOf(shape.kind, pairs_);
    }
    if (lastGroup < 0) continue;
    Item it;
    it.shape = Prepare(shape);
    const Prepared& p = it.shape;
    const float ex = p.circle ? p.hw : p.hw * std::fabs(p.ux) + p.hh * std::fabs(p.uy);
    const float ey = p.circle ? p.hh : p.hw * std::fabs(p.uy) + p.hh * std::fabs(p.ux);
    // Widened past any rounding of the exact test, so the filter never drops a touch.
    const float margin = (std::fabs(p.cx) + std::fabs(p.cy) + ex + ey) * 1e-6f + 1e-3f;
    it.minX = p.cx - ex - margin;
    it.maxX = p.cx + ex + margin;
    it.minY = p.cy - ey - margin;
    it.maxY = p.cy + ey + margin;
    it.group = lastGroup;
    it.index = index;
    const float extent = 2 * std::max(ex, ey);
    if (extent == extent && std::fabs(p.cx) < kCellLimit && std::fabs(p.cy) < kCellLimit) {
      s.extents.push_back(extent);
      if (s.extents.size() == 1) {
        fieldX0 = fieldX1 = p.cx;
        fieldY0 = fieldY1 = p.cy;
      }
      fieldX0 = std::min(fieldX0, p.cx);
      fieldX1 = std::max(fieldX1, p.cx);
      fieldY0 = std::min(fieldY0, p.cy);
      fieldY1 = std::max(fieldY1, p.cy);
    }
    s.items.push_back(it);
  }

  float cell = 64;
  if (!s.extents.empty()) {
    auto middle = s.extents.begin() + static_cast<ptrdiff_t>(s.extents.size() / 2);
    std::nth_element(s.extents.begin(), middle, s.extents.end());
    const float field = std::max(fieldX1 - fieldX0, fieldY1 - fieldY0);
    cell = std::max({*middle * kCellPerExtent, field / kFieldCells, kMinCellSize});
  }
  const float invCell = 1.0f / cell;
  for (Item& it : s.items) {
    it.x0 = CellOf(it.minX, invCell);
    it.x1 = CellOf(it.maxX, invCell);
    it.y0 = CellOf(it.minY, invCell);
    it.y1 = CellOf(it.maxY, invCell);
    it.large = static_cast<long long>(it.x1) - it.x0 >= kMaxCellSpan ||
               static_cast<long long>(it.y1) - it.y0 >= kMaxCellSpan;
    if (it.large) s.large.push_back(static_cast<int>(&it - s.items.data()));
  }
  const std::vector<Item>& items = s.items;
  const int n = static_cast<int>(items.size());

  auto boundsTouch = [](const auto& a, const auto& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
  };
  auto report = [&contacts](uint32_t a, uint32_t b) {
    contacts.emplace_back(std::min(a, b), std::max(a, b));
  };

  // Large shapes against everything; a pair of large shapes once.
  for (int l : s.large) {
    const Item& a = items[l];
    for (int j = 0; j < n; ++j) {
      const Item& b = items[j];
      if (j == l || (b.large && j < l)) continue;
      if (!s.Meet(a.group, b.group) || !boundsTouch(a, b)) continue;
      if (Overlap(a.shape, b.shape)) report(a.index, b.index);
    }
  }

  // Each small shape enters every cell its bounds cover; cells are mapped to
  // buckets, counted first, then filled.
  size_t entryCount = 0;
  for (const Item& it : items) {
    if (it.large) continue;
    entryCount += static_cast<size_t>(it.x1 - it.x0 + 1) * static_cast<size_t>(it.y1 - it.y0 + 1);
  }
  if (entryCount > 1) {
    size_t buckets = 1;
    while (buckets < entryCount) buckets *= 2;
    const BucketMap bucketOf(buckets);
    std::vector<uint32_t>& start = s.bucketStart;

    // Filled in group order, so that within a cell the shapes of one group lie together.
    s.groupStart.assign(s.groups + 1, 0);
    for (const Item& it : items) {
      if (!it.large) ++s.groupStart[it.group + 1];
    }
    for (size_t g = 0; g < s.groups; ++g) s.groupStart[g + 1] += s.groupStart[g];
    s.order.resize(s.groupStart[s.groups]);
    for (int i = 0; i < n; ++i) {
      if (!items[i].large) s.order[s.groupStart[items[i].group]++] = i;
    }

    start.assign(buckets + 1, 0);
    for (int i : s.order) {
      const Item& it = items[i];
      for (int y = it.y0; y <= it.y1; ++y) {
        for (int x = it.x0; x <= it.x1; ++x) ++start[bucketOf(x, y) + 1];
      }
    }
    for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    // Only grown: every place up to entryCount is written below.
    if (s.cells.size() < entryCount) s.cells.resize(entryCount);
    for (int i : s.order) {
      const Item& it = items[i];
      for (int y = it.y0; y <= it.y1; ++y) {
        for (int x = it.x0; x <= it.x1; ++x) {
          s.cells[start[bucketOf(x, y)]++] =
              Entry{x, y, it.minX, it.minY, it.maxX, it.maxY, i, it.group, x == it.x0, y == it.y0};
        }
      }
    }
    // start[b] now holds the end of bucket b: shift back to starts.
    for (size_t b = buckets; b > 0; --b) start[b] = start[b - 1];
    start[0] = 0;

    for (size_t b = 0; b < buckets; ++b) {
      const uint32_t begin = s.bucketStart[b], end = s.bucketStart[b + 1];
      if (end - begin < 2) continue;
      // runs of one group: [r, rEnd)
      for (uint32_t r = begin; r < end;) {
        const int gr = s.cells[r].group;
        uint32_t rEnd = r + 1;
        while (rEnd < end && s.cells[rEnd].group == gr) ++rEnd;
        for (uint32_t q = r; q < end;) {
          const int gq = s.cells[q].group;
          uint32_t qEnd = q + 1;
          while (qEnd < end && s.cells[qEnd].group == gq) ++qEnd;
          if (s.Meet(gr, gq)) {
            for (uint32_t i = r; i < rEnd; ++i) {
              const Entry& a = s.cells[i];
              for (uint32_t j = (q == r ? i + 1 : q); j < qEnd; ++j) {
                const Entry& c = s.cells[j];
                if (a.cellX != c.cellX || a.cellY != c.cellY) continue;  // another cell in this bucket
                // a pair sharing several cells is tested in the first of them only
                if (!(a.firstColumn | c.firstColumn) || !(a.firstRow | c.firstRow)) continue;
                if (!boundsTouch(a, c)) continue;
                const Item &ia = items[a.item], &ic = items[c.item];
                if (Overlap(ia.shape, ic.shape)) report(ia.index, ic.index);
              }
            }
          }
          q = qEnd;
        }
        r = rEnd;
      }
    }
  }

  std::sort(contacts.begin(), contacts.end());
}

bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b) { return Overlap(Prepare(a), Prepare(b)); }

}  // namespace tavrenix
