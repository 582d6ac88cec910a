#pragma once
// Sound frames for the visualisation's tests and benchmarks, in the host's
// layout (two channels of 576 signed bytes for the spectrum and for the
// waveform). Music: a beat every 12 frames that lifts the low bins and the
// waveform's amplitude and decays, a sweep that moves a peak across the bins,
// and a waveform of two tones whose pitch glides. Noise: every byte random.
#include <array>
#include <cstdint>
#include <vector>

#include "visual/sound_view.h"

namespace test {

class SoundSynth {
public:
    enum class Kind { Music, Noise, Silence };
    explicit SoundSynth(Kind kind, std::uint32_t seed = 1) : kind_(kind), seed_(seed) {}

    // The next frame; the view stays valid until the next call.
    cantix::SoundView Next();
    int Frame() const { return frame_; }

private:
    std::uint32_t NextRandom();

    Kind kind_;
    std::uint32_t seed_;
    int frame_ = 0;
    std::array<std::int8_t, 2 * cantix::SoundSamples> spectrum_{};
    std::array<std::int8_t, 2 * cantix::SoundSamples> waveform_{};
};

// Frames made ahead of time, so that a benchmark's timed loop plays them
// back without running the synthesiser: the first count frames of a
// synthesiser of that kind and seed, in order.
class RecordedSound {
public:
    RecordedSound(SoundSynth::Kind kind, std::uint32_t seed, int count);
    // The next frame, from the first again after the last.
    cantix::SoundView Next() {
        const cantix::SoundFrame& f = frames_[next_];
        next_ = next_ + 1 == frames_.size() ? 0 : next_ + 1;
        return f.View();
    }

private:
    std::vector<cantix::SoundFrame> frames_;
    std::size_t next_ = 0;
};

// A view of one value in every byte of both spectrum channels and of the
// waveform; the arrays live in the object.
struct SteadySound {
    SteadySound(int spectrum, int waveform) {
        Spectrum.fill(static_cast<std::int8_t>(spectrum));
        Waveform.fill(static_cast<std::int8_t>(waveform));
    }
    cantix::SoundView View() const { return {Spectrum.data(), Waveform.data()}; }
    std::array<std::int8_t, 2 * cantix::SoundSamples> Spectrum{};
    std::array<std::int8_t, 2 * cantix::SoundSamples> Waveform{};
};

} // namespace test
