// Implements: plat::TextEngine for the simulation, over FreeType and
// fontconfig at 96 pixels per inch, with GDI's measures so that text is laid
// out as on Windows: the em is round(points * 96 / 72) pixels, the height is
// the font's Windows ascent plus descent scaled to that em, widths are sums of
// whole-pixel advances, and glyphs are drawn in black and white, as GDI draws
// the usual sizes. Windows font names are mapped to installed fonts of the
// same metrics (Arial to Liberation Sans ...); bold and italic take the
// font's own faces where they exist and are synthesised otherwise. UTF-8
// texts: a character the face lacks comes from the first installed font that
// has it, as fontconfig sorts them for the style, at the same em and on the
// same baseline; the cell keeps the chosen font's height.
// Left out on purpose: kerning and ligatures, which ExtTextOut does not apply
// either. Not done: the grey-level smoothing GDI may give large sizes where a
// font's tables ask for it; every size stays black and white here, so that
// pictures are exact. Nor any shaping of UTF-8 text: combining marks and the
// scripts that join or reorder their letters (Arabic, Hebrew, Indic) are drawn
// character by character, left to right.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"
#include "platform/sim/code_page_sim.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace plat {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Windows names and the installed families with the same metrics.
struct NameMapping {
    const char* Windows;
    const char* Family;
};
constexpr NameMapping KnownNames[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
};
// Families tried, in order, for any name that is neither known nor installed.
constexpr const char* SansFallbacks[] = {"Liberation Sans", "DejaVu Sans", "sans-serif"};

int RoundFix(FT_Long value26_6) {
    return static_cast<int>((value26_6 + 32) >> 6);
}

// --- RAII over the C libraries -------------------------------------------

struct FtLibrary {
    FT_Library Lib = nullptr;
    FtLibrary() {
        if (FT_Init_FreeType(&Lib) != 0) throw std::runtime_error("FreeType cannot start");
    }
    ~FtLibrary() { FT_Done_FreeType(Lib); }
    FtLibrary(const FtLibrary&) = delete;
    FtLibrary& operator=(const FtLibrary&) = delete;
};

struct FaceDeleter {
    void operator()(FT_Face face) const noexcept { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

struct FcConfigDeleter {
    void operator()(FcConfig* config) const noexcept { FcConfigDestroy(config); }
};
struct FcPatternDeleter {
    void operator()(FcPattern* pattern) const noexcept { FcPatternDestroy(pattern); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;
struct FcCharSetDeleter {
    void operator()(FcCharSet* set) const noexcept { FcCharSetDestroy(set); }
};
struct FcFontSetDeleter {
    void operator()(FcFontSet* set) const noexcept { FcFontSetDestroy(set); }
};

// --- fonts and glyphs ------------------------------------------------------

// A face file as fontconfig resolved a name and style, and what is to be
// synthesised because the family has no such face.
struct ResolvedFace {
    std::string File;
    int Index = 0;
    bool Embolden = false;
    bool Oblique = false;
    auto Key() const { return std::tie(File, Index, Embolden, Oblique); }
};

// The face file of a fontconfig answer, and what the style asked for that
// the face lacks.
bool FaceOf(FcPattern* match, bool bold, bool italic, ResolvedFace& out) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return false;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);

    out.File = reinterpret_cast<const char*>(file);
    out.Index = index;
    out.Embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    out.Oblique = italic && slant == FC_SLANT_ROMAN;
    return true;
}

// One row segment of a glyph's pixels of the same coverage, relative to its
// pen position on the baseline (Y grows downward). Coverage 255 is solid ink;
// a lower one blends the ink into what lies below by that share.
struct Run {
    int Y;
    int X0;
    int X1; // exclusive
    std::uint8_t Coverage = 255;
};

// Draws a run's pixels from p on: solid ink, or the ink blended in by the
// run's coverage (rounded, so that 255 gives the ink and 0 the background).
inline void DrawRun(std::uint8_t* p, const Run& run, std::size_t count, const PixelPattern& ink,
                    const std::uint8_t* inkBytes) {
    if (run.Coverage == 255) {
        ink.Fill(p, count);
        return;
    }
    const int a = run.Coverage;
    for (std::size_t i = 0; i < count * 3; ++i) {
        const int d = p[i];
        p[i] = static_cast<std::uint8_t>(
            d + ((inkBytes[i % 3] - d) * a + (inkBytes[i % 3] > d ? 127 : -127)) / 255);
    }
}

struct Glyph {
    int Advance = 0; // whole pixels
    std::vector<Run> Runs;
    // The box around all runs, relative to the pen position (Right and
    // Bottom exclusive); empty for a glyph without pixels.
    Rect Box;
};

// A face at one size and style, with the metrics GDI would give it and the
// glyphs rendered so far: one slot per byte of the code page, and the other
// characters of UTF-8 texts by code point.
struct SizedFont {
    FacePtr Face;
    bool Embolden = false;
    bool Oblique = false;
    int Em = 0;
    FontMetrics Metrics;
    int UnderlineTop = 0; // rows below the baseline
    int UnderlineHeight = 1;
    int StrikeTop = 0; // rows above the baseline (the stroke's top)
    int StrikeHeight = 1;
    std::array<std::unique_ptr<Glyph>, 256> Glyphs;
    std::unordered_map<char32_t, Glyph> Wide; // drawn from this face or a fallback
    // Fonts at the same em that supplied characters this face lacks: tried
    // first for the next such character, before fontconfig is asked.
    std::vector<SizedFont*> Fallbacks;
    std::size_t GlyphCount = 0;
};

} // namespace

struct TextEngine::Impl {
    std::uint64_t TextBytes = 0;
    FtLibrary Ft;
    std::unique_ptr<FcConfig, FcConfigDeleter> Fc;
    // (lower-case name, bold, italic) -> face
    std::map<std::tuple<std::string, bool, bool>, ResolvedFace> Resolved;
    // (file, index, em, embolden, oblique) -> sized font
    std::map<std::tuple<std::string, int, int, bool, bool>, std::unique_ptr<SizedFont>> Fonts;
    // (name as given, points, bold/italic bits, DPI) -> sized font; what a
    // paint looks up.
    std::map<std::tuple<std::string, int, int, int>, SizedFont*> BySpec;
    // The font asked for last: a paint asks for the same one many times.
    std::tuple<std::string, int, int, int> LastKey;
    SizedFont* Last = nullptr;

