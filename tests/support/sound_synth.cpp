/*
 * Generates repeatable sound frames: the same kind and seed give the same sequence, since a frame
 * depends only on the frame counter and the random state. Next overwrites the two arrays in the
 * object and returns a view of them, which is why RecordedSound copies each frame before it asks
 * for another.
 */
#include "support/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace test {

std::uint32_t SoundSynth::NextRandom() {
    // A linear congruential step that wraps at 32 bits. The low 8 bits are dropped because they
    // repeat after short periods.
    seed_ = seed_ * 1664525u + 1013904223u;
    return seed_ >> 8;
}

cantix::SoundView SoundSynth::Next() {
    constexpr int n = cantix::SoundSamples;
    constexpr double pi = 3.14159265358979323846;
    const int f = frame_++;
    switch (kind_) {
    case Kind::Silence:
        spectrum_.fill(0);
        waveform_.fill(0);
        break;
    case Kind::Noise:
        for (auto& b : spectrum_)
            b = static_cast<std::int8_t>(NextRandom() & 0xFF);
        for (auto& b : waveform_)
            b = static_cast<std::int8_t>(NextRandom() & 0xFF);
        break;
    case Kind::Music: {
        const int sinceBeat = f % 12;
        // 1 on the beat, down to about 0.01 eleven frames later.
        const double beat = std::exp(-sinceBeat / 2.5);
        // The peak moves 7 bins a frame and wraps: bin 574 in frame 82, bin 5 in frame 83.
        const double sweepBin = (f * 7) % n;
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < n; ++i) {
                const double base = 14 * std::exp(-i / 120.0);
                const double kick = 100 * beat * std::exp(-i / 40.0);
                const double sweep = 60 * std::exp(-std::pow((i - sweepBin) / 12.0, 2));
                const double jitter = static_cast<double>(NextRandom() % 7);
                // The cap keeps the cast in range: bin 0 of frame 0 adds up to at least 14 + 100 +
                // 60 = 174 and is stored as 127.
                const double v = std::min(127.0, base + kick + sweep + jitter);
                spectrum_[c * n + i] = static_cast<std::int8_t>(v);
            }
        }
        const double amplitude = 20 + 90 * beat;
        const double pitch = 3 + 2 * std::sin(f / 40.0);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / n;
            // The weights add up to 1 and the amplitude peaks at 110, so the clamp below is only a
            // guard. Both channels get the same wave.
            const double v = amplitude * (0.7 * std::sin(2 * pi * pitch * t) +
                                          0.3 * std::sin(2 * pi * 5 * pitch * t + f / 5.0));
            waveform_[i] = static_cast<std::int8_t>(std::clamp(v, -128.0, 127.0));
            waveform_[n + i] = waveform_[i];
        }
        break;
    }
    }
    return cantix::SoundView{spectrum_.data(), waveform_.data()};
}

RecordedSound::RecordedSound(SoundSynth::Kind kind, std::uint32_t seed, int count) {
    SoundSynth synth(kind, seed);
    // At least one frame is made even for a count of 0 or less, so playback has a frame to return.
    frames_.resize(static_cast<std::size_t>(std::max(count, 1)));
    for (cantix::SoundFrame& f : frames_) {
        const cantix::SoundView v = synth.Next();
        std::copy_n(v.Spectrum, f.Spectrum.size(), f.Spectrum.begin());
        std::copy_n(v.Waveform, f.Waveform.size(), f.Waveform.begin());
    }
}

} // namespace test
