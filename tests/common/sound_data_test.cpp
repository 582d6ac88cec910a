// The module record's sound data as the visualisation reads it.
#include <gtest/gtest.h>

#include "host/module_record.h"

namespace {

// Each row puts one byte into one array, and read is the same eight bits taken as a signed value:
// stored itself up to 0x7F, stored minus 256 from 0x80 on. So 0x80 reads as -128 and 0xFE as 254 -
// 256 = -2.
struct SoundCase {
    bool spectrum; // else the waveform
    int channel, index;
    unsigned char stored;
    int read;
};

TEST(SoundOf, EveryByteOfTheRecordReadsAsASignedSample) {
    const SoundCase cases[] = {{true, 0, 0, 0x00, 0},      {true, 0, 1, 0x7F, 127},
                               {true, 0, 575, 0x80, -128}, {true, 1, 0, 0xFF, -1},
                               {true, 1, 575, 0x01, 1},    {false, 0, 0, 0x81, -127},
                               {false, 0, 575, 0x40, 64},  {false, 1, 0, 0xC0, -64},
                               {false, 1, 575, 0xFE, -2},  {false, 1, 288, 0x7E, 126}};
    for (const SoundCase& c : cases) {
        // A new zeroed record for each row keeps bytes of earlier rows out of the checks for 0
        // below.
        cantix::PluginModule module{};
        auto& data = c.spectrum ? module.SpectrumData : module.WaveformData;
        data[c.channel][c.index] = c.stored;
        const cantix::SoundView view = cantix::SoundOf(module);
        const int got =
            c.spectrum ? view.SpectrumAt(c.channel, c.index) : view.WaveformAt(c.channel, c.index);
        EXPECT_EQ(got, c.read) << (c.spectrum ? "spectrum" : "waveform") << " channel " << c.channel
                               << " index " << c.index;
        // The other array and the other channel stay silent.
        const int other =
            c.spectrum ? view.WaveformAt(c.channel, c.index) : view.SpectrumAt(c.channel, c.index);
        EXPECT_EQ(other, 0);
        // 1 - channel swaps 0 and 1, so rows may name these two channels only.
        EXPECT_EQ(c.spectrum ? view.SpectrumAt(1 - c.channel, c.index)
                             : view.WaveformAt(1 - c.channel, c.index),
                  0);
    }
}

TEST(SoundOf, AViewWithoutDataIsSilence) {
    // A default-constructed view has no record behind it, and reading it must still give 0.
    const cantix::SoundView none;
    EXPECT_EQ(none.SpectrumAt(0, 0), 0);
    EXPECT_EQ(none.WaveformAt(1, 575), 0);
}

} // namespace
