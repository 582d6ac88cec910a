#pragma once
// Sets the process's current directory for the length of a test and restores
// the previous one afterwards: the simulated desktop's current directory on
// the simulation, the real one on Win32.
#include <string>

namespace test {

class ScopedCurrentDirectory {
public:
    // winPath: a Windows path such as TestFiles::Path("cur"). On the
    // simulation a Desktop must be current (TestFiles makes one).
    explicit ScopedCurrentDirectory(const std::string& winPath);
    ~ScopedCurrentDirectory();
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

private:
    std::string previous_;
};

} // namespace test