    Impl() : Fc(FcInitLoadConfigAndFonts()) {
        if (!Fc) throw std::runtime_error("fontconfig cannot load its configuration");
    }

    SizedFont& Font(const FontSpec& spec);
    const Glyph& GlyphOf(SizedFont& font, unsigned char byte);
    // The glyph of a character beyond the code page.
    const Glyph& WideGlyphOf(SizedFont& font, char32_t cp);
    // The glyph of the character at text[pos] (pos < text.size()), with pos
    // moved past the character. Inline for the bytes every text is made of.
    const Glyph& NextGlyph(SizedFont& font, std::string_view text, std::size_t& pos,
                           TextEncoding encoding) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (encoding == TextEncoding::Ansi || lead < 0x80) {
            ++pos;
            return GlyphOf(font, lead);
        }
        return Utf8GlyphOf(font, text, pos);
    }
    // The same for a UTF-8 sequence.
    const Glyph& Utf8GlyphOf(SizedFont& font, std::string_view text, std::size_t& pos);
    std::int64_t Advance(SizedFont& font, std::string_view text, TextEncoding encoding);
    void Draw(Bitmap24& target, const FontSpec& spec, const Rect& clip, int x, int y,
              std::string_view text, TextEncoding encoding);

private:
    // A fontconfig pattern of a family in a style, with the characters a
    // font must have when given, made ready for matching.
    FcPatternPtr Query(const char* family, bool bold, bool italic, FcCharSet* characters) const;
    bool Match(const char* family, bool bold, bool italic, bool requireFamily,
               ResolvedFace& out) const;
    // The first font fontconfig sorts for the style that has cp.
    bool MatchCovering(char32_t cp, bool bold, bool italic, ResolvedFace& out) const;
    SizedFont& Sized(const ResolvedFace& face, int em);
    // A font at font's em that has cp, with the glyph's index in it; null
    // when no installed font has it.
    SizedFont* FallbackFor(SizedFont& font, char32_t cp, FT_UInt& index);
    std::unique_ptr<Glyph> Render(SizedFont& font, FT_UInt index) const;
    ResolvedFace Resolve(const std::string& lowerName, const std::string& name, bool bold,
                         bool italic) const;
    std::unique_ptr<SizedFont> Open(const ResolvedFace& face, int em) const;
};

