#pragma once
// A simulated desktop for fuzz targets that reach files: one for the whole
// run, with a temporary root that goes when the run ends normally. Inputs are
// written straight into the root, past the simulation's own file operations.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/sim/desktop.h"

namespace fuzz {

class SimScratch {
public:
    SimScratch() : root_(MakeRoot()), desktop_(root_) {}
    ~SimScratch() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    SimScratch(const SimScratch&) = delete;
    SimScratch& operator=(const SimScratch&) = delete;

    plat::sim::Desktop& Desk() { return desktop_; }

    // Replaces the file at a Windows path with the bytes, folders made on the way.
    void Write(const std::string& winPath, std::string_view bytes) {
        const std::filesystem::path real = desktop_.MapPath(winPath);
        std::filesystem::create_directories(real.parent_path());
        std::ofstream out(real, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::abort();
    }

private:
    static std::filesystem::path MakeRoot() {
        std::string name = (std::filesystem::temp_directory_path() / "cantix-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        return name;
    }

    std::filesystem::path root_;
    plat::sim::Desktop desktop_;
};

} // namespace fuzz
