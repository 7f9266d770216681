#include "game/assets/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace assets {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

struct Partial {
    float ratio; // of the tone's frequency
    float gain;
    float decayScale; // how much faster than the fundamental it dies away
};

constexpr std::array<Partial, 1> kSine{{{1.f, 1.f, 1.f}}};
constexpr std::array<Partial, 3> kWarm{{{1.f, 1.f, 1.f}, {2.f, 0.3f, 1.3f}, {3.f, 0.1f, 1.6f}}};
constexpr std::array<Partial, 4> kTriangle{
    {{1.f, 1.f, 1.f}, {3.f, 1.f / 9.f, 1.f}, {5.f, 1.f / 25.f, 1.f}, {7.f, 1.f / 49.f, 1.f}}};
constexpr std::array<Partial, 6> kBrass{{{1.f, 1.f, 1.f},
                                         {2.f, 0.62f, 1.f},
                                         {3.f, 0.42f, 1.1f},
                                         {4.f, 0.26f, 1.2f},
                                         {5.f, 0.16f, 1.3f},
                                         {6.f, 0.09f, 1.4f}}};
constexpr std::array<Partial, 4> kBell{
    {{1.f, 1.f, 1.f}, {2.01f, 0.45f, 1.7f}, {3.02f, 0.22f, 2.4f}, {4.18f, 0.12f, 3.2f}}};

std::span<const Partial> PartialsOf(Timbre timbre) {
    switch (timbre) {
    case Timbre::Sine:
        return kSine;
    case Timbre::Warm:
        return kWarm;
    case Timbre::Triangle:
        return kTriangle;
    case Timbre::Brass:
        return kBrass;
    case Timbre::Bell:
        return kBell;
    }
    return kSine;
}

// A sine looked up in a table with linear interpolation: a few parts per million off, and many
// times cheaper than calling sin for every partial of every sample.
class SineTable {
  public:
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            values_[i] = std::sin(kTwoPi * float(i) / float(kSize));
    }
    // Phase in turns, 0..1.
    float operator()(float phase) const {
        const float position = phase * float(kSize);
        // An int, not a size_t: the conversion from float is a single instruction then.
        const int i = std::clamp(static_cast<int>(position), 0, kSize - 1);
        const float t = position - float(i);
        return values_[i] + (values_[i + 1] - values_[i]) * t;
    }

    // Phase as a 32-bit fraction of a turn, which wraps by itself as it overflows.
    float operator()(std::uint32_t phase) const {
        const std::uint32_t i = phase >> kFractionBits;
        const float t = float(phase & ((1u << kFractionBits) - 1u)) * (1.f / float(1u << kFractionBits));
        return values_[i] + (values_[i + 1] - values_[i]) * t;
    }

  private:
    static constexpr int kSize = 4096;
    static constexpr int kFractionBits = 20; // 32 bits of phase less the 12 of the index
    std::array<float, kSize + 1> values_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Phase steps are below half a turn, so one subtraction keeps a phase within a turn.
float Advance(float phase, float step) {
    const float next = phase + step;
    return next >= 1.f ? next - 1.f : next;
}

// A soft clipper that is smooth through zero and flattens out towards plus or minus one.
float SoftClip(float x) {
    const float c = std::min(std::max(x, -3.f), 3.f);
    return c * (27.f + c * c) / (27.f + 9.f * c * c);
}

} // namespace

Synth::Synth(float seconds, int sampleRate, std::uint32_t noiseSeed)
    : sampleRate_(std::max(sampleRate, 1)), noiseState_(noiseSeed == 0 ? 1u : noiseSeed),
      samples_(static_cast<std::size_t>(std::lround(std::max(seconds, 0.f) * float(sampleRate_))), 0.f) {}

// The tone's pitch and envelope are worked out once, sample by sample; then each partial is added
// in its own pass, which keeps its phase and level in registers.
void Synth::Add(const Tone& tone) {
    const float rate = float(sampleRate_);
    const auto begin = static_cast<std::size_t>(std::lround(std::max(tone.start, 0.f) * rate));
    if (begin >= samples_.size()) return;
    const auto count = std::min(static_cast<std::size_t>(std::lround(std::max(tone.duration, 0.f) * rate)),
                                samples_.size() - begin);

    const float perSample = 1.f / rate;
    const bool glides = tone.glideTo > 0.f && tone.frequency > 0.f && count > 0;
    const float glide = glides ? std::pow(tone.glideTo / tone.frequency, 1.f / float(count)) : 1.f;
    const float vibratoStep = tone.vibratoHz * perSample;
    // The rise and the fall are ramps counted in samples, from the tone's start and towards its end.
    // A zero attack or release means no ramp at that end.
    const float riseStart = tone.attack > 0.f ? 0.f : 1.f;
    const float riseStep = tone.attack > 0.f ? perSample / tone.attack : 0.f;
    const float fallStart = tone.release > 0.f ? tone.duration / tone.release : 1.f;
    const float fallStep = tone.release > 0.f ? perSample / tone.release : 0.f;
    const float decayStep = tone.decay > 0.f ? std::exp(-1.f / (tone.decay * rate)) : 1.f;
    const SineTable& sine = Sine();

    std::vector<float> step(count); // turns per sample of the fundamental
    std::vector<float> envelope(count);
    float frequency = tone.frequency;
    float vibratoPhase = 0.f;
    for (std::size_t i = 0; i < count; ++i) {
        step[i] = frequency * perSample * (1.f + tone.vibratoDepth * sine(vibratoPhase));
        const float rise = std::min(riseStart + float(i) * riseStep, 1.f);
        const float fall = std::min(std::max(fallStart - float(i) * fallStep, 0.f), 1.f);
        envelope[i] = tone.amplitude * rise * fall;
        vibratoPhase = Advance(vibratoPhase, vibratoStep);
        frequency *= glide;
    }

    float* out = samples_.data() + begin;
    for (const Partial& partial : PartialsOf(tone.timbre)) {
        const float levelStep = std::pow(decayStep, partial.decayScale);
        float level = partial.gain;
        // Below this a partial has died away; the rest of it would add nothing.
        constexpr float kSilent = 1e-4f;
        std::uint32_t phase = 0;
        for (std::size_t i = 0; i < count && level > kSilent; ++i) {
            // Overtones past the Nyquist limit would fold back as harsh low tones; they are muted,
            // and their step capped so it always converts to a phase.
            const float partialStep = std::min(step[i] * partial.ratio, 0.5f);
            const float audible = partialStep < 0.45f ? 1.f : 0.f;
            out[i] += envelope[i] * level * audible * sine(phase);
            phase += static_cast<std::uint32_t>(partialStep * 4294967296.f);
            level *= levelStep;
        }
    }
}

