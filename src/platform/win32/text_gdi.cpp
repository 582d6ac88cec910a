// Implements: plat::TextEngine over GDI: fonts made with CreateFontA at the
// screen's resolution and kept per name, size and style; extents with
// GetTextExtentPoint32A; output with ExtTextOutA into a memory device context
// that has the target bitmap's DIB section selected, so the glyphs land in
// the bitmap's own pixels, each at the position the extents give it. UTF-8
// texts go through the wide calls (GetTextExtentExPointW, ExtTextOutW) after
// MultiByteToWideChar, and GDI's font linking supplies what the font lacks.
// GDI caches rendered glyphs itself, so the engine keeps none of its own.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/bitmap.h"
#include "platform/text.h"
#include "platform/win32/gdi.h"
#include "platform/win32/wide.h"

namespace plat {

namespace {

// GDI takes coordinates of 27 bits; a text starting beyond them cannot reach
// any bitmap.
constexpr int CoordLimit = (1 << 27) - 1;

struct FontHandle {
    HFONT Font = nullptr;
    explicit FontHandle(HFONT font) : Font(font) {}
    ~FontHandle() {
        if (Font) DeleteObject(Font);
    }
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;
};

// Selects an object into a device context for one scope.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selection() {
        if (old_) SelectObject(dc_, old_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    bool Ok() const { return old_ != nullptr && old_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// The extent and output calls for 8-bit and for wide texts.
BOOL ExtentEx(HDC dc, const char* text, int n, INT* dx, SIZE* size) {
    return GetTextExtentExPointA(dc, text, n, 0, nullptr, dx, size);
}
BOOL ExtentEx(HDC dc, const wchar_t* text, int n, INT* dx, SIZE* size) {
    return GetTextExtentExPointW(dc, text, n, 0, nullptr, dx, size);
}
BOOL Output(HDC dc, int x, int y, UINT options, const RECT* clip, const char* text, int n,
            const INT* dx) {
    return ExtTextOutA(dc, x, y, options, clip, text, static_cast<UINT>(n), dx);
}
BOOL Output(HDC dc, int x, int y, UINT options, const RECT* clip, const wchar_t* text, int n,
            const INT* dx) {
    return ExtTextOutW(dc, x, y, options, clip, text, static_cast<UINT>(n), dx);
}

COLORREF ToColorRef(Color c) {
    return RGB(RedOf(c), GreenOf(c), BlueOf(c));
}

} // namespace

struct TextEngine::Impl {
    std::uint64_t TextBytes = 0;
    win32::MemoryDc Dc;
    int Dpi = win32::ScreenDpi();
    // The smoothing fonts are made with: the system's, or greyscale for masks.
    BYTE Quality = DEFAULT_QUALITY;
    std::map<std::tuple<std::string, int, int, int, int>, std::unique_ptr<FontHandle>> Fonts;

    Impl() {
        if (!Dc.Dc) throw std::runtime_error("Cannot create a memory device context");
    }

    HFONT FontFor(const FontSpec& spec) {
        const int points = ClampFontPoints(spec.Size);
        const int style = spec.Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
        // A face name holds at most 31 characters.
        std::string name = spec.Name.substr(0, LF_FACESIZE - 1);
        const int dpi = spec.Dpi > 0 ? spec.Dpi : Dpi;
        auto key = std::make_tuple(name, points, style, dpi, static_cast<int>(Quality));
        if (auto it = Fonts.find(key); it != Fonts.end()) return it->second->Font;
        HFONT font =
            CreateFontA(-MulDiv(points, dpi, 72), 0, 0, 0, (style & fsBold) ? FW_BOLD : FW_NORMAL,
                        (style & fsItalic) ? TRUE : FALSE, (style & fsUnderline) ? TRUE : FALSE,
                        (style & fsStrikeOut) ? TRUE : FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, Quality, DEFAULT_PITCH | FF_DONTCARE, name.c_str());
        if (!font) throw std::runtime_error("Cannot create font " + name);
        return Fonts.emplace(std::move(key), std::make_unique<FontHandle>(font))
            .first->second->Font;
    }

    // Output into the bitmap's DIB section; clip and opaque as ExtTextOut has them.
    std::vector<INT> Advances; // per glyph, reused from draw to draw

    // Each glyph goes where the extents of the text before it say, as
    // Windows itself places them: so a text drawn in parts lands on the
    // pixels of the whole (Wine's own placement strays from its extents by a
    // few pixels on some long texts).
    template <class Char>
    void PlacedOutput(int x, int y, UINT options, const RECT* clip, const Char* text, int n) {
        Advances.resize(static_cast<std::size_t>(n));
        SIZE whole{};
        const bool placed = n > 0 && ExtentEx(Dc.Dc, text, n, Advances.data(), &whole);
        if (placed)
            for (int i = n - 1; i > 0; --i)
                Advances[static_cast<size_t>(i)] -= Advances[static_cast<size_t>(i - 1)];
        Output(Dc.Dc, x, y, options, clip, text, n, placed ? Advances.data() : nullptr);
    }

    void Draw(Bitmap24& target, const FontSpec& spec, const RECT* clip, int x, int y,
              std::string_view text, const Color* background, TextEncoding encoding) {
        HBITMAP bitmap = reinterpret_cast<HBITMAP>(target.NativeHandle());
        if (!bitmap) return;
        Selection bitmapSel(Dc.Dc, bitmap);
        Selection fontSel(Dc.Dc, FontFor(spec));
        if (!bitmapSel.Ok() || !fontSel.Ok()) throw std::runtime_error("Cannot select for text");
        SetTextAlign(Dc.Dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        SetTextColor(Dc.Dc, ToColorRef(spec.FontColor));
        SetBkMode(Dc.Dc, background ? OPAQUE : TRANSPARENT);
        if (background) SetBkColor(Dc.Dc, ToColorRef(*background));
        UINT options = 0;
        if (clip) options |= ETO_CLIPPED;
        if (clip && background) options |= ETO_OPAQUE;
        const bool reachable =
            x >= -CoordLimit && x <= CoordLimit && y >= -CoordLimit && y <= CoordLimit;
        if (reachable && encoding == TextEncoding::Utf8) {
            const std::wstring wide = win32::ToWide(text, CP_UTF8);
            PlacedOutput(x, y, options, clip, wide.c_str(), static_cast<int>(wide.size()));
        } else if (reachable) {
            PlacedOutput(x, y, options, clip, text.data(), static_cast<int>(text.size()));
        } else if (clip && background) {
            ExtTextOutA(Dc.Dc, 0, 0, ETO_OPAQUE, clip, "", 0, nullptr);
        }
        // GDI may batch drawing calls; the portable code reads the pixels next.
        GdiFlush();
    }
};

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {}
TextEngine::~TextEngine() = default;

FontMetrics TextEngine::Metrics(const FontSpec& font) {
    Selection sel(impl_->Dc.Dc, impl_->FontFor(font));
    TEXTMETRICA tm{};
    GetTextMetricsA(impl_->Dc.Dc, &tm);
    return FontMetrics{tm.tmAscent, tm.tmDescent};
}

Size TextEngine::TextExtent(const FontSpec& font, std::string_view text, TextEncoding encoding) {
    impl_->TextBytes += text.size();
    Selection sel(impl_->Dc.Dc, impl_->FontFor(font));
    if (text.empty()) {
        // GetTextExtentPoint32 of no characters gives no height on some
        // systems; the height of an empty text is the font's.
        TEXTMETRICA tm{};
        GetTextMetricsA(impl_->Dc.Dc, &tm);
        return Size{0, tm.tmHeight};
    }
    SIZE size{};
    if (encoding == TextEncoding::Utf8) {
        const std::wstring wide = win32::ToWide(text, CP_UTF8);
        GetTextExtentPoint32W(impl_->Dc.Dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    } else {
        GetTextExtentPoint32A(impl_->Dc.Dc, text.data(), static_cast<int>(text.size()), &size);
    }
    return Size{static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

void TextEngine::TextRect(Bitmap24& target, const FontSpec& font, const Rect& clip, int x, int y,
                          std::string_view text, const Color* background, TextEncoding encoding) {
    impl_->TextBytes += text.size();
    // Cut to the bitmap first: the device context would clip there anyway,
    // and GDI refuses rectangles beyond its coordinate range.
    const Rect area = Intersect(clip, target.Bounds());
    if (IsEmpty(area)) return;
    RECT rc{area.Left, area.Top, area.Right, area.Bottom};
    impl_->Draw(target, font, &rc, x, y, text, background, encoding);
}

void TextEngine::TextAt(Bitmap24& target, const FontSpec& font, int x, int y, std::string_view text,
                        const Color* background, TextEncoding encoding) {
    impl_->TextBytes += text.size();
    impl_->Draw(target, font, nullptr, x, y, text, background, encoding);
}

void TextEngine::GreyscaleText(bool on) {
    impl_->Quality = on ? ANTIALIASED_QUALITY : DEFAULT_QUALITY;
}

std::size_t TextEngine::CachedFonts() const {
    return impl_->Fonts.size();
}
std::size_t TextEngine::CachedGlyphs() const {
    return 0;
}

std::uint64_t TextEngine::TextBytes() const {
    return impl_->TextBytes;
}

} // namespace plat
