/*
 * Builds tweens over fields of nodes and widgets from small getter and setter lambdas. Bound moves
 * a field to an end value through TweenManager::To; Oscillate adds a fading offset, for punches
 * and shakes, to a start value. Both read the start when the tween starts, not when the helper is
 * called. The lambdas hold raw pointers, so the link to the node is what stops a tween from
 * writing to a destroyed one.
 */
#include "engine/TweenHelpers.h"

#include <cmath>

namespace kestro::engine {

namespace {
// Widget helpers pass their component as the target, so a TweenAlpha is found by the group's
// address, not the node's, yet still dies with the node.
template <class T>
TweenPtr Bound(TweenManager& tm, Node& node, const void* target, std::function<T()> get,
               std::function<void(T)> set, T to, float duration) {
    auto t = tm.To<T>(std::move(get), std::move(set), to, duration);
    t->SetLink(node).SetTarget(target);
    return t;
}

// Damped oscillation used by punches: 1 at the start, back to 0 at the end.
float PunchCurve(float t, int vibrato, float elasticity) {
    if (t >= 1) return 0;
    float decay = 1 - t;
    // vibrato counts half cycles, with 1 as the minimum. At vibrato 10 the cosine is -1 at t =
    // 0.1, so the result is -0.9 with elasticity 1 and -0.45 with 0.5.
    float swing = std::cos(t * float(std::max(1, vibrato)) * 3.14159265f);
    // elasticity 0 keeps the swing on one side only.
    if (swing < 0) swing *= Clamp01(elasticity);
    return swing * decay;
}
}  // namespace

TweenPtr TweenAnchorPos(TweenManager& tm, Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return Bound<Vec2>(
        tm, node, n, [n] { return n->rect.anchoredPosition; }, [n](Vec2 v) { n->rect.anchoredPosition = v; },
        to, duration);
}

// Touches x alone, so a y tween with its own ease can run beside it; TweenAnchorPos writes both
// axes.
TweenPtr TweenAnchorPosX(TweenManager& tm, Node& node, float to, float duration) {
    Node* n = &node;
    return Bound<float>(
        tm, node, n, [n] { return n->rect.anchoredPosition.x; },
        [n](float v) { n->rect.anchoredPosition.x = v; }, to, duration);
}

TweenPtr TweenAnchorPosY(TweenManager& tm, Node& node, float to, float duration) {
    Node* n = &node;
    return Bound<float>(
        tm, node, n, [n] { return n->rect.anchoredPosition.y; },
        [n](float v) { n->rect.anchoredPosition.y = v; }, to, duration);
}

TweenPtr TweenLocalMove(TweenManager& tm, Node& node, Vec3 to, float duration) {
    Node* n = &node;
    return Bound<Vec3>(
        tm, node, n, [n] { return n->rect.LocalPosition(); }, [n](Vec3 v) { n->rect.SetLocalPosition(v); },
        to, duration);
}

TweenPtr TweenScale(TweenManager& tm, Node& node, Vec2 to, float duration) {
    Node* n = &node;
    return Bound<Vec2>(
        tm, node, n, [n] { return n->rect.localScale; }, [n](Vec2 v) { n->rect.localScale = v; }, to,
        duration);
}

// Each axis starts from its own scale: a node at (1, 2) taken to 1 keeps x and shrinks y.
TweenPtr TweenScale(TweenManager& tm, Node& node, float uniform, float duration) {
    return TweenScale(tm, node, Vec2{uniform, uniform}, duration);
}

// Plain interpolation without wrapping at 360: going from 350 to 10 turns back through 180 instead
// of forward by 20 degrees.
TweenPtr TweenRotation(TweenManager& tm, Node& node, float degrees, float duration) {
    Node* n = &node;
    return Bound<float>(
        tm, node, n, [n] { return n->rect.rotation; }, [n](float v) { n->rect.rotation = v; }, degrees,
        duration);
}

TweenPtr TweenSize(TweenManager& tm, Node& node, Vec2 size, float duration) {
    Node* n = &node;
    return Bound<Vec2>(
        tm, node, n, [n] { return n->rect.sizeDelta; }, [n](Vec2 v) { n->rect.sizeDelta = v; }, size,
        duration);
}

TweenPtr TweenAlpha(TweenManager& tm, CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return Bound<float>(
        tm, group.GetNode(), g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, duration);
}

TweenPtr TweenColor(TweenManager& tm, Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return Bound<Color>(
        tm, graphic.GetNode(), g, [g] { return g->color; }, [g](Color v) { g->color = v; }, to, duration);
}

TweenPtr TweenFade(TweenManager& tm, Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Bound<float>(
        tm, graphic.GetNode(), g, [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, alpha,
        duration);
}

TweenPtr TweenFill(TweenManager& tm, Image& image, float to, float duration) {
    Image* i = &image;
    return Bound<float>(
        tm, image.GetNode(), i, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, to,
        duration);
}

TweenPtr TweenMaterialFloat(TweenManager& tm, Image& image, std::string name, float to, float duration) {
    Image* i = &image;
    return Bound<float>(
        tm, image.GetNode(), i, [i, name] { return i->GetMaterialFloat(name); },
        [i, name](float v) { i->SetMaterialFloat(name, v); }, to, duration);
}

// Sets no target, so KillTarget cannot find it unless the caller adds one. Without a link,
// whatever the getter and setter refer to must outlive the tween.
TweenPtr TweenFloat(TweenManager& tm, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration, const Node* link) {
    auto t = tm.To<float>(std::move(getter), std::move(setter), to, duration);
    if (link) t->SetLink(*link);
    return t;
}

namespace {
// Writes start plus offset afresh on every step, so rounding does not build up. Started while
// another tween swings the same field, it takes the displaced value as its start.
template <class T>
TweenPtr Oscillate(TweenManager& tm, Node& node, float duration, std::function<T()> get,
                   std::function<void(T)> set, std::function<T(float)> offsetAt) {
    auto start = std::make_shared<T>();
    auto t = std::make_shared<Tweener>(
        duration, [start, get] { *start = get(); },
        [start, set, offsetAt](float e, int) { set(*start + offsetAt(e)); });
    // The offset functions do their own damping and expect even time. The default OutQuad would
    // put t at 0.75 halfway through and crowd the swings into the first part.
    t->SetEase(Ease::Linear).SetLink(node).SetTarget(&node);
    return tm.Add(t);
}
}  // namespace

TweenPtr PunchAnchorPos(TweenManager& tm, Node& node, Vec2 punch, float duration, int vibrato,
                        float elasticity) {
    Node* n = &node;
    return Oscillate<Vec2>(
        tm, node, duration, [n] { return n->rect.anchoredPosition; },
        [n](Vec2 v) { n->rect.anchoredPosition = v; },
        [=](float t) { return punch * PunchCurve(t, vibrato, elasticity); });
}

// The punch is added to the scale, not multiplied: from 1, a punch of 0.2 begins at 1.2.
TweenPtr PunchScale(TweenManager& tm, Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
    Node* n = &node;
    return Oscillate<Vec2>(
        tm, node, duration, [n] { return n->rect.localScale; }, [n](Vec2 v) { n->rect.localScale = v; },
        [=](float t) { return punch * PunchCurve(t, vibrato, elasticity); });
}

TweenPtr PunchRotation(TweenManager& tm, Node& node, float degrees, float duration, int vibrato,
                       float elasticity) {
    Node* n = &node;
    return Oscillate<float>(
        tm, node, duration, [n] { return n->rect.rotation; }, [n](float v) { n->rect.rotation = v; },
        [=](float t) { return degrees * PunchCurve(t, vibrato, elasticity); });
}

namespace {
// Random offsets chosen up front (reproducible with a seeded generator), faded out linearly.
std::shared_ptr<std::vector<Vec2>> ShakePoints(Random& random, float duration, Vec2 strength, int vibrato) {
    // One point per change plus a closing one: 0.5 s at vibrato 10 gives 5 + 1 = 6 points. The
    // minimum of 2 gives ShakeAt a segment even for a duration of 0.
    int count = std::max(2, int(std::ceil(duration * float(std::max(1, vibrato)))) + 1);
    auto pts = std::make_shared<std::vector<Vec2>>();
    // The braces fix the order of the draws, x before y, so a seeded generator repeats the same
    // shake. The generator is used only here and need not outlive the call.
    for (int i = 0; i < count; ++i)
        pts->push_back({random.Range(-1.0f, 1.0f) * strength.x, random.Range(-1.0f, 1.0f) * strength.y});
    pts->back() = {0, 0};
    return pts;
}

// Expects t >= 0, as the linear ease gives. With 6 points, t = 0.5 gives f = 2.5: halfway between
// points 2 and 3, then halved by the fade.
Vec2 ShakeAt(const std::vector<Vec2>& pts, float t) {
    if (t >= 1) return {};
    float f = t * float(pts.size() - 1);
    size_t i = size_t(f);
    // Just below t = 1, rounding can make f equal the last index; the clamp keeps i + 1 inside
    // pts.
    Vec2 v = Lerp(pts[i], pts[std::min(i + 1, pts.size() - 1)], f - float(i));
    return v * (1 - t);
}
}  // namespace

TweenPtr ShakeAnchorPos(TweenManager& tm, Node& node, Random& random, float duration, Vec2 strength,
                        int vibrato) {
    Node* n = &node;
    auto pts = ShakePoints(random, duration, strength, vibrato);
    return Oscillate<Vec2>(
        tm, node, duration, [n] { return n->rect.anchoredPosition; },
        [n](Vec2 v) { n->rect.anchoredPosition = v; }, [pts](float t) { return ShakeAt(*pts, t); });
}

TweenPtr ShakeScale(TweenManager& tm, Node& node, Random& random, float duration, Vec2 strength,
                    int vibrato) {
    Node* n = &node;
    auto pts = ShakePoints(random, duration, strength, vibrato);
    return Oscillate<Vec2>(
        tm, node, duration, [n] { return n->rect.localScale; }, [n](Vec2 v) { n->rect.localScale = v; },
        [pts](float t) { return ShakeAt(*pts, t); });
}

TweenPtr ShakeRotation(TweenManager& tm, Node& node, Random& random, float duration, float strength,
                       int vibrato) {
    Node* n = &node;
    // Only x is used, but y is still drawn, so each point advances the generator as in the other
    // shakes.
    auto pts = ShakePoints(random, duration, {strength, 0}, vibrato);
    return Oscillate<float>(
        tm, node, duration, [n] { return n->rect.rotation; }, [n](float v) { n->rect.rotation = v; },
        [pts](float t) { return ShakeAt(*pts, t).x; });
}

}  // namespace kestro::engine
