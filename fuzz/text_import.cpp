// Fuzzes the import of a text file into the lyric editor and the name a new
// lyric is saved under, with the properties each must keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/text_import.h"
#include "lyric/lyric.h"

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
    // refuses, and is the lookup's base name whenever that needed no change.
    const std::string dir = "C:\\Lyrics\\";
    const std::string path = cantix::LyricSaveBasePath("C:\\Lyrics", text);
    if (path.compare(0, dir.size(), dir) != 0 || path.size() == dir.size()) std::abort();
    const std::string name = path.substr(dir.size());
    for (unsigned char c : name)
        if (c < 32 ||
            std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            std::abort();
    const std::string base = cantix::SongBaseName(text);
    if (name != base && base.find_first_of("*?\"<>|") == std::string::npos &&
        base.find_first_not_of(". ") != std::string::npos) {
        // Only a control character or a device name can make a difference.
        bool control = false;
        for (unsigned char c : base)
            control = control || c < 32;
        if (!control && name != "_" + base) std::abort();
    }
    return 0;
}