FcPatternPtr TextEngine::Impl::Query(const char* family, bool bold, bool italic,
                                     FcCharSet* characters) const {
    FcPatternPtr pattern(FcPatternCreate());
    if (!pattern) return pattern;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (characters) FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters);
    FcConfigSubstitute(Fc.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// Asks fontconfig for a family in a style. With requireFamily the answer is
// taken only when it is that family (fontconfig always answers something).
bool TextEngine::Impl::Match(const char* family, bool bold, bool italic, bool requireFamily,
                             ResolvedFace& out) const {
    FcPatternPtr pattern = Query(family, bold, italic, nullptr);
    if (!pattern) return false;
    FcResult result = FcResultNoMatch;
    FcPatternPtr match(FcFontMatch(Fc.get(), pattern.get(), &result));
    if (!match) return false;

    if (requireFamily) {
        const std::string wanted = Lower(family);
        bool found = false;
        FcChar8* name = nullptr;
        for (int i = 0;
             !found && FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
            found = Lower(reinterpret_cast<const char*>(name)) == wanted;
        if (!found) return false;
    }
    return FaceOf(match.get(), bold, italic, out);
}

bool TextEngine::Impl::MatchCovering(char32_t cp, bool bold, bool italic, ResolvedFace& out) const {
    std::unique_ptr<FcCharSet, FcCharSetDeleter> wanted(FcCharSetCreate());
    if (!wanted || !FcCharSetAddChar(wanted.get(), cp)) return false;
    FcPatternPtr pattern = Query("sans-serif", bold, italic, wanted.get());
    if (!pattern) return false;
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FcFontSetDeleter> sorted(
        FcFontSort(Fc.get(), pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) return false;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, cp) && FaceOf(sorted->fonts[i], bold, italic, out))
            return true;
    }
    return false;
}

ResolvedFace TextEngine::Impl::Resolve(const std::string& lowerName, const std::string& name,
                                       bool bold, bool italic) const {
    ResolvedFace face;
    for (const auto& known : KnownNames)
        if (lowerName == known.Windows && Match(known.Family, bold, italic, true, face))
            return face;
    if (!name.empty() && Match(name.c_str(), bold, italic, true, face)) return face;
    for (const char* family : SansFallbacks)
        if (Match(family, bold, italic, true, face)) return face;
    if (Match("sans-serif", bold, italic, false, face)) return face;
    throw std::runtime_error("No font is installed");
}

std::unique_ptr<SizedFont> TextEngine::Impl::Open(const ResolvedFace& face, int em) const {
    FT_Face raw = nullptr;
    if (FT_New_Face(Ft.Lib, face.File.c_str(), face.Index, &raw) != 0)
        throw std::runtime_error("Cannot open font " + face.File);
    auto font = std::make_unique<SizedFont>();
    font->Face.reset(raw);
    font->Embolden = face.Embolden;
    font->Oblique = face.Oblique;
    font->Em = em;
    if (FT_Set_Pixel_Sizes(raw, 0, static_cast<FT_UInt>(em)) != 0)
        throw std::runtime_error("Cannot size font " + face.File);

    // GDI measures a TrueType font by its Windows ascent and descent, each
    // scaled to the em and rounded to whole pixels.
    const double unitsPerEm = raw->units_per_EM ? raw->units_per_EM : 2048; // 0 for bitmap fonts
    const double scale = em / unitsPerEm;
    auto px = [scale](double units) { return static_cast<int>(std::lround(units * scale)); };
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(raw, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
        font->Metrics.Ascent = px(os2->usWinAscent);
        font->Metrics.Descent = px(os2->usWinDescent);
    } else {
        font->Metrics.Ascent = px(raw->ascender);
        font->Metrics.Descent = px(-raw->descender);
    }
    // The underline's position in the font names the middle of its stroke;
    // the strikeout's names the top of its stroke.
    font->UnderlineHeight = std::max(1, px(raw->underline_thickness));
    font->UnderlineTop = std::max(0, px(-raw->underline_position) - font->UnderlineHeight / 2);
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        font->StrikeHeight = std::max(1, px(os2->yStrikeoutSize));
        font->StrikeTop = px(os2->yStrikeoutPosition);
    } else {
        font->StrikeHeight = font->UnderlineHeight;
        font->StrikeTop = font->Metrics.Ascent / 3 + font->StrikeHeight / 2;
    }
    return font;
}

