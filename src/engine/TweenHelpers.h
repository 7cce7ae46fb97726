#pragma once
// Ready-made tweens of nodes and widgets. Every one is linked to its node (it dies with it) and takes
// the node (or component) as its target, so TweenManager::KillTarget(&node) stops them.
//
//   TweenAnchorPos(tweens, node, {0, 200}, 0.3f)->SetEase(Ease::OutCubic);
//   TweenScale(tweens, node, 1.0f, 0.2f)->SetEase(Ease::OutBack);
//   TweenAlpha(tweens, group, 0.0f, 0.25f);
//   PunchScale(tweens, node, {0.2f, 0.2f}, 0.3f);
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"

namespace kestro::engine {

TweenPtr TweenAnchorPos(TweenManager& tm, Node& node, Vec2 to, float duration);
TweenPtr TweenAnchorPosX(TweenManager& tm, Node& node, float to, float duration);
TweenPtr TweenAnchorPosY(TweenManager& tm, Node& node, float to, float duration);
// Local position including z (z is carried, not drawn).
TweenPtr TweenLocalMove(TweenManager& tm, Node& node, Vec3 to, float duration);
TweenPtr TweenScale(TweenManager& tm, Node& node, Vec2 to, float duration);
TweenPtr TweenScale(TweenManager& tm, Node& node, float uniform, float duration);
TweenPtr TweenRotation(TweenManager& tm, Node& node, float degrees, float duration);
TweenPtr TweenSize(TweenManager& tm, Node& node, Vec2 sizeDelta, float duration);
TweenPtr TweenAlpha(TweenManager& tm, CanvasGroup& group, float to, float duration);
TweenPtr TweenColor(TweenManager& tm, Graphic& graphic, Color to, float duration);
// The graphic's colour alpha only.
TweenPtr TweenFade(TweenManager& tm, Graphic& graphic, float alpha, float duration);
TweenPtr TweenFill(TweenManager& tm, Image& image, float to, float duration);
TweenPtr TweenMaterialFloat(TweenManager& tm, Image& image, std::string name, float to, float duration);
// Any float through a getter and setter, linked to `link` when given.
TweenPtr TweenFloat(TweenManager& tm, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration, const Node* link = nullptr);

// Punch: springs away by `punch` and oscillates back to the start `vibrato` times, damped by
// `elasticity` (0: no overshoot back, 1: full). Ends exactly at the start value.
TweenPtr PunchAnchorPos(TweenManager& tm, Node& node, Vec2 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
TweenPtr PunchScale(TweenManager& tm, Node& node, Vec2 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
TweenPtr PunchRotation(TweenManager& tm, Node& node, float degrees, float duration, int vibrato = 10,
                       float elasticity = 1);
// Shake: random offsets up to `strength`, decaying to zero, `vibrato` changes per second; ends at
// the start value. `random` makes it reproducible.
TweenPtr ShakeAnchorPos(TweenManager& tm, Node& node, Random& random, float duration, Vec2 strength,
                        int vibrato = 10);
TweenPtr ShakeScale(TweenManager& tm, Node& node, Random& random, float duration, Vec2 strength,
                    int vibrato = 10);
TweenPtr ShakeRotation(TweenManager& tm, Node& node, Random& random, float duration, float strength,
                       int vibrato = 10);

}  // namespace kestro::engine
