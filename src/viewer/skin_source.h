#pragma once
// Where the viewer's skin pictures come from: the built-in skin, a skin
// pack's bitmap file, and the copy of a skin rectangle into a piece.
#include <optional>
#include <string>

#include "platform/bitmap.h"
#include "platform/types.h"

namespace cantix {

// The built-in 178 x 81 skin, laid out as SkinPieceTable says.
plat::Bitmap24 BuiltinSkin();

// The picture of a skin pack's bitmap file, or nothing when the file cannot be
// read as a bitmap.
std::optional<plat::Bitmap24> ReadSkinFile(const std::string& path);

// Copies part of source (Right and Bottom exclusive) into dest with its
// top-left corner at (x, y), clipped to dest; pixels of part that lie outside
// source come out black.
void CopySkinPart(plat::Bitmap24& dest, int x, int y, const plat::Bitmap24& source,
                  const plat::Rect& part);

} // namespace cantix
