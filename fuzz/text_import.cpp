// Fuzzes the import of a text file into the lyric editor and the name a new
// lyric is saved under, with the properties each must keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/text_import.h"
#include "lyric/lyric.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A cleaned line holds no tag start and is never longer than the line.
    const std::string line = cantix::CleanImportLine(text);
    if (line.size() > size || line.find('<') != std::string::npos) std::abort();

    // Imported lines are cleaned, none empty, none with a line end inside
    // when every line end counts.
    for (bool any : {false, true})
        for (const std::string& l : cantix::ImportedLines(text, any))
            if (l.empty() || l.find('<') != std::string::npos ||
                (any && l.find_first_of("\r\n") != std::string::npos))
                std::abort();

    // The save name stays in the lyrics folder, holds nothing a file name
    // refuses, names no device, and is the name the lookup tries unless
    // nothing but dots and blanks was left of it.
    const std::string dir = "C:\\Lyrics\\";
    const std::string path = cantix::LyricSaveBasePath("C:\\Lyrics", text);
    if (path.compare(0, dir.size(), dir) != 0 || path.size() == dir.size()) std::abort();
    const std::string name = path.substr(dir.size());
    for (unsigned char c : name)
        if (c < 32 ||
            std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            std::abort();
    if (plat::IsDeviceName(name)) std::abort();
    const std::string lookedUp = cantix::LyricName(cantix::SongBaseName(text));
    if (lookedUp.find_first_not_of(". ") != std::string::npos && name != lookedUp) std::abort();
    return 0;
}