void Synth::Add(const NoiseBurst& burst) {
    const float rate = float(sampleRate_);
    const auto begin = static_cast<std::size_t>(std::lround(std::max(burst.start, 0.f) * rate));
    if (begin >= samples_.size()) return;
    const auto count = std::min(static_cast<std::size_t>(std::lround(std::max(burst.duration, 0.f) * rate)),
                                samples_.size() - begin);
    const auto onePole = [rate](float hertz) { return 1.f - std::exp(-kTwoPi * hertz / rate); };
    const float lowCut = burst.lowCutHz > 0.f ? onePole(burst.lowCutHz) : 0.f;
    const float highCut = burst.highCutHz > 0.f ? onePole(burst.highCutHz) : 1.f;
    const float decayStep = burst.decay > 0.f ? std::exp(-1.f / (burst.decay * rate)) : 1.f;
    float rumble = 0.f;
    float smooth = 0.f;
    float level = 1.f;
    for (std::size_t i = 0; i < count; ++i) {
        const float rise = burst.attack > 0.f ? std::min(float(i) / rate / burst.attack, 1.f) : 1.f;
        const float white = NextNoise();
        rumble += lowCut * (white - rumble);
        smooth += highCut * ((white - rumble) - smooth);
        samples_[begin + i] += burst.amplitude * rise * level * smooth;
        level *= decayStep;
    }
}

// The phase is counted in hertz-samples, a whole number that wraps at the sample rate.
void Synth::AddPeriodic(int hertz, float amplitude) {
    const SineTable& sine = Sine();
    const float perTurn = 1.f / float(sampleRate_);
    const int step = hertz % sampleRate_;
    int turns = 0;
    for (float& s : samples_) {
        s += amplitude * sine(float(turns) * perTurn);
        turns += step;
        if (turns >= sampleRate_) turns -= sampleRate_;
    }
}

void Synth::Repeat(int times) {
    const std::size_t once = samples_.size();
    samples_.resize(once * static_cast<std::size_t>(std::max(times, 1)));
    for (std::size_t at = once; at < samples_.size(); at += once) {
        std::copy_n(samples_.begin(), once, samples_.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void Synth::Saturate(float drive) {
    const float norm = 1.f / SoftClip(drive);
    for (float& s : samples_)
        s = SoftClip(drive * s) * norm;
}

void Synth::Swell(int hertz, float depth) {
    const SineTable& sine = Sine();
    const float perTurn = 1.f / float(sampleRate_);
    const int step = hertz % sampleRate_;
    int turns = 0;
    for (float& s : samples_) {
        s *= 1.f - depth + depth * (0.5f + 0.5f * sine(float(turns) * perTurn));
        turns += step;
        if (turns >= sampleRate_) turns -= sampleRate_;
    }
}

engine::Clip Synth::Finish(float peak, bool oneShot) const {
    std::vector<float> out = samples_;
    if (oneShot) {
        const std::size_t fade =
            std::min(static_cast<std::size_t>(0.003f * float(sampleRate_)), out.size() / 4);
        for (std::size_t i = 0; i < fade; ++i) {
            const float gain = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * float(i) / float(fade));
            out[i] *= gain;
            out[out.size() - 1 - i] *= gain;
        }
    }
    float loudest = 0.f;
    for (float s : out)
        loudest = std::max(loudest, std::abs(s));
    const float scale = loudest > 0.f ? std::min(std::max(peak, 0.f), 1.f) / loudest : 0.f;
    engine::Clip clip{.sampleRate = sampleRate_, .samples = {}};
    clip.samples.reserve(out.size());
    for (float s : out) {
        const float v = std::min(std::max(s * scale, -1.f), 1.f);
        // Rounded half up, on the positive side of zero where truncation is rounding down.
        clip.samples.push_back(static_cast<std::int16_t>(static_cast<int>(v * 32767.f + 32768.5f) - 32768));
    }
    return clip;
}

// xorshift32: the same hiss on every run and every machine.
float Synth::NextNoise() {
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return float(noiseState_ >> 8) * (2.f / 16777216.f) - 1.f;
}

} // namespace assets