SizedFont& TextEngine::Impl::Font(const FontSpec& spec) {
    const int styleBits = spec.Style & (fsBold | fsItalic);
    const int points = ClampFontPoints(spec.Size);
    // The simulated screen has 96 dots per inch; a window on a monitor of
    // another resolution names its own.
    const int dpi = spec.Dpi > 0 ? spec.Dpi : 96;
    if (Last && std::get<1>(LastKey) == points && std::get<2>(LastKey) == styleBits &&
        std::get<3>(LastKey) == dpi && std::get<0>(LastKey) == spec.Name)
        return *Last;
    auto specKey = std::make_tuple(spec.Name, points, styleBits, dpi);
    if (auto it = BySpec.find(specKey); it != BySpec.end()) {
        LastKey = std::move(specKey);
        Last = it->second;
        return *Last;
    }

    const bool bold = (styleBits & fsBold) != 0;
    const bool italic = (styleBits & fsItalic) != 0;
    std::string lowerName = Lower(spec.Name);
    auto nameKey = std::make_tuple(lowerName, bold, italic);
    auto resolved = Resolved.find(nameKey);
    if (resolved == Resolved.end())
        resolved = Resolved.emplace(nameKey, Resolve(lowerName, spec.Name, bold, italic)).first;
    const ResolvedFace& face = resolved->second;

    // A point is dpi / 72 pixels (4 / 3 at 96, where the rounding never
    // meets a half); a half rounds up, as MulDiv does.
    const int em = static_cast<int>((static_cast<long long>(points) * dpi + 36) / 72);
    SizedFont& font = Sized(face, em);
    BySpec.emplace(specKey, &font);
    LastKey = std::move(specKey);
    Last = &font;
    return font;
}

SizedFont& TextEngine::Impl::Sized(const ResolvedFace& face, int em) {
    auto fontKey = std::make_tuple(face.File, face.Index, em, face.Embolden, face.Oblique);
    auto font = Fonts.find(fontKey);
    if (font == Fonts.end()) font = Fonts.emplace(fontKey, Open(face, em)).first;
    return *font->second;
}

SizedFont* TextEngine::Impl::FallbackFor(SizedFont& font, char32_t cp, FT_UInt& index) {
    for (SizedFont* other : font.Fallbacks)
        if ((index = FT_Get_Char_Index(other->Face.get(), cp)) != 0) return other;
    // The style the face has, or has synthesised, is the one the fallback is
    // asked for.
    const FT_Long flags = font.Face->style_flags;
    const bool bold = font.Embolden || (flags & FT_STYLE_FLAG_BOLD) != 0;
    const bool italic = font.Oblique || (flags & FT_STYLE_FLAG_ITALIC) != 0;
    ResolvedFace face;
    if (!MatchCovering(cp, bold, italic, face)) return nullptr;
    SizedFont& other = Sized(face, font.Em);
    index = FT_Get_Char_Index(other.Face.get(), cp);
    if (index == 0 || &other == &font) return nullptr;
    font.Fallbacks.push_back(&other);
    return &other;
}

std::unique_ptr<Glyph> TextEngine::Impl::Render(SizedFont& font, FT_UInt index) const {
    auto glyph = std::make_unique<Glyph>();
    FT_Face face = font.Face.get();
    // The advance is the one of the font's normal hinting, rounded to whole
    // pixels: that gives the widths GDI reports for the same font. The shape
    // is rendered with grey levels, as Windows' standard font smoothing
    // draws it.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP) == 0) {
        glyph->Advance = RoundFix(face->glyph->advance.x);
        FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (font.Embolden) {
                // Strokes about a 24th of the em thicker, and one pixel
                // more advance, as GDI gives a simulated bold.
                const FT_Pos strength = (static_cast<FT_Pos>(font.Em) << 6) / 24;
                FT_Outline_Embolden(&slot->outline, strength);
                glyph->Advance += 1;
            }
            if (font.Oblique) {
                FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000}; // about 12 degrees
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            for (unsigned row = 0; row < bm.rows; ++row) {
                const unsigned char* bits = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
                const int y = static_cast<int>(row) - slot->bitmap_top;
                // Runs of equal coverage; uncovered pixels are left out.
                int start = -1;
                unsigned char level = 0;
                for (unsigned col = 0; col <= bm.width; ++col) {
                    unsigned char c = 0;
                    if (col < bm.width) {
                        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                            c = bits[col];
                        else if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                            c = (bits[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
                    }
                    const int x = static_cast<int>(col) + slot->bitmap_left;
                    if (start >= 0 && c != level) {
                        glyph->Runs.push_back(Run{y, start, x, level});
                        start = -1;
                    }
                    if (c != 0 && start < 0) {
                        start = x;
                        level = c;
                    }
                }
            }
        }
    }
    if (!glyph->Runs.empty()) {
        glyph->Box =
            Rect{glyph->Runs[0].X0, glyph->Runs[0].Y, glyph->Runs[0].X1, glyph->Runs[0].Y + 1};
        for (const Run& run : glyph->Runs)
            glyph->Box =
                Rect{std::min(glyph->Box.Left, run.X0), std::min(glyph->Box.Top, run.Y),
                     std::max(glyph->Box.Right, run.X1), std::max(glyph->Box.Bottom, run.Y + 1)};
    }
    return glyph;
}

