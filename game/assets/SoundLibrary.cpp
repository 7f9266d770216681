#include "game/assets/SoundLibrary.h"

#include "game/assets/Synth.h"

#include <array>
#include <cmath>

namespace assets {
namespace {

// Equal temperament from the MIDI note number: 69 is A4, 440 Hz; 72 is C5.
float Note(int midi) {
    return 440.f * std::pow(2.f, float(midi - 69) / 12.f);
}

// Plays on every step of a piece, so it stays soft: a quick falling blip over a short low body.
engine::Clip MakeDropStep() {
    Synth synth(0.04f, SoundLibrary::kSampleRate);
    synth.Add(Tone{.duration = 0.04f,
                   .frequency = 1400.f,
                   .glideTo = 900.f,
                   .amplitude = 0.5f,
                   .attack = 0.001f,
                   .release = 0.012f,
                   .decay = 0.008f});
    synth.Add(Tone{.duration = 0.04f,
                   .frequency = 340.f,
                   .glideTo = 240.f,
                   .amplitude = 0.45f,
                   .attack = 0.001f,
                   .release = 0.012f,
                   .decay = 0.012f});
    return synth.Finish(0.35f);
}

// Sharper and shorter than the drop step: a hint of hiss over a high blip.
engine::Clip MakeClick() {
    Synth synth(0.03f, SoundLibrary::kSampleRate);
    synth.Add(NoiseBurst{.duration = 0.03f,
                         .amplitude = 0.6f,
                         .attack = 0.0005f,
                         .decay = 0.003f,
                         .lowCutHz = 2000.f,
                         .highCutHz = 9000.f});
    synth.Add(Tone{.duration = 0.03f,
                   .frequency = 2600.f,
                   .amplitude = 0.4f,
                   .attack = 0.0005f,
                   .release = 0.006f,
                   .decay = 0.004f});
    return synth.Finish(0.45f);
}

// A low knock that drops in pitch, with a muffled burst for the impact.
engine::Clip MakePlace() {
    Synth synth(0.12f, SoundLibrary::kSampleRate);
    synth.Add(Tone{.duration = 0.12f,
                   .frequency = 180.f,
                   .glideTo = 70.f,
                   .amplitude = 1.f,
                   .attack = 0.002f,
                   .release = 0.03f,
                   .decay = 0.04f,
                   .timbre = Timbre::Warm});
    synth.Add(NoiseBurst{
        .duration = 0.04f, .amplitude = 0.3f, .attack = 0.001f, .decay = 0.01f, .highCutHz = 900.f});
    return synth.Finish(0.7f);
}

// Four bell notes up a major chord, over a faint rising shimmer.
engine::Clip MakeLineClear() {
    constexpr float kLength = 0.4f;
    Synth synth(kLength, SoundLibrary::kSampleRate);
    const std::array<int, 4> notes{79, 84, 88, 91};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float start = 0.06f * float(i);
        synth.Add(Tone{.start = start,
                       .duration = kLength - start,
                       .frequency = Note(notes[i]),
                       .amplitude = 0.5f,
                       .attack = 0.002f,
                       .release = 0.05f,
                       .decay = 0.12f,
                       .timbre = Timbre::Bell});
    }
    synth.Add(Tone{.duration = kLength,
                   .frequency = 2000.f,
                   .glideTo = 4000.f,
                   .amplitude = 0.08f,
                   .attack = 0.05f,
                   .release = 0.15f});
    return synth.Finish(0.7f);
}

// Four falling semitones; the last one sags further and wavers.
engine::Clip MakeLose() {
    Synth synth(1.f, SoundLibrary::kSampleRate);
    const std::array<int, 4> notes{67, 66, 65, 64};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const float frequency = Note(notes[i]);
        synth.Add(Tone{.start = 0.22f * float(i),
                       .duration = last ? 0.34f : 0.24f,
                       .frequency = frequency,
                       .glideTo = last ? frequency * 0.94f : 0.f,
                       .amplitude = 0.5f,
                       .attack = 0.02f,
                       .release = last ? 0.12f : 0.06f,
                       .vibratoHz = last ? 5.5f : 0.f,
                       .vibratoDepth = last ? 0.012f : 0.f,
                       .timbre = Timbre::Triangle});
    }
    // Held tones carry more energy than the plucked ones, so a lower peak matches their loudness.
    return synth.Finish(0.55f);
}

// A major arpeggio whose notes ring on into each other, topped with two bells.
engine::Clip MakeWin() {
    Synth synth(0.8f, SoundLibrary::kSampleRate);
    const std::array<int, 4> notes{72, 76, 79, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        synth.Add(Tone{.start = 0.1f * float(i),
                       .duration = 0.5f,
                       .frequency = Note(notes[i]),
                       .amplitude = 0.45f,
                       .attack = 0.005f,
                       .release = 0.08f,
                       .decay = 0.25f,
                       .timbre = Timbre::Warm});
    }
    for (int note : {88, 91}) {
        synth.Add(Tone{.start = 0.4f,
                       .duration = 0.4f,
                       .frequency = Note(note),
                       .amplitude = 0.3f,
                       .attack = 0.003f,
                       .release = 0.1f,
                       .decay = 0.15f,
                       .timbre = Timbre::Bell});
    }
    return synth.Finish(0.7f);
}

