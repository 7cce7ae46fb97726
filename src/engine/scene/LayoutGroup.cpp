/*
 * Measures and places the children of row, column and grid groups. Measuring runs bottom-up: a
 * group's PreferredSize asks PreferredSizeOf for its children, which calls PreferredSize again for
 * nested groups. Arrange handles one level, writing the position, and where the group controls it
 * the size, of each direct child through Place. Both passes take their children from
 * LayoutChildren, so they agree on which nodes count. Positions are computed with y growing
 * downward and turned to y up only in Place.
 */
#include "engine/scene/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Graphic.h"

namespace kestro::engine {

// Inactive and destroyed children, and those with an enabled LayoutElement set to ignoreLayout,
// take no space and are not moved.
std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    for (auto& ch : GetNode().Children()) {
        if (!ch->ActiveSelf() || ch->IsDestroyed()) continue;
        if (ch->HasKind(kLayoutElementKind))
            if (auto* le = ch->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
                continue;
        out.push_back(ch.get());
    }
    return out;
}

// An enabled layout group decides the size first, then an enabled text, and otherwise the node's
// own sizeDelta stands. A LayoutElement then overrides each axis separately.
Vec2 PreferredSizeOf(const Node& node) {
    Vec2 size = node.rect.sizeDelta;
    uint32_t kinds = node.ComponentKinds();
    // The kind bits spare plain nodes the component lookups.
    if (!(kinds & (kLayoutGroupKind | kTextKind | kLayoutElementKind))) return size;
    LayoutGroup* g = kinds & kLayoutGroupKind ? node.GetComponent<LayoutGroup>() : nullptr;
    if (g && g->enabled()) {
        size = g->PreferredSize();
    } else if (Text* t = kinds & kTextKind ? node.GetComponent<Text>() : nullptr; t && t->enabled()) {
        size = {t->PreferredWidth(), t->PreferredHeight()};
    }
    if (!(kinds & kLayoutElementKind)) return size;
    if (auto* le = node.GetComponent<LayoutElement>(); le && le->enabled()) {
        // A negative value means not set: a text of 120 x 40 with preferredWidth 200 and
        // preferredHeight -1 comes out as 200 x 40.
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

namespace {
// Places a child with its top-left corner at (x, y) below the parent's top-left (y grows downward).
void Place(Node& child, float x, float y, Vec2 size, bool setW, bool setH) {
    auto& r = child.rect;
    r.anchorMin = r.anchorMax = {0, 1};
    if (setW) r.sizeDelta.x = size.x;
    if (setH) r.sizeDelta.y = size.y;
    // An axis the group does not control keeps the child's own size, and the pivot offset has to
    // use that size rather than the one passed in.
    Vec2 s{setW ? size.x : r.sizeDelta.x, setH ? size.y : r.sizeDelta.y};
    // The pivot is what gets positioned, so its distance from the top-left corner is added. A 100
    // x 50 child with a centred pivot placed at (10, 20) gets (60, -45).
    r.anchoredPosition = {x + r.pivot.x * s.x, -(y + (1 - r.pivot.y) * s.y)};
}

// The child's share weight for free space; 0 when it has no enabled LayoutElement or the value is
// negative.
float Flexible(const Node& n, bool vertical) {
    if (!n.HasKind(kLayoutElementKind)) return 0;
    if (auto* le = n.GetComponent<LayoutElement>(); le && le->enabled()) {
        float f = vertical ? le->flexibleHeight : le->flexibleWidth;
        if (f >= 0) return f;
    }
    return 0;
}
}  // namespace

// Sums the children along the axis and takes the largest across it. Three 100 wide children in a
// row with spacing 10 and padding 20 on both sides need 300 + 20 + 40 = 360.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto kids = LayoutChildren();
    float along = 0, across = 0;
    for (Node* k : kids) {
        Vec2 p = PreferredSizeOf(*k);
        Vec2 own = k->rect.sizeDelta;
        float a = vertical_ ? (childControlHeight ? p.y : own.y) : (childControlWidth ? p.x : own.x);
        float c = vertical_ ? (childControlWidth ? p.x : own.x) : (childControlHeight ? p.y : own.y);
        along += a;
        across = std::max(across, c);
    }
    if (kids.size() > 1) along += spacing * float(kids.size() - 1);
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return vertical_ ? Vec2{across + pad.x, along + pad.y} : Vec2{along + pad.x, across + pad.y};
}

void HorizontalOrVerticalLayoutGroup::Arrange(Vec2 size) {
    auto kids = LayoutChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    // Must come before the spacing sum below, where size() - 1 on an empty list would wrap around
    // as an unsigned value.
    if (kids.empty()) return;
    bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    float inner = vertical_ ? size.y - padding.top - padding.bottom : size.x - padding.left - padding.right;
    float innerAcross =
        vertical_ ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom;

    std::vector<float> len(kids.size()), wid(kids.size()), flex(kids.size());
    float total = 0, flexTotal = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vec2 pref = PreferredSizeOf(*kids[i]);
        Vec2 own = kids[i]->rect.sizeDelta;
        len[i] = vertical_ ? (controlAlong ? pref.y : own.y) : (controlAlong ? pref.x : own.x);
        wid[i] = vertical_ ? (controlAcross ? pref.x : own.x) : (controlAcross ? pref.y : own.y);
        flex[i] = Flexible(*kids[i], vertical_);
        // Force-expand gives a child without a weight of its own the weight 1; larger or smaller
        // positive weights are kept.
        if (expandAlong && flex[i] <= 0) flex[i] = 1;
        total += len[i];
        flexTotal += flex[i];
    }
    total += spacing * float(kids.size() - 1);
    float free = inner - total;
    // Free space goes to flexible children when the group sizes them; otherwise it aligns the run.
    if (controlAlong && free > 0 && flexTotal > 0) {
        // With 400 inside, two children of 100 and spacing 20, 180 is free; weights 1 and 2 add 60
        // and 120, giving 160 and 220, which fill the space exactly.
        for (size_t i = 0; i < kids.size(); ++i) len[i] += free * flex[i] / flexTotal;
        free = 0;
    }
    Vec2 align = AnchorFraction(childAlignment);  // x: 0 left .. 1 right; y: 1 top .. 0 bottom
    // AnchorFraction counts y from the bottom, while positions here run down from the top, hence
    // the 1 - y.
    float alongAlign = vertical_ ? 1 - align.y : align.x;
    float acrossAlign = vertical_ ? align.x : 1 - align.y;
    // When the children do not fit, free is negative and is taken as 0, so the run starts at the
    // leading padding and overflows at the far end.
    float pos = (vertical_ ? padding.top : padding.left) + std::max(0.0f, free) * alongAlign;
    float spacingExtra = 0;
    if (!controlAlong && expandAlong && kids.size() > 0 && free > 0) {
        // Without size control, force-expand spreads the children over the space.
        spacingExtra = free / float(kids.size());
        pos = vertical_ ? padding.top : padding.left;
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        float w = wid[i];
        // Stretching across needs size control as well; without it the child keeps its own size
        // and is only aligned.
        if (controlAcross && expandAcross) w = innerAcross;
        float across = (vertical_ ? padding.left : padding.top) + (innerAcross - w) * acrossAlign;
        float l = len[i];
        // Aligned inside its share of the spread-out space (no share without force-expand).
        float at = pos + spacingExtra * alongAlign;
        if (vertical_)
            Place(*kids[i], across, at, {w, l}, controlAcross, controlAlong);
        else
            Place(*kids[i], at, across, {l, w}, controlAlong, controlAcross);
        pos += l + spacing + spacingExtra;
    }
}

// Returns columns and rows, rounding the division up so that a partly filled last line counts: 7
// children in 3 columns need 3 rows. A fixed count is kept even when there are fewer children than
// that.
std::pair<int, int> GridLayoutGroup::GridShape(int count, Vec2 size) const {
    if (count <= 0) return {0, 0};
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = (count + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = (count + rows - 1) / rows;
    } else {
        float inner = size.x - padding.left - padding.right;
        // One spacing is added to the width because n cells have only n - 1 gaps: 320 inside with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit
        // from losing a column to rounding.
        cols = std::max(1, int(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        // Without this, a few children in a wide group would be aligned as if the empty columns
        // were in use.
        cols = std::min(cols, count);
        rows = (count + cols - 1) / cols;
    }
    return {cols, rows};
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = int(LayoutChildren().size());
    // Without a fixed count, the columns follow from the node's current width, so the preferred
    // height depends on the width it has at the time of the call.
    auto [cols, rows] = GridShape(n, GetNode().rect.LocalRect().Size());
    // With no children the shape is 0 x 0, and the max keeps the gap count from going to -1,
    // leaving just the padding.
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange(Vec2 size) {
    auto kids = LayoutChildren();
    int n = int(kids.size());
    if (n == 0) return;
    auto [cols, rows] = GridShape(n, size);
    float usedW = cols * cellSize.x + (cols - 1) * spacing.x;
    float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    Vec2 align = AnchorFraction(childAlignment);
    // The block of cells is aligned as a whole; a partly filled last line starts at the same edge
    // as the others.
    float x0 = padding.left + (size.x - padding.left - padding.right - usedW) * align.x;
    float y0 = padding.top + (size.y - padding.top - padding.bottom - usedH) * (1 - align.y);
    for (int i = 0; i < n; ++i) {
        // Horizontal fills row by row, vertical column by column. Child 3 lands in column 0, row 1
        // of a 3-column grid filled horizontally, and in column 1, row 1 of a 2-row grid filled
        // vertically.
        int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
        Place(*kids[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize,
              true, true);
    }
}

}  // namespace kestro::engine
