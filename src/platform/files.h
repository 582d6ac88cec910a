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

// Deletes a file; a missing file is not an error. Throws IoError otherwise.
void RemoveFile(const std::string& path);

// Reads the whole file as bytes. Throws IoError when it cannot be opened or read.
std::string ReadFileBytes(const std::string& path);

// Writes bytes to path so that the target is either the complete new content
// or, on any failure, exactly what it was before: the bytes go to a temporary
// file in the same directory, which then atomically replaces the target. No
// temporary file is left behind. A read-only target is not replaced. Throws
// IoError on failure.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// Full file name of the given module (the plug-in's own library), with room for
// 255 characters as the Windows call has it; empty when unknown.
std::string ModuleFileName(ModuleHandle module);

} // namespace plat
