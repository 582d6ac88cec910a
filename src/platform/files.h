#pragma once
// Files by Windows path names. Paths are 8-bit ANSI texts as the plug-in builds
// them: "C:\Music\a.lrc", or a relative name resolved against the process's
// current directory. The simulation maps them onto a per-desktop root.
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

// The plain file-exists test: true for an existing file, false for a missing
// one, a directory or an unusable name. Never throws.
bool FileExists(const std::string& path) noexcept;

// Whether path names an existing file with the read-only attribute (on the
// simulation: a file without its owner's write permission). Never throws.
bool IsReadOnlyFile(const std::string& path) noexcept;

// Throws IoError "Cannot replace read-only file <path>" when path names a
// read-only file. Every replacement of a file asks this first, so that both
// systems refuse alike: Wine's rename replaces a read-only file that Windows
// keeps.
void RefuseReadOnly(const std::string& path);

// Whether a file name (no directory) names a device that Windows opens in
// place of a file: CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to COM9 and LPT1
// to LPT9 (the digit also as a superscript 1, 2 or 3 of the ANSI code page),
// in any case, with blanks after the name and whatever extension follows.
bool IsDeviceName(std::string_view name);

// Whether the last component of a path (after its last backslash or slash,
// or after a drive's colon) is a device name.
bool NamesDevice(std::string_view path);

// Deletes a file; a missing file is not an error. Throws IoError otherwise.
void RemoveFile(const std::string& path);

// Reads the whole file as bytes. Throws IoError when it cannot be opened or
// read, and when the path names no disk file (a device or a pipe), which is
// never opened: a read from a serial port waits for ever.
std::string ReadFileBytes(const std::string& path);

// Writes bytes to path so that the target is either the complete new content
// or, on any failure, exactly what it was before: the bytes go to a temporary
// file in the same directory, which then atomically replaces the target. No
// temporary file is left behind. A read-only target is not replaced
// (RefuseReadOnly). Throws IoError on failure.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Full file name of the given module (the plug-in's own library), with room for
// 255 characters as the Windows call has it; empty when unknown.
std::string ModuleFileName(ModuleHandle module);

} // namespace plat
