/*
 * Keeps a small ring of row objects and reuses them while the content scrolls. Awake finds the
 * rows and measures the template, Start creates the copies that fill the viewport, and Initialize
 * then sizes the content, places the rows and numbers them. From there each accepted scroll event
 * moves rows between the ends of _elements. That vector is the shared state: its order must match
 * the rows' order on screen, top to bottom, because both recycling loops read only its front and
 * back.
 */
#pragma once
// A vertical list that shows any number of rows with only as many row objects as fit the viewport
// (plus one): rows leaving at one end are moved to the other and given the next data index.
//
//   class SkinRow : public engine::ClonedComponent<SkinRow, ScrollElementBase> {
//       void SetIndex(int index) override { ScrollElementBase::SetIndex(index); ...show skin index... }
//   };
//   auto& list = scrollNode.AddComponent<VerticalRecyclerView<SkinRow>>();
//   list._scrollElementTemplate = &templateRow;   // then, after its first frame:  list.Initialize(120);
//
// Row indices are not clamped: a row may get an index below 0 or past the end; the row decides what
// it shows then.
#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollRect.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class ScrollElementBase : public engine::Component {
  public:
    int Index = 0;
    // An override must call this base version, because OnScroll derives the next row's number from
    // the Index stored in its neighbour.
    virtual void SetIndex(int index) { Index = index; }
    bool WantsUpdate() const override { return false; }
};

template <class T>
class VerticalRecyclerView : public UIBehaviour_Component {
  public:
    Required<T> _scrollElementTemplate{"_scrollElementTemplate"};
    Required<engine::ScrollRect> _scrollRect{"_scrollRect"};
    // Front is the topmost row, back the lowest. The pointers refer to components on scene nodes,
    // which this vector does not own.
    std::vector<T*> _elements;
    int _requiredElements = 0;
    int _totalNumberOfElements = 0;
    float _contentHeight = 0;
    bool _initialized = false;
    float _viewportHeight = 0;
    float _elementHeight = 0;
    // One row's height as a fraction of the content height: 120 rows of height 100 give 100 /
    // 12000, about 0.0083.
    float _scrollUpdateThreshold = 0;
    float _lastPosition = 0;

    void Awake() override {
        _scrollRect = GetNode().template GetComponent<engine::ScrollRect>();
        if (_scrollRect && _scrollRect->content)
            for (T* row : _scrollRect->content->template GetComponentsInChildren<T>(false))
                if (row != _scrollElementTemplate) _elements.push_back(row);
        // UpdateView depends on this height and creates no rows while it is zero.
        if (_scrollElementTemplate) _elementHeight = HeightOf(_scrollElementTemplate->GetNode());
        if (_scrollRect)
            scrollSub_ = _scrollRect->onValueChanged.Add([this](engine::Vec2 p) { OnScroll(p); });
    }
    void Start() override { UpdateView(); }
    bool WantsUpdate() const override { return true; }

    virtual void UpdateView() {
        if (!_scrollRect || _elementHeight <= 0) return;
        engine::Node& viewport = _scrollRect->viewport ? *_scrollRect->viewport : GetNode();
        _viewportHeight = HeightOf(viewport);
        // The ceiling covers a partly visible row: a viewport of 450 with rows of 100 needs 5,
        // plus 1 extra, so 6.
        _requiredElements = int(std::ceil(_viewportHeight / _elementHeight)) + ExtraElements();
        FillScrollView();
    }
    virtual int ExtraElements() const { return 1; }
    virtual void FillScrollView() {
        auto* scene = GetScene();
        if (!scene || !_scrollElementTemplate || !_scrollRect || !_scrollRect->content) return;
        for (int i = 0; i < _requiredElements; ++i) {
            engine::Node& copy = scene->Instantiate(_scrollElementTemplate->GetNode(), _scrollRect->content);
            copy.SetActive(true);
            if (T* row = copy.template GetComponent<T>()) _elements.push_back(row);
        }
    }

