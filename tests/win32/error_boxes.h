#pragma once
// Records the error boxes the Win32 backend shows while the recorder lives,
// and puts the program's own handling back afterwards.
#include <string>
#include <vector>

#include "platform/win32/test_hooks.h"

namespace test {

class ErrorBoxRecorder {
public:
    ErrorBoxRecorder()
        : previous_(plat::win32::SetErrorBoxSink(
              [this](const std::string& text) { texts_.push_back(text); })) {}
    ~ErrorBoxRecorder() { plat::win32::SetErrorBoxSink(std::move(previous_)); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    const std::vector<std::string>& Texts() const { return texts_; }

private:
    std::vector<std::string> texts_;
    plat::win32::ErrorBoxSink previous_;
};

} // namespace test
