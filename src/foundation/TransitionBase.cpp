/*
 * Shows and hides a behaviour's content by moving it between the origin and a place out of sight,
 * with an optional tween on the way. Fade and scale bring the content to the origin before
 * animating it in, and on closing move it away once the tween completes. Move animates the
 * position itself, so it needs no such last step. The transitions keep no state per behaviour: the
 * running tween is stored on the behaviour, and the next opening starts from the position, alpha
 * or scale the content was left with.
 */
#include "foundation/TransitionBase.h"

#include "engine/TweenHelpers.h"
#include "foundation/ArgumentError.h"
#include "foundation/GameContext.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

namespace {
using engine::Vec3;

// Does nothing when the behaviour has no content.
void Place(UIBehaviour& b, Vec3 p) {
    if (auto* c = b.Content()) c->rect.SetLocalPosition(p);
}

// The message is dropped when the behaviour has no registered UI system, as there is no log to
// reach.
void LogUI(UIBehaviour& b, const std::string& message) {
    if (b.uiSystem && b.uiSystem->IsRegistered())
        b.uiSystem->Context().logging.UI().Log(message, LogSeverity::Error);
}

// Returns null after logging when the group is missing, so callers must check the result.
engine::CanvasGroup* Group(UIBehaviour& b) {
    auto* g = b.GetRequiredComponent<engine::CanvasGroup>();
    if (!g) LogUI(b, "FadeTransition needs a CanvasGroup on " + b.HierarchyPath());
    return g;
}
}  // namespace

// Fade ----------------------------------------------------------------------------------------------

void FadeTransition::Activate(UIBehaviour& b) {
    // Placed before the checks below, so the content still appears, without a fade, when the group
    // or the tweens are missing.
    Place(b, {0, 0, 0});
    auto* g = Group(b);
    auto* tm = b.Tweens();
    if (!g || !tm) return;
    b.transitionTween = engine::TweenAlpha(*tm, *g, 1.0f, duration);
    b.transitionTween->SetEase(engine::Ease::Linear);
}

void FadeTransition::Deactivate(UIBehaviour& b) {
    auto* g = Group(b);
    auto* tm = b.Tweens();
    if (!g || !tm) {
        // Nothing can be faded, so the content is hidden at once instead of staying on screen.
        Place(b, kHiddenPosition);
        return;
    }
    b.transitionTween = engine::TweenAlpha(*tm, *g, 0.0f, duration);
    // Moving away has to wait for the end of the fade, or the content would vanish at its start.
    b.transitionTween->SetEase(engine::Ease::Linear).OnComplete([&b] { Place(b, kHiddenPosition); });
}

void FadeTransition::InstantShow(UIBehaviour& b) {
    Place(b, {0, 0, 0});
    if (auto* g = Group(b)) g->alpha = 1;
}

void FadeTransition::InstantHide(UIBehaviour& b) {
    Place(b, kHiddenPosition);
    if (auto* g = Group(b)) g->alpha = 1;
}

// Instant toggle ------------------------------------------------------------------------------------

void InstantToggleTransition::Activate(UIBehaviour& b) {
    Place(b, {0, 0, 0});
}

void InstantToggleTransition::Deactivate(UIBehaviour& b) {
    auto* tm = b.Tweens();
    if (!tm) {
        Place(b, kHiddenPosition);
        return;
    }
    // A bare delay: the content stays fully visible for `duration` and then disappears in one
    // step. The callback holds the behaviour by reference, hence the link to its node.
    b.transitionTween = tm->Interval(duration);
    b.transitionTween->SetLink(b.GetNode()).OnComplete([&b] { Place(b, kHiddenPosition); });
}

void InstantToggleTransition::InstantShow(UIBehaviour& b) {
    Place(b, {0, 0, 0});
}
void InstantToggleTransition::InstantHide(UIBehaviour& b) {
    Place(b, kHiddenPosition);
}

// Move ----------------------------------------------------------------------------------------------

Vec3 MoveTransition::InactivePoint(const UIBehaviour& b) const {
    // The content goes its own size plus 100 units away: an 800 by 600 rectangle gives {0, 700, 0}
    // for Top and {-900, 0, 0} for Left.
    float w = b.GetNode().rect.Width(), h = b.GetNode().rect.Height();
    switch (direction) {
        case Direction::Top:
            return {0, h + 100, 0};
        case Direction::Right:
            return {w + 100, 0, 0};
        case Direction::Bottom:
            return {0, -(h + 100), 0};
        case Direction::Left:
            return {-(w + 100), 0, 0};
    }
    // Reached only by a value outside the enum, such as a number cast to Direction.
    throw ArgumentOutOfRangeError("direction", "Unknown move direction " + std::to_string(int(direction)));
}

void MoveTransition::Activate(UIBehaviour& b) {
    auto* tm = b.Tweens();
    auto* c = b.Content();
    if (!tm || !c) return;
    // Slides in from wherever the content is now. Placing it at the origin first, as the other
    // transitions do, would leave no distance to cover.
    b.transitionTween = engine::TweenLocalMove(*tm, *c, {0, 0, 0}, duration);
    b.transitionTween->SetEase(engine::Ease::Linear);
}

void MoveTransition::Deactivate(UIBehaviour& b) {
    auto* tm = b.Tweens();
    auto* c = b.Content();
    if (!tm || !c) return;
    // The fallback target: with an unknown direction the error is logged and the content still
    // leaves the screen.
    Vec3 to = kHiddenPosition;
    try {
        to = InactivePoint(b);
    } catch (const std::exception& e) {
        LogUI(b, e.what());
    }
    b.transitionTween = engine::TweenLocalMove(*tm, *c, to, duration);
    b.transitionTween->SetEase(engine::Ease::Linear);
}

void MoveTransition::InstantShow(UIBehaviour& b) {
    Place(b, {0, 0, 0});
}

void MoveTransition::InstantHide(UIBehaviour& b) {
    try {
        Place(b, InactivePoint(b));
    } catch (const std::exception& e) {
        LogUI(b, e.what());
        Place(b, kHiddenPosition);
    }
}

// Scale ---------------------------------------------------------------------------------------------

void ScaleTransition::Activate(UIBehaviour& b) {
    Place(b, {0, 0, 0});
    auto* tm = b.Tweens();
    auto* c = b.Content();
    if (!tm || !c) return;
    b.transitionTween = engine::TweenScale(*tm, *c, 1.0f, duration);
    // OutBack overshoots, so the content grows slightly past full size before it settles at 1.
    b.transitionTween->SetEase(engine::Ease::OutBack);
}

void ScaleTransition::Deactivate(UIBehaviour& b) {
    auto* tm = b.Tweens();
    auto* c = b.Content();
    if (!tm || !c) {
        Place(b, kHiddenPosition);
        return;
    }
    b.transitionTween = engine::TweenScale(*tm, *c, 0.0f, duration);
    // InBack swells a little before shrinking. The content is moved away only once it has reached
    // zero scale.
    b.transitionTween->SetEase(engine::Ease::InBack).OnComplete([&b] { Place(b, kHiddenPosition); });
}

void ScaleTransition::InstantShow(UIBehaviour& b) {
    Place(b, {0, 0, 0});
    // An earlier hide leaves the scale at 0, so moving the content back would not be enough to
    // show it.
    if (auto* c = b.Content()) c->rect.SetUniformScale(1);
}

void ScaleTransition::InstantHide(UIBehaviour& b) {
    Place(b, kHiddenPosition);
    // Leaves the scale at 0 so that the next Activate has something to grow from.
    if (auto* c = b.Content()) c->rect.SetUniformScale(0);
}

}  // namespace kestro
