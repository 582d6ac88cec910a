// Skin pictures until the platform's picture loader and built-in resources
// take their place: a plain built-in skin drawn here (each piece's rectangles
// in a colour of their own, the first look brighter) and no skin files.
#include "viewer/skin_source.h"

#include "viewer/skin_layout.h"

namespace cantix {

plat::Bitmap24 BuiltinSkin() {
    plat::Bitmap24 skin(178, 81);
    skin.Fill(plat::Rgb(60, 60, 60));
    for (int i = 1; i <= 17; ++i) {
        const SkinPiece& p = SkinPieceTable[i];
        const int shade = 40 + i * 12;
        skin.FillRect({p.Left2, p.Top2, p.Left2 + p.Width, p.Top2 + p.Height},
                      plat::Rgb(shade, 255 - shade, 120));
        skin.FillRect({p.Left1, p.Top1, p.Left1 + p.Width, p.Top1 + p.Height},
                      plat::Rgb(255, shade, 255 - shade));
    }
    return skin;
}

std::optional<plat::Bitmap24> ReadSkinFile(const std::string&) {
    return std::nullopt;
}

void CopySkinPart(plat::Bitmap24& dest, int x, int y, const plat::Bitmap24& source,
                  const plat::Rect& part) {
    for (int row = part.Top; row < part.Bottom; ++row)
        for (int col = part.Left; col < part.Right; ++col)
            dest.SetPixel(x + col - part.Left, y + row - part.Top, source.Pixel(col, row));
}

} // namespace cantix
