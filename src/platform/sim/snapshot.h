#pragma once
// Pictures of the simulation as PNG files, for tests, the demo and people to
// look at. Paths are real paths of the machine, not Windows paths of the
// simulated desktop.
#include <string>

#include "platform/bitmap.h"

namespace plat {
class Form;
}

namespace plat::sim {

// Writes the bitmap as an 8-bit RGB PNG; throws plat::IoError when the file
// cannot be written. An empty bitmap cannot be a PNG and is refused the same
// way.
void WritePng(const Bitmap24& bitmap, const std::string& realPath);

// Reads an RGB, grey or palette PNG (alpha is dropped) into a bitmap; throws
// plat::IoError for a missing or broken file.
Bitmap24 ReadPng(const std::string& realPath);

// Paints the form's whole picture into a bitmap of the form's size, as its
// window would show it, and writes that as a PNG.
void SnapshotPng(Form& form, const std::string& realPath);

} // namespace plat::sim
