#pragma once
// A small additive synthesiser for the game's sound effects: tones with envelopes and glides,
// filtered noise bursts, and exactly periodic partials for loops. Everything is computed in
// float and only turned into 16-bit samples, normalised and clamped, at the end.
#include "engine/Media.h"

#include <cstdint>
#include <vector>

namespace assets {

// The overtones a tone carries.
enum class Timbre {
    Sine,
    Warm,     // a little second and third harmonic
    Triangle, // odd harmonics, soft and hollow
    Brass,    // a full row of harmonics
    Bell,     // slightly stretched partials that die away faster than the fundamental
};

struct Tone {
    float start = 0.f; // seconds into the clip
    float duration = 0.1f;
    float frequency = 440.f;
    float glideTo = 0.f; // the frequency reached at the end, along an exponential glide; 0 keeps it
    float amplitude = 0.5f;
    float attack = 0.005f; // linear rise
    float release = 0.03f; // linear fall at the end of the tone
    float decay = 0.f;     // time constant of an exponential die-away; 0 sustains
    float vibratoHz = 0.f;
    float vibratoDepth = 0.f; // fraction of the frequency
    Timbre timbre = Timbre::Sine;
};

struct NoiseBurst {
    float start = 0.f;
    float duration = 0.02f;
    float amplitude = 0.3f;
    float attack = 0.001f;
    float decay = 0.005f;  // time constant of the die-away
    float lowCutHz = 0.f;  // removes rumble below this
    float highCutHz = 0.f; // softens hiss above this; 0 leaves it
};

class Synth {
  public:
    Synth(float seconds, int sampleRate = 44100, std::uint32_t noiseSeed = 0x2545F491u);

    void Add(const Tone& tone);
    void Add(const NoiseBurst& burst);
    // A sine of a whole number of hertz whose phase is counted in whole samples, so it completes
    // exactly whole periods in any clip whose length is a whole number of its periods.
    void AddPeriodic(int hertz, float amplitude);
    // Makes the clip this many copies of itself, end to end.
    void Repeat(int times);
    // Bends the whole clip through a soft clipper: adds the buzz of an overdriven transformer.
    void Saturate(float drive);
    // Multiplies the clip by 1 - depth + depth * (0.5 + 0.5 sin): a slow swell, as exact as AddPeriodic.
    void Swell(int hertz, float depth);

    // Scales the loudest sample to the peak (a fraction of full scale) and, for a one-shot clip,
    // fades the first and last few milliseconds so it starts and ends on silence.
    engine::Clip Finish(float peak, bool oneShot = true) const;

  private:
    float NextNoise();

    int sampleRate_;
    std::uint32_t noiseState_;
    std::vector<float> samples_;
};

} // namespace assets
