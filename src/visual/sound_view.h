#pragma once
// The sound data the host hands over with each render call: for the spectrum
// and for the waveform, two channels of 576 values each, every byte read as a
// signed 8-bit value. A view only: the bytes belong to whoever filled them (the
// host's module record, or a copy taken for another thread) and are read
// during the call. A null array reads as silence.
#include <array>
#include <cstdint>

namespace cantix {

inline constexpr int SoundChannels = 2;
inline constexpr int SoundSamples = 576;

struct SoundView {
    const std::int8_t* Spectrum = nullptr; // channel 0's 576 values, then channel 1's
    const std::int8_t* Waveform = nullptr;

    int SpectrumAt(int channel, int i) const {
        return Spectrum ? Spectrum[channel * SoundSamples + i] : 0;
    }
    int WaveformAt(int channel, int i) const {
        return Waveform ? Waveform[channel * SoundSamples + i] : 0;
    }
};

// A copy of one call's sound data, for a frame drawn later on another thread.
struct SoundFrame {
    std::array<std::int8_t, SoundChannels * SoundSamples> Spectrum{};
    std::array<std::int8_t, SoundChannels * SoundSamples> Waveform{};

    SoundView View() const { return {Spectrum.data(), Waveform.data()}; }
};

} // namespace cantix