// Ta-ta-ta-taaa on brass: three quick notes up to a held fifth over its root.
engine::Clip MakeLevelUp() {
    Synth synth(0.6f, SoundLibrary::kSampleRate);
    const std::array<int, 3> pickup{67, 72, 76};
    for (std::size_t i = 0; i < pickup.size(); ++i) {
        synth.Add(Tone{.start = 0.1f * float(i),
                       .duration = 0.085f,
                       .frequency = Note(pickup[i]),
                       .amplitude = 0.4f,
                       .attack = 0.01f,
                       .release = 0.03f,
                       .timbre = Timbre::Brass});
    }
    synth.Add(Tone{.start = 0.3f,
                   .duration = 0.3f,
                   .frequency = Note(79),
                   .amplitude = 0.4f,
                   .attack = 0.012f,
                   .release = 0.12f,
                   .vibratoHz = 6.f,
                   .vibratoDepth = 0.006f,
                   .timbre = Timbre::Brass});
    synth.Add(Tone{.start = 0.3f,
                   .duration = 0.3f,
                   .frequency = Note(72),
                   .amplitude = 0.25f,
                   .attack = 0.012f,
                   .release = 0.12f,
                   .timbre = Timbre::Brass});
    return synth.Finish(0.7f);
}

// A soft ding-dong, high then low.
engine::Clip MakeReturnLater() {
    Synth synth(0.4f, SoundLibrary::kSampleRate);
    synth.Add(Tone{.duration = 0.22f,
                   .frequency = Note(81),
                   .amplitude = 0.5f,
                   .attack = 0.01f,
                   .release = 0.08f,
                   .decay = 0.12f,
                   .timbre = Timbre::Warm});
    synth.Add(Tone{.start = 0.17f,
                   .duration = 0.23f,
                   .frequency = Note(76),
                   .amplitude = 0.5f,
                   .attack = 0.01f,
                   .release = 0.08f,
                   .decay = 0.12f,
                   .timbre = Timbre::Warm});
    return synth.Finish(0.5f);
}

// Mains hum: one period of 50 Hz with its harmonics, overdriven into a buzz, repeated for a
// second and wavering three times in it. The loop point falls on a whole period of every part.
engine::Clip MakeHum() {
    constexpr int kMains = 50;
    Synth synth(1.f / kMains, SoundLibrary::kSampleRate);
    synth.AddPeriodic(kMains, 0.35f);
    synth.AddPeriodic(2 * kMains, 1.f);
    synth.AddPeriodic(3 * kMains, 0.3f);
    synth.AddPeriodic(4 * kMains, 0.45f);
    synth.AddPeriodic(6 * kMains, 0.2f);
    synth.AddPeriodic(8 * kMains, 0.08f);
    synth.Saturate(1.3f);
    synth.Repeat(kMains);
    synth.Swell(3, 0.2f);
    return synth.Finish(0.45f, false);
}

constexpr std::array<const char*, kSoundCount> kNames{"DropStep", "LineClear", "Lose",        "Win", "Place",
                                                      "Click",    "LevelUp",   "ReturnLater", "Hum"};

} // namespace

engine::Clip SoundLibrary::Make(Sound sound) {
    switch (sound) {
    case Sound::DropStep:
        return MakeDropStep();
    case Sound::LineClear:
        return MakeLineClear();
    case Sound::Lose:
        return MakeLose();
    case Sound::Win:
        return MakeWin();
    case Sound::Place:
        return MakePlace();
    case Sound::Click:
        return MakeClick();
    case Sound::LevelUp:
        return MakeLevelUp();
    case Sound::ReturnLater:
        return MakeReturnLater();
    case Sound::Hum:
        return MakeHum();
    case Sound::Count:
        break;
    }
    return engine::Clip{.sampleRate = kSampleRate, .samples = {}};
}

std::vector<engine::Clip> SoundLibrary::MakeAll() {
    std::vector<engine::Clip> clips;
    clips.reserve(kSoundCount);
    for (int i = 0; i < kSoundCount; ++i)
        clips.push_back(Make(static_cast<Sound>(i)));
    return clips;
}

const char* SoundLibrary::Name(Sound sound) {
    const auto i = static_cast<std::size_t>(sound);
    return i < kNames.size() ? kNames[i] : "";
}

bool SoundLibrary::Loops(Sound sound) {
    return sound == Sound::Hum;
}

} // namespace assets
