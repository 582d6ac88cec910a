// The Win32 picture loader where only Windows shows the case: a skin file
// that another program holds open without sharing it.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/picture.h"
#include "support/test_files.h"

namespace {

TEST(LoadBitmapFileWin32, AFileHeldOpenByAnotherProgramIsUnreadable) {
    test::TestFiles files;
    std::ifstream in(std::string(CANTIX_TEST_DATA) + "/bitmap/rgb24_bottom_up.bmp",
                     std::ios::binary);
    files.Write("held.bmp",
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(plat::LoadBitmapFile(files.Path("held.bmp")).Ok());

    HANDLE held = CreateFileA(files.Path("held.bmp").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const plat::LoadedPicture loaded = plat::LoadBitmapFile(files.Path("held.bmp"));
    CloseHandle(held);
    EXPECT_EQ(loaded.Fault, plat::PictureFault::Unreadable) << plat::Describe(loaded.Fault);
    EXPECT_TRUE(loaded.Picture.Empty());
}

} // namespace
