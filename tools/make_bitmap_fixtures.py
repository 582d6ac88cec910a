#!/usr/bin/env python3
"""Writes the bitmap files under tests/data/bitmap that the picture tests load.

Every good file holds the same 5 x 3 picture in its own format: pixel (x, y)
has colour COLORS[(x + 2 * y) % 4] (red, lime, blue, white; channels of 0 and
255 only, so every depth stores them exactly). The 1-bit file holds
COLORS[((x + y) % 2) * 3] (red and white). The bad files are each broken in
one way. Run from anywhere: python3 tools/make_bitmap_fixtures.py
"""
import os
import struct

OUT = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "bitmap")
W, H = 5, 3
COLORS = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]  # (r, g, b)


def index(x, y, bits):
    return ((x + y) % 2) * 3 if bits == 1 else (x + 2 * y) % 4


def file_header(total, offset):
    return b"BM" + struct.pack("<IHHI", total, 0, 0, offset)


def info_header(size, w, h, bits, compression, image_size, colors_used=0, extra=b""):
    head = struct.pack("<IiiHHIIiiII", size, w, h, 1, bits, compression, image_size,
                       2835, 2835, colors_used, 0)
    head += extra
    return head + b"\0" * (size - len(head))


def rows(bits, top_down, pixel):
    """The pixel array: pixel(x, y) gives a row's bytes for one pixel or an
    index for packed depths."""
    out = b""
    order = range(H) if top_down else range(H - 1, -1, -1)
    for y in order:
        if bits < 8:
            acc, n, row = 0, 0, b""
            for x in range(W):
                acc = (acc << bits) | pixel(x, y)
                n += bits
                if n == 8:
                    row += bytes([acc]); acc, n = 0, 0
            if n:
                row += bytes([acc << (8 - n)])
        elif bits == 8:
            row = bytes(pixel(x, y) for x in range(W))
        else:
            row = b"".join(pixel(x, y) for x in range(W))
        out += row + b"\0" * ((-len(row)) % 4)
    return out


def bmp(bits, top_down=False, header=40, compression=0, masks=None, palette_entries=None,
        core=False):
    if bits <= 8:
        count = palette_entries if palette_entries is not None else 1 << bits
        entry = 3 if core else 4
        palette = b"".join(bytes([b, g, r]) + (b"" if core else b"\0")
                           for (r, g, b) in (COLORS * 64)[:count])
        if bits == 1:
            palette = b"".join(bytes([b, g, r]) + (b"" if core else b"\0")
                               for (r, g, b) in [COLORS[0], COLORS[3]])
            count = 2
        pix = rows(bits, top_down, lambda x, y: index(x, y, bits) if bits > 1 else (x + y) % 2)
    else:
        palette, count = b"", 0

        def pixel(x, y):
            r, g, b = COLORS[index(x, y, bits)]
            if bits == 24:
                return bytes([b, g, r])
            if bits == 32:
                if masks:  # alpha in the top byte, masks of the V5 header
                    return struct.pack("<I", (r << 16) | (g << 8) | b | 0xFF000000)
                return bytes([b, g, r, 0])
            if masks:  # 5-6-5
                return struct.pack("<H", ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
            return struct.pack("<H", ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
        pix = rows(bits, top_down, pixel)
    if core:
        head = struct.pack("<IHHHH", 12, W, H, 1, bits)
        extra_masks = b""
    else:
        mask_bytes = struct.pack("<III", *masks) if masks else b""
        inside = mask_bytes if header > 40 else b""
        if header > 40 and masks and len(masks) == 3:
            inside += struct.pack("<I", 0xFF000000 if bits == 32 else 0)
        head = info_header(header, W, -H if top_down else H, bits, compression, len(pix),
                           count if bits <= 8 and palette_entries is not None else 0, inside)
        extra_masks = mask_bytes if header == 40 else b""
    offset = 14 + len(head) + len(extra_masks) + len(palette)
    return file_header(offset + len(pix), offset) + head + extra_masks + palette + pix


def plain24(w, h, color):
    """A bottom-up 24-bit file of any size; color(x, y) gives (r, g, b)."""
    stride = (w * 3 + 3) & ~3
    pix = b""
    for y in range(h - 1, -1, -1):
        row = b"".join(bytes(reversed(color(x, y))) for x in range(w))
        pix += row + b"\0" * (stride - len(row))
    return file_header(54 + len(pix), 54) + info_header(40, w, h, 24, 0, len(pix)) + pix


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    good24 = bmp(24)
    write("rgb24_bottom_up.bmp", good24)
    write("rgb24_top_down.bmp", bmp(24, top_down=True))
    write("rgb32.bmp", bmp(32))
    write("rgb16_555.bmp", bmp(16))
    write("bitfields16_565.bmp", bmp(16, compression=3, masks=(0xF800, 0x07E0, 0x001F)))
    write("v5_bitfields32.bmp", bmp(32, header=124, compression=3,
                                    masks=(0x00FF0000, 0x0000FF00, 0x000000FF)))
    write("v4_rgb24.bmp", bmp(24, header=108))
    write("pal8.bmp", bmp(8))
    write("pal8_four_colors.bmp", bmp(8, palette_entries=4))
    write("pal4_top_down.bmp", bmp(4, top_down=True))
    write("pal1.bmp", bmp(1))
    write("core24.bmp", bmp(24, core=True))
    write("core8.bmp", bmp(8, core=True))
    tiny = file_header(58, 54) + info_header(40, 1, 1, 24, 0, 4) + bytes([0x30, 0x20, 0x10, 0])
    write("tiny_1x1.bmp", tiny)
    # A skin far smaller than its layout: 30 x 12 pixels of (7x, 11y, 99).
    write("small_skin_30x12.bmp", plain24(30, 12, lambda x, y: (7 * x, 11 * y, 99)))

    # One fault each.
    write("truncated_pixels.bmp", good24[:-7])
    write("truncated_header.bmp", good24[:30])
    write("zero_width.bmp", file_header(54, 54) + info_header(40, 0, 3, 24, 0, 0))
    write("zero_height.bmp", file_header(54, 54) + info_header(40, 5, 0, 24, 0, 0))
    write("huge_dimensions.bmp", file_header(70, 54) + info_header(40, 100000, 100000, 24, 0, 0)
          + b"\0" * 16)
    write("height_int_min.bmp", file_header(70, 54) + info_header(40, 5, -2**31, 24, 0, 0)
          + b"\0" * 16)
    write("pixel_offset_past_end.bmp",
          good24[:10] + struct.pack("<I", 4000) + good24[14:])
    write("palette_missing.bmp", file_header(54 + 24, 54) + info_header(40, 5, 3, 8, 0, 24)
          + b"\0" * 24)
    write("rle8.bmp", file_header(54 + 1024 + 8, 54 + 1024) + info_header(40, 5, 3, 8, 1, 8)
          + b"\0" * 1024 + bytes([5, 1, 0, 0, 0, 1, 0, 0]))
    write("unknown_header_size.bmp", good24[:14] + struct.pack("<I", 64) + good24[18:])
    write("not_bitmap.bmp", b"\x89PNG\r\n\x1a\n this file is not a Windows bitmap at all\n")
    write("empty.bmp", b"")


if __name__ == "__main__":
    main()