const Glyph& TextEngine::Impl::GlyphOf(SizedFont& font, unsigned char byte) {
    if (font.Glyphs[byte]) return *font.Glyphs[byte];
    font.Glyphs[byte] =
        Render(font, FT_Get_Char_Index(font.Face.get(), sim::Cp1252ToUnicode(byte)));
    ++font.GlyphCount;
    return *font.Glyphs[byte];
}

const Glyph& TextEngine::Impl::WideGlyphOf(SizedFont& font, char32_t cp) {
    if (auto it = font.Wide.find(cp); it != font.Wide.end()) return it->second;
    FT_UInt index = FT_Get_Char_Index(font.Face.get(), cp);
    SizedFont* from = &font;
    if (index == 0) {
        // Without a font that has it, the face's missing-character glyph.
        if (SizedFont* other = FallbackFor(font, cp, index)) from = other;
    }
    Glyph& glyph = font.Wide.emplace(cp, std::move(*Render(*from, index))).first->second;
    ++font.GlyphCount;
    return glyph;
}

const Glyph& TextEngine::Impl::Utf8GlyphOf(SizedFont& font, std::string_view text,
                                           std::size_t& pos) {
    char32_t cp = 0;
    pos += DecodeUtf8(text, pos, cp);
    // A character of the code page is the glyph of its byte.
    const int byte = sim::Cp1252Byte(cp);
    return byte >= 0 ? GlyphOf(font, static_cast<unsigned char>(byte)) : WideGlyphOf(font, cp);
}

std::int64_t TextEngine::Impl::Advance(SizedFont& font, std::string_view text,
                                       TextEncoding encoding) {
    std::int64_t width = 0;
    for (std::size_t pos = 0; pos < text.size();)
        width += NextGlyph(font, text, pos, encoding).Advance;
    return width;
}

