#include "engine/scene/Particles.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace kestro::engine {

namespace {
Vec2 Bezier(Vec2 a, Vec2 c, Vec2 b, float t) {
    const float u = 1 - t;
    return a * (u * u) + c * (2 * u * t) + b * (t * t);
}
}  // namespace

void Particles::Play(Vec2 from, Vec2 to) {
    Stop();
    Scene* scene = GetScene();
    if (!scene || settings.count <= 0) return;
    from_ = from;
    to_ = to;
    Random random(settings.seed);
    const Vec2 mid = (from + to) * 0.5f;
    flights_.assign(size_t(settings.count), {});
    for (size_t i = 0; i < flights_.size(); ++i) {
        flights_[i].control = mid + Vec2{random.Range(-settings.spread, settings.spread),
                                         random.Range(-settings.spread, settings.spread)};
        flights_[i].start = settings.emitInterval * double(i);
    }
    FrameLoop& loop = scene->Loop();
    startTime_ = loop.Time();
    live_ = arrived_ = 0;
    playing_ = true;
    // Bound to the burst's own lifetime, a member: a Stop, a disable or the component's end ends it.
    tick_ = loop.EveryFrame([this] { Step(); }, &playLife_, FramePhase::Update);
    Step();
}

void Particles::Stop() {
    playLife_.Reset();
    playing_ = false;
    live_ = 0;
    for (Node* n : pool_) n->SetActive(false);
}

Node& Particles::ParticleNode(size_t i) {
    while (pool_.size() <= i) {
        Node& n = GetNode().AddChild("Particle_" + std::to_string(pool_.size()));
        n.rect.anchorMin = n.rect.anchorMax = GetNode().rect.pivot;
        auto& image = n.AddComponent<Image>();
        image.raycastTarget = false;
        n.SetActive(false);
        pool_.push_back(&n);
    }
    return *pool_[i];
}

void Particles::Place(Node& n, Vec2 world) {
    // Children are anchored at this node's pivot, the origin of its own space.
    n.rect.anchoredPosition = GetNode().rect.World().Inverse().Apply(world);
    n.rect.sizeDelta = {settings.size, settings.size};
}

void Particles::Step() {
    if (!playing_) return;
    const double now = GetScene()->Loop().Time() - startTime_;
    int live = 0, arrivedNow = 0;
    for (size_t i = 0; i < flights_.size(); ++i) {
        Flight& f = flights_[i];
        if (f.arrived || now < f.start) continue;
        Node& n = ParticleNode(i);
        const double t = (now - f.start) / settings.flightTime;
        if (t >= 1) {
            f.arrived = true;
            ++arrivedNow;
            n.SetActive(false);
            continue;
        }
        if (!n.ActiveSelf()) {
            auto* image = n.GetComponent<Image>();
            image->sprite = sprite;
            image->color = color;
            n.SetActive(true);
        }
        // Eased in: slow off the start, fast into the counter.
        const float e = float(t * t);
        Place(n, Bezier(from_, f.control, to_, e));
        ++live;
    }
    live_ = live;
    // One report per arrival, with what is still to land; a listener may stop the burst.
    for (int k = 0; k < arrivedNow && playing_; ++k) {
        ++arrived_;
        onArrival.Raise(TotalCount() - arrived_);
    }
    if (playing_ && arrived_ >= int(flights_.size())) {
        playing_ = false;
        playLife_.Reset();
    }
}

}  // namespace kestro::engine
