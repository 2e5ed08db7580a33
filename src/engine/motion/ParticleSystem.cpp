/*
 * Throws sprites from a reused pool and moves them frame by frame. Play emits the burst at once,
 * and Animate then moves what is alive and feeds the stream, until the stream has ended and
 * nothing is left in the air. Emit takes a slot from the pool and draws its random values, and
 * Show alone carries a particle's state over to its child object.
 */
#include "engine/motion/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "base/reflect/Fields.h"
#include "engine/canvas/Image.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn {
namespace {

// While this many are alive, further throws are dropped.
constexpr std::size_t MaxParticles = 200;

void PinToCenter(RectTransform& rect, float size) {
    rect.SetAnchor(glm::vec2(0.5f));
    rect.SetSize(glm::vec2(size));
    rect.SetHitTest(false);
}

} // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Field("sprite", &ParticleSystem::_sprites)
        .Field("color", &ParticleSystem::_colors)
        .Field("autoplay", &ParticleSystem::_playsWhenEnabled)
        .Field("burst", &ParticleSystem::_burst)
        .Field("rate", &ParticleSystem::_rate)
        .Field("area", &ParticleSystem::_area)
        .Field("direction", &ParticleSystem::_direction)
        .Field("spread", &ParticleSystem::_spread)
        .Field("speed", &ParticleSystem::_speed)
        .Field("life", &ParticleSystem::_life)
        .Field("size", &ParticleSystem::_size)
        .Field("spin", &ParticleSystem::_spin)
        .Field("gravity", &ParticleSystem::_gravity)
        .Field("drag", &ParticleSystem::_drag)
        .Field("grow", &ParticleSystem::_grow)
        .Field("fade", &ParticleSystem::_fade)
        .Command("Play", &ParticleSystem::Play)
        .Command("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled()) return;
    for (int thrown = 0; thrown < _burst; ++thrown) Emit();
    // Animate throws the stream and carries fractions over in _owed: at a rate of 30 and frames of
    // 0.02 seconds, the first frame owes 0.6 and throws none, and the second owes 1.2, throws one
    // and keeps 0.2.
    _isStreaming = _rate > 0;
    Wake();
}

int ParticleSystem::AliveCount() const {
    return static_cast<int>(std::ranges::count_if(_particles, &Particle::IsAlive));
}

void ParticleSystem::OnAttached() {
    const GameObject* parent = Object().Parent();
    // CreateParticle looks for this rectangle to choose between canvas and world, so it has to be
    // there before the first throw.
    if (parent && parent->Rect() && !Object().Rect()) PinToCenter(Object().AddComponent<RectTransform>(), 0);
}

void ParticleSystem::OnEnabled() {
    if (_playsWhenEnabled) Play();
}

void ParticleSystem::OnDisabled() {
    Stop();
    for (Particle& particle : _particles) {
        // No age is below a life of 0, so Show hides the particle, and its slot is free for the
        // next Play.
        particle.Life = 0;
        Show(particle);
    }
}

bool ParticleSystem::Animate(float deltaTime) {
    for (Particle& particle : _particles) {
        if (!particle.IsAlive()) continue;
        particle.Age += deltaTime;
        // An exponential slows by the same factor however the time is cut into frames: two steps
        // of 0.1 seconds equal one of 0.2.
        particle.Velocity *= std::exp(-_drag * deltaTime);
        particle.Velocity.y -= _gravity * deltaTime;
        particle.Position += glm::vec3(particle.Velocity * deltaTime, 0);
        Show(particle);
    }

    // A long frame owes no more than could be in the air at once.
    if (_isStreaming)
        for (_owed += _rate * std::min(deltaTime, _life.y); _owed >= 1; --_owed) Emit();
    return _isStreaming || AliveCount() > 0;
}

void ParticleSystem::Emit() {
    Particle* particle = _sprites.empty() ? nullptr : FreeParticle();
    if (!particle) return;

    const Range either{-0.5f, 0.5f};
    // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to 120
    // degrees, where 90 points along positive y.
    const float angle = glm::radians(_direction + _spread * Draw(either));
    particle->Position = _area * glm::vec3{Draw(either), Draw(either), Draw(either)};
    particle->Velocity = glm::vec2(std::cos(angle), std::sin(angle)) * Draw(_speed);
    particle->Tint = _colors.empty() ? Color::White() : _random.Pick(_colors);
    particle->Size = Draw(_size);
    particle->Spin = Draw(_spin);
    particle->Life = Draw(_life);
    particle->Age = 0;
    Show(*particle);
}

ParticleSystem::Particle* ParticleSystem::FreeParticle() {
    // Has to come before the search, because a particle whose body is gone also counts as not
    // alive and would be reused. Erasing and adding move the particles, so the returned pointer
    // holds only until the next call.
    std::erase_if(_particles, [](const Particle& particle) { return !particle.Body; });
    const auto spent = std::ranges::find_if_not(_particles, &Particle::IsAlive);
    if (spent != _particles.end()) return &*spent;
    return _particles.size() < MaxParticles ? &_particles.emplace_back(CreateParticle()) : nullptr;
}

// Every body has the largest size and is scaled down from there, so one raster of a sprite serves them all.
ParticleSystem::Particle ParticleSystem::CreateParticle() {
    GameObject& body = Object().CreateChild("Particle");
    // Sprites are dealt out in turn by place in the pool, and a reused body keeps its own. The
    // remainder needs at least one sprite, which Emit checks.
    const Sprite& sprite = _sprites[_particles.size() % _sprites.size()];
    Particle particle{.Body = body};
    if (Object().Rect()) {
        particle.OnCanvas = body.AddComponent<Image>();
        particle.OnCanvas->SetSprite(sprite);
        PinToCenter(*body.Rect(), _size.y);
    } else {
        particle.InWorld = body.AddComponent<SpriteRenderer>();
        particle.InWorld->SetSprite(sprite);
        particle.InWorld->SetHeight(_size.y);
        particle.InWorld->SetPivot(glm::vec2(0.5f));
        particle.InWorld->SetSortingOrder(1);
        particle.InWorld->SetLit(false);
    }
    return particle;
}

void ParticleSystem::Show(const Particle& particle) const {
    if (particle.OnCanvas) particle.OnCanvas->SetEnabled(particle.IsAlive());
    if (particle.InWorld) particle.InWorld->SetEnabled(particle.IsAlive());
    // Also keeps a life of 0 out of the division below.
    if (!particle.IsAlive()) return;

    const float progress = particle.Age / particle.Life;
    const Color color = particle.Tint.WithAlpha(particle.Tint.A * _fade.Evaluate(progress));
    // With sizes up to 2, a particle of size 0.5 has a scale of 0.25, which a growth of 0.3 makes
    // 0.075.
    particle.Body->SetLocalScale(glm::vec3(particle.Size / _size.y * _grow.Evaluate(progress)));
    particle.Body->SetLocalEulerAngles({0, 0, particle.Spin * particle.Age});
    if (particle.OnCanvas) {
        particle.OnCanvas->SetColor(color);
        particle.Body->Rect()->SetAnchoredPosition(particle.Position);
    } else {
        particle.InWorld->SetColor(color);
        particle.Body->SetLocalPosition(particle.Position);
    }
}

} // namespace vallowyn
