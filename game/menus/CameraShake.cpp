#include "game/menus/CameraShake.h"

#include <cmath>
#include <limits>

#include "engine/World.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace lampfall {

namespace {
constexpr float kTurnShare = 0.2f;
// A remainder this small, against one step of decay, is rounding left by the float steps.
constexpr float kResidue = 1e-3f;

// From the run's generator, as every other random placement of the game.
engine::Vector3 InsideUnitSphere(engine::Random& random) {
    for (;;) {
        const engine::Vector3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                random.Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}
} // namespace

void CameraShake::Awake() {
    _initShakeIntensity = shakeIntensity;
}

engine::Sequence CameraShake::Shake() {
    originPosition = node().position();
    originRotation = node().rotation();
    while (shakeIntensity > 0) {
        node().SetPosition(originPosition + InsideUnitSphere(world().random()) * shakeIntensity);
        engine::Quaternion turned = originRotation;
        turned.x += kTurnShare * RandomRange(-shakeIntensity, shakeIntensity);
        turned.y += kTurnShare * RandomRange(-shakeIntensity, shakeIntensity);
        turned.z += kTurnShare * RandomRange(-shakeIntensity, shakeIntensity);
        turned.w += kTurnShare * RandomRange(-shakeIntensity, shakeIntensity);
        // A node holds unit rotations only.
        node().SetRotation(turned.Normalized());
        Spend();
        co_await engine::wait::NextFrame();
    }
    shakeIntensity = _initShakeIntensity;
}

// Summed in floats, 50 steps of 0.002 leave 0.1 a few billionths above zero: that is no strength,
// and 0.1 shakes for 50 frames, not 51.
void CameraShake::Spend() {
    shakeIntensity -= shakeDecay;
    if (std::abs(shakeIntensity) <= std::abs(shakeDecay) * kResidue) shakeIntensity = 0;
}

float CameraShake::RandomRange(float min, float max) {
    const float unit = static_cast<float>(Next() >> 8) / 16777216.0f; // 24 bits: below 1
    return min + (max - min) * unit;
}

int CameraShake::RandomRange(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
    std::uint64_t r;
    do
        r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

std::uint32_t CameraShake::Next() {
    if (!seeded_) {
        Random.seed(static_cast<std::uint32_t>(world().random().Range(0, std::numeric_limits<int>::max())));
        seeded_ = true;
    }
    return static_cast<std::uint32_t>(Random());
}

} // namespace lampfall
