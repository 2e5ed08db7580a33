#pragma once

#include <vector>

#include "base/math/Random.h"
#include "engine/canvas/Sprite.h"
#include "engine/motion/Animated.h"
#include "engine/motion/Curve.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

class Image;
class SpriteRenderer;

// Throws small sprites from its object, in a burst or a stream: on a canvas below a rectangle, otherwise in the world.
//
// Each particle is a child object, made when first needed and then reused.
class ParticleSystem final : public Animated {
public:
    static void Describe(Fields<ParticleSystem>& fields);

    // Throws the burst, and starts the stream if there is one.
    void Play();
    // Ends the stream. What is in the air flies on.
    void Stop() { _isStreaming = false; }

    int AliveCount() const;

private:
    // Two numbers between which each particle draws its own.
    using Range = glm::vec2;

    // Read once: a board builds a system for each of its cells.
    static const Curve& DefaultGrowth() {
        static const Curve growth = Curve::FromText("0: 0.3, 0.15: 1 outQuad");
        return growth;
    }
    static const Curve& DefaultFading() {
        static const Curve fading = Curve::FromText("0.6: 1, 1: 0");
        return fading;
    }

    struct Particle {
        Handle<GameObject> Body;
        Handle<Image> OnCanvas;
        Handle<SpriteRenderer> InWorld;
        glm::vec3 Position{0};
        glm::vec2 Velocity{0};
        Color Tint;
        float Size = 0;
        float Spin = 0;
        float Age = 0;
        float Life = 0;

        bool IsAlive() const { return Age < Life && Body; }
    };

    void OnAttached() override;
    void OnEnabled() override;
    void OnDisabled() override;
    bool Animate(float deltaTime) override;

    void Emit();
    Particle* FreeParticle();
    Particle CreateParticle();
    void Show(const Particle& particle) const;
    float Draw(Range range) { return _random.Between(range.x, range.y); }

    std::vector<Sprite> _sprites;
    std::vector<Color> _colors;
    bool _playsWhenEnabled = false;
    int _burst = 0;
    float _rate = 0;
    glm::vec3 _area{0};
    float _direction = 90;
    float _spread = 360;
    Range _speed{0};
    Range _life{1};
    Range _size{1};
    Range _spin{0};
    float _gravity = 0;
    float _drag = 0;
    Curve _grow = DefaultGrowth();
    Curve _fade = DefaultFading();

    // Its own, so that an effect never changes what the game rolls.
    Random _random{InstanceId()};
    std::vector<Particle> _particles;
    bool _isStreaming = false;
    float _owed = 0; // the part of a particle that the stream has not thrown yet
};

} // namespace vallowyn
