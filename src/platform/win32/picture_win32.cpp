// Implements: plat::LoadBitmapFile (the file read once, checked by the
// portable checks, then converted by GDI's SetDIBits into the 24-bit DIB
// section of a Bitmap24), and plat::LoadBuiltinBitmap (LoadImage of the bitmap
// resources of the module that holds this code: the DLL in the plug-in, not
// the host's program; converted to 24 bits with GetDIBits).
// Not yet: nothing left out.
#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/win32/dib.h"
#include "platform/win32/gdi.h"
#include "platform/win32/own_module.h"

namespace plat {

namespace {

using win32::OwnModule;

struct FileHandle {
    HANDLE Handle;
    ~FileHandle() {
        if (Handle != INVALID_HANDLE_VALUE) CloseHandle(Handle);
    }
};

struct BitmapHandle {
    HBITMAP Handle;
    ~BitmapHandle() {
        if (Handle) DeleteObject(Handle);
    }
};

// The bitmap's pixels as 24 bits, top row first; empty when GDI refuses.
Bitmap24 ToBitmap24(HBITMAP handle) {
    BITMAP info{};
    if (!GetObjectA(handle, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return {};
    Bitmap24 picture(info.bmWidth, info.bmHeight);
    BITMAPINFO want = win32::TopDownDib24(info.bmWidth, info.bmHeight);
    win32::MemoryDc dc;
    if (!dc.Dc || GetDIBits(dc.Dc, handle, 0, static_cast<UINT>(info.bmHeight), picture.Data(),
                            &want, DIB_RGB_COLORS) != info.bmHeight)
        return {};
    return picture;
}

LoadedPicture Failed(PictureFault fault) {
    LoadedPicture result;
    result.Fault = fault;
    return result;
}

} // namespace

LoadedPicture LoadBitmapFile(const std::string& path) noexcept {
    try {
        std::vector<std::uint8_t> bytes;
        {
            const FileHandle file{CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
            if (file.Handle == INVALID_HANDLE_VALUE) return Failed(PictureFault::Unreadable);
            LARGE_INTEGER size{};
            if (!GetFileSizeEx(file.Handle, &size)) return Failed(PictureFault::Unreadable);
            if (size.QuadPart > MaxPictureFileBytes) return Failed(PictureFault::BadSize);
            bytes.resize(static_cast<std::size_t>(size.QuadPart));
            std::size_t have = 0;
            while (have < bytes.size()) {
                DWORD got = 0;
                if (!ReadFile(file.Handle, bytes.data() + have,
                              static_cast<DWORD>(bytes.size() - have), &got, nullptr))
                    return Failed(PictureFault::Unreadable);
                if (got == 0) break;
                have += got;
            }
            bytes.resize(have);
        }
        const BitmapFileLayout layout = CheckBitmapFile(bytes);
        if (layout.Fault != PictureFault::None) return Failed(layout.Fault);

        // GDI converts the checked bytes themselves, so what was checked is
        // what is decoded. (LoadImage reading the file again would leave a gap
        // in which the file can change, and Wine's LoadImage gives black for
        // top-down files.) The plain form starts, after its 14-byte file
        // header, with a packed BITMAPINFO: header, masks or colour table,
        // then the rows; copied to 32-bit words for GDI's alignment.
        const std::string plain = NormalizedBitmapFile(bytes, layout);
        std::vector<std::uint32_t> packed((plain.size() - 14 + 3) / 4);
        std::memcpy(packed.data(), plain.data() + 14, plain.size() - 14);
        const std::size_t bitsOffset = plain.size() - layout.PixelBytes - 14;

        LoadedPicture result;
        result.Picture = Bitmap24(layout.Width, layout.Height);
        const win32::MemoryDc dc;
        const HBITMAP target = reinterpret_cast<HBITMAP>(result.Picture.NativeHandle());
        if (!dc.Dc || SetDIBits(dc.Dc, target, 0, static_cast<UINT>(layout.Height),
                                reinterpret_cast<const std::uint8_t*>(packed.data()) + bitsOffset,
                                reinterpret_cast<const BITMAPINFO*>(packed.data()),
                                DIB_RGB_COLORS) != layout.Height)
            return Failed(PictureFault::Undecodable);
        return result;
    } catch (...) {
        // Only memory can run out here; the picture is simply not had.
        return Failed(PictureFault::Undecodable);
    }
}

Bitmap24 LoadBuiltinBitmap(BuiltinPicture which) {
    const char* name = which == BuiltinPicture::Skin ? "CANTIX_SKIN" : "ABOUT_LOGO";
    const BitmapHandle loaded{static_cast<HBITMAP>(
        LoadImageA(OwnModule(), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
    Bitmap24 picture = loaded.Handle ? ToBitmap24(loaded.Handle) : Bitmap24{};
    if (picture.Empty()) throw std::runtime_error(std::string("Built-in picture missing: ") + name);
    return picture;
}

} // namespace plat