    // Needs the rows to exist already, since it only positions and numbers what _elements holds.
    // The content height comes first because the threshold is derived from it; zero rows give
    // threshold 0 instead of a division by zero.
    virtual void Initialize(int totalNumberOfElements) {
        _totalNumberOfElements = totalNumberOfElements;
        _contentHeight = CalculateContentHeight();
        _scrollUpdateThreshold = _contentHeight > 0 ? _elementHeight / _contentHeight : 0;
        if (_scrollRect && _scrollRect->content) _scrollRect->content->rect.sizeDelta = {0, _contentHeight};
        SetStartPosition();
        SetElements();
        SetInitialized();
    }
    virtual float CalculateContentHeight() const { return float(_totalNumberOfElements) * _elementHeight; }
    virtual void SetStartPosition() {
        if (_scrollRect && _scrollRect->content) _scrollRect->content->rect.anchoredPosition = {0, 0};
        if (_scrollRect) _scrollRect->StopMovement();
        // Rows are placed by their centres, hence the half: with height 100 they sit at -50, -150,
        // -250.
        for (int i = 0; i < _requiredElements && i < int(_elements.size()); ++i)
            _elements[size_t(i)]->GetNode().rect.anchoredPosition = {0, -(float(i) + 0.5f) * _elementHeight};
    }
    virtual void SetElements() {
        for (size_t i = 0; i < _elements.size(); ++i) _elements[i]->SetIndex(int(i));
    }
    void SetInitialized() { _initialized = true; }
    virtual float GetEndSpace() const { return 0; }

    void OnScroll(engine::Vec2 position) {
        // Scroll events that arrive before the first Initialize has finished are dropped here.
        if (!_initialized || _elements.empty() || !_scrollRect || !_scrollRect->content) return;
        if (std::fabs(position.y - _lastPosition) < _scrollUpdateThreshold) return;
        // Updated only when a move is accepted, so several small moves add up until they reach the
        // threshold.
        _lastPosition = position.y;
        float contentY = _scrollRect->content->rect.anchoredPosition.y;
        float e = GetEndSpace();
        // With 6 rows of 100 and no end space, span is 600: a top row above 150 goes down, a
        // bottom row below -450 goes up. The limits lie one span apart, so a row that has just
        // moved down by 600 lands above -450 and does not bounce back.
        float span = float(_requiredElements) * _elementHeight;
        // A fast fling can move several rows at once; each pass moves one row.
        for (size_t guard = 0; guard < _elements.size(); ++guard) {
            T* top = _elements.front();
            T* bottom = _elements.back();
            if (contentY + top->GetNode().rect.anchoredPosition.y <= 0.25f * span - e) break;
            top->GetNode().rect.anchoredPosition = {
                0, bottom->GetNode().rect.anchoredPosition.y - _elementHeight};
            top->SetIndex(bottom->Index + 1);
            _elements.erase(_elements.begin());
            _elements.push_back(top);
        }
        for (size_t guard = 0; guard < _elements.size(); ++guard) {
            T* top = _elements.front();
            T* bottom = _elements.back();
            if (contentY + bottom->GetNode().rect.anchoredPosition.y >= -0.75f * span - e) break;
            bottom->GetNode().rect.anchoredPosition = {
                0, top->GetNode().rect.anchoredPosition.y + _elementHeight};
            bottom->SetIndex(top->Index - 1);
            // The row is briefly listed twice; pop_back drops the old entry, so the vector keeps
            // its size.
            _elements.insert(_elements.begin(), bottom);
            _elements.pop_back();
        }
    }

  protected:
    static float HeightOf(const engine::Node& n) {
        // Falls back to the authored size when the computed height is not positive.
        float h = n.rect.Height();
        return h > 0 ? h : n.rect.sizeDelta.y;
    }
    engine::Subscription scrollSub_;
};

}  // namespace kestro
