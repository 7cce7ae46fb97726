#pragma once
// Layout: groups that place their active children, a per-child element override, and a fitter that
// sizes a node to its preferred size. All are applied by Scene::UpdateLayout, top-down, before the
// children's rectangles are computed.
//
// A group places children from its upper-left (inside padding) and sets each child's anchors to the
// upper-left corner, its pivot-relative anchored position and, when it controls the size, its size.
// A child's size along an axis is: controlled by the group → its preferred size (LayoutElement or
// Text), expanded by childForceExpand to share the free space; otherwise its own sizeDelta.
#include "engine/scene/Node.h"

namespace kestro::engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool WantsUpdate() const override { return false; }
    // Places the children of the group's node inside `size` (the node's computed size).
    virtual void Arrange(Vec2 size) = 0;
    // Preferred size of the node from its children (for fitters and nested groups).
    virtual Vec2 PreferredSize() const = 0;

  protected:
    std::vector<Node*> LayoutChildren() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;
    void Arrange(Vec2 size) override;
    Vec2 PreferredSize() const override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    bool vertical_;
};

class HorizontalLayoutGroup : public ClonedComponent<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    HorizontalLayoutGroup() : ClonedComponent(false) {}
};

class VerticalLayoutGroup : public ClonedComponent<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    VerticalLayoutGroup() : ClonedComponent(true) {}
};

class GridLayoutGroup : public ClonedComponent<GridLayoutGroup, LayoutGroup> {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Axis { Horizontal, Vertical };  // fill rows first (Horizontal) or columns first
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Axis startAxis = Axis::Horizontal;
    void Arrange(Vec2 size) override;
    Vec2 PreferredSize() const override;
    // Columns and rows used for `count` children in a node of width `width` (or height, by constraint).
    std::pair<int, int> GridShape(int count, Vec2 size) const;
};

// Per-child overrides (values below 0 are unset).
class LayoutElement : public ClonedComponent<LayoutElement> {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool WantsUpdate() const override { return false; }
};

class ContentSizeFitter : public ClonedComponent<ContentSizeFitter> {
  public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
    bool WantsUpdate() const override { return false; }
};

// Preferred size of a node along both axes: its LayoutElement, else its layout group, else its text,
// else its sizeDelta.
Vec2 PreferredSizeOf(const Node& node);

}  // namespace kestro::engine
