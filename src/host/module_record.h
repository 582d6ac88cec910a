#pragma once
// The host's header and module records. The host reads and writes the module
// record in place, so its layout is fixed: every field but the two sound
// arrays is 32 bits on the 32-bit Windows build, in exactly this order.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "visual/sound_view.h"

#if defined(_WIN32) && !defined(_WIN64)
#define CANTIX_CDECL __cdecl
#else
#define CANTIX_CDECL
#endif

namespace cantix {

struct PluginModule;

extern "C" {
typedef PluginModule*(CANTIX_CDECL* ModuleLookupProc)(int index);
typedef void(CANTIX_CDECL* ModuleVoidProc)(PluginModule* module);
typedef int(CANTIX_CDECL* ModuleIntProc)(PluginModule* module);
}

struct PluginHeader {
    std::int32_t Version;       // 0x101
    const char* Description;    // "Cantorama v1.22"
    ModuleLookupProc GetModule; // ModuleByIndex
};

struct PluginModule {
    const char* Description;            // "Cantorama", also the plugin.ini section
    std::uintptr_t ParentWindow;        // the host's main window (HWND), set before Init
    std::uintptr_t Instance;            // the library's module handle (HINSTANCE)
    std::int32_t SampleRate;            // not read
    std::int32_t Channels;              // not read
    std::int32_t LatencyMs;             // asked of the host by the plug-in
    std::int32_t DelayMs;               // always equal to LatencyMs
    std::int32_t SpectrumChannels;      // 2
    std::int32_t WaveformChannels;      // 1
    unsigned char SpectrumData[2][576]; // each byte a signed 8-bit value
    unsigned char WaveformData[2][576];
    ModuleVoidProc Config;
    ModuleIntProc Init;
    ModuleIntProc Render;
    ModuleVoidProc Quit;
    void* UserData; // 0
};

static_assert(sizeof(PluginModule::SpectrumData) == SoundChannels * SoundSamples);
static_assert(sizeof(PluginModule::WaveformData) == SoundChannels * SoundSamples);

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(PluginHeader) == 12);
static_assert(offsetof(PluginModule, Description) == 0);
static_assert(offsetof(PluginModule, ParentWindow) == 4);
static_assert(offsetof(PluginModule, Instance) == 8);
static_assert(offsetof(PluginModule, SampleRate) == 12);
static_assert(offsetof(PluginModule, Channels) == 16);
static_assert(offsetof(PluginModule, LatencyMs) == 20);
static_assert(offsetof(PluginModule, DelayMs) == 24);
static_assert(offsetof(PluginModule, SpectrumChannels) == 28);
static_assert(offsetof(PluginModule, WaveformChannels) == 32);
static_assert(offsetof(PluginModule, SpectrumData) == 36);
static_assert(offsetof(PluginModule, WaveformData) == 1188);
static_assert(offsetof(PluginModule, Config) == 2340);
static_assert(offsetof(PluginModule, Init) == 2344);
static_assert(offsetof(PluginModule, Render) == 2348);
static_assert(offsetof(PluginModule, Quit) == 2352);
static_assert(offsetof(PluginModule, UserData) == 2356);
static_assert(sizeof(PluginModule) == 2360);
#endif

// The record's sound data as the visualisation reads it: each byte a signed
// 8-bit value, read in place during the render call.
inline SoundView SoundOf(const PluginModule& module) {
    return {reinterpret_cast<const std::int8_t*>(&module.SpectrumData[0][0]),
            reinterpret_cast<const std::int8_t*>(&module.WaveformData[0][0])};
}

// Copies the record's sound data, for a frame drawn after the call.
inline void CopySound(const PluginModule& module, SoundFrame& frame) {
    std::memcpy(frame.Spectrum.data(), module.SpectrumData, sizeof module.SpectrumData);
    std::memcpy(frame.Waveform.data(), module.WaveformData, sizeof module.WaveformData);
}

// Latency and delay asked of the host for a Performance setting 0..12.
constexpr int LatencyForPerformance(int visPerform) {
    return (12 - visPerform) * 25 + 25;
}

} // namespace cantix
