#pragma once
// The row tooltip: a bubble with the category's name, rule and score, placed at the tapped label over
// a dimming layer. A tap on the layer closes it; the closed event is raised as it closes.
//
//   show.Invoke(DiceCombinationType::FullHouse, &label);   // opens the bubble at the label
#include <map>
#include <string>

#include "dice/CombinationTypeTransformEvent.h"
#include "engine/FrameLoop.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectable.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"

namespace kestro {

class LocalizationSystem;

class UI_BoardTooltipController : public engine::Component {
  public:
    Required<CombinationTypeTransformEvent> _onTooltipShow{"_onTooltipShow"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<SimpleEvent> _onBoardTooltipClosed{"_onBoardTooltipClosed"};
    Required<engine::Text> _titleText{"_titleText"};
    Required<engine::Text> _descriptionText{"_descriptionText"};
    Required<engine::Text> _scoreText{"_scoreText"};
    Required<engine::Node> _bubblePivot{"_bubblePivot"};
    Required<engine::Image> _fadeImage{"_fadeImage"};
    Required<engine::Button> _fadeImageButton{"_fadeImageButton"};
    float _scaleDuration = 0.2f;
    std::map<DiceCombinationType, std::string> _combinationDescription;
    std::map<DiceCombinationType, std::string> _combinationScore;
    std::map<DiceCombinationType, int> _xCombinationScore;

    void OnTooltipShow(DiceCombinationType type, engine::Node* target);
    void Close();
    bool IsOpen() const { return open_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    void SetLayerCatchesTaps(bool catches);
    Subscription showSub_, clickSub_;
    engine::TimerHandle pending_;
    bool open_ = false;
};

}  // namespace kestro