void TextEngine::Impl::Draw(Bitmap24& target, const FontSpec& spec, const Rect& clip, int x, int y,
                            std::string_view text, TextEncoding encoding) {
    const Rect area = Intersect(clip, target.Bounds());
    if (IsEmpty(area) || text.empty()) return;
    SizedFont& font = Font(spec);
    const PixelPattern ink(spec.FontColor);
    const std::uint8_t inkBytes[3] = {static_cast<std::uint8_t>(BlueOf(spec.FontColor)),
                                      static_cast<std::uint8_t>(GreenOf(spec.FontColor)),
                                      static_cast<std::uint8_t>(RedOf(spec.FontColor))};
    // 64-bit pen positions: a far-off start and a long text must not wrap.
    const std::int64_t baseline = static_cast<std::int64_t>(y) + font.Metrics.Ascent;
    if (baseline + 2 * font.Em < area.Top || baseline - 2 * font.Em > area.Bottom) return;

    // Glyphs reach at most about an em beyond their pen position.
    const std::int64_t reach = 2 * static_cast<std::int64_t>(font.Em) + 2;
    std::int64_t pen = x;
    for (std::size_t pos = 0; pos < text.size();) {
        const Glyph& glyph = NextGlyph(font, text, pos, encoding);
        if (pen + reach >= area.Left) {
            if (pen - reach > area.Right) break;
            if (pen + glyph.Box.Left >= area.Left && pen + glyph.Box.Right <= area.Right &&
                baseline + glyph.Box.Top >= area.Top &&
                baseline + glyph.Box.Bottom <= area.Bottom) {
                // The whole glyph lies inside: no run needs cutting.
                for (const Run& run : glyph.Runs)
                    DrawRun(target.Row(static_cast<int>(baseline + run.Y)) + (pen + run.X0) * 3,
                            run, static_cast<std::size_t>(run.X1 - run.X0), ink, inkBytes);
                pen += glyph.Advance;
                continue;
            }
            for (const Run& run : glyph.Runs) {
                const std::int64_t row = baseline + run.Y;
                if (row < area.Top || row >= area.Bottom) continue;
                const std::int64_t x0 = std::max<std::int64_t>(pen + run.X0, area.Left);
                const std::int64_t x1 = std::min<std::int64_t>(pen + run.X1, area.Right);
                if (x0 < x1)
                    DrawRun(target.Row(static_cast<int>(row)) + x0 * 3, run,
                            static_cast<std::size_t>(x1 - x0), ink, inkBytes);
            }
        }
        pen += glyph.Advance;
    }

    // Underline and strikeout run under the whole text, its advance wide.
    if ((spec.Style & (fsUnderline | fsStrikeOut)) == 0) return;
    const std::int64_t end = x + Advance(font, text, encoding);
    const std::int64_t left = std::max<std::int64_t>(x, area.Left);
    const std::int64_t right = std::min<std::int64_t>(end, area.Right);
    if (left >= right) return;
    auto line = [&](std::int64_t top, int height) {
        for (std::int64_t row = std::max<std::int64_t>(top, area.Top);
             row < std::min<std::int64_t>(top + height, area.Bottom); ++row)
            ink.Fill(target.Row(static_cast<int>(row)) + left * 3,
                     static_cast<std::size_t>(right - left));
    };
    if (spec.Style & fsUnderline) line(baseline + font.UnderlineTop, font.UnderlineHeight);
    if (spec.Style & fsStrikeOut) line(baseline - font.StrikeTop, font.StrikeHeight);
}

// --- the engine --------------------------------------------------------------

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {}
TextEngine::~TextEngine() = default;

FontMetrics TextEngine::Metrics(const FontSpec& font) {
    return impl_->Font(font).Metrics;
}

Size TextEngine::TextExtent(const FontSpec& spec, std::string_view text, TextEncoding encoding) {
    impl_->TextBytes += text.size();
    SizedFont& font = impl_->Font(spec);
    const std::int64_t width = impl_->Advance(font, text, encoding);
    return Size{static_cast<int>(std::min<std::int64_t>(width, INT32_MAX)), font.Metrics.Height()};
}

void TextEngine::TextRect(Bitmap24& target, const FontSpec& font, const Rect& clip, int x, int y,
                          std::string_view text, const Color* background, TextEncoding encoding) {
    impl_->TextBytes += text.size();
    if (background) target.FillRect(clip, *background);
    impl_->Draw(target, font, clip, x, y, text, encoding);
}

void TextEngine::TextAt(Bitmap24& target, const FontSpec& font, int x, int y, std::string_view text,
                        const Color* background, TextEncoding encoding) {
    impl_->TextBytes += text.size();
    if (background) {
        const Size cell = TextExtent(font, text, encoding);
        const std::int64_t right = static_cast<std::int64_t>(x) + cell.Width;
        const std::int64_t bottom = static_cast<std::int64_t>(y) + cell.Height;
        target.FillRect(Rect{x, y, static_cast<int>(std::min<std::int64_t>(right, INT32_MAX)),
                             static_cast<int>(std::min<std::int64_t>(bottom, INT32_MAX))},
                        *background);
    }
    impl_->Draw(target, font, target.Bounds(), x, y, text, encoding);
}

void TextEngine::GreyscaleText(bool) {
    // FreeType's rendering here is greyscale already.
}

std::size_t TextEngine::CachedFonts() const {
    return impl_->Fonts.size();
}

std::size_t TextEngine::CachedGlyphs() const {
    std::size_t count = 0;
    for (const auto& [key, font] : impl_->Fonts)
        count += font->GlyphCount;
    return count;
}

std::uint64_t TextEngine::TextBytes() const {
    return impl_->TextBytes;
}

} // namespace plat
