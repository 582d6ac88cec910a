// The main of the test programs. On Win32 an error box would wait for a click
// that never comes, so the tests record error boxes instead of showing them.
#include <gtest/gtest.h>

#if CANTIX_WIN32
#include <cstdio>

#include "platform/win32/test_hooks.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#if CANTIX_WIN32
    plat::win32::SetErrorBoxSink(
        [](const std::string& text) { std::fprintf(stderr, "error box: %s\n", text.c_str()); });
#endif
    return RUN_ALL_TESTS();
}
