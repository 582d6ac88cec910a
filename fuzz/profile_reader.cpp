// Fuzzes the private-profile reader and writer on arbitrary file contents.
// Beyond the sanitizers' checks it asserts what the readers and a write must
// keep: texts fit the caller's room, a missing key gives the defaults of
// both readers alike, an integer written is read back, a write touches no
// other key, and writing the same again changes no byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "sim_scratch.h"

namespace {

const std::string Path = "C:\\fuzz\\plugin.ini";

struct Query {
    std::string Section;
    std::string Key;
};

// Names match trimmed of what the reader trims.
std::string_view Trimmed(std::string_view s) {
    const std::string_view blanks = " \t\n\v\f\r\x1a";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool SameQuery(const Query& a, const Query& b) {
    return plat::EqualsIgnoreCase(Trimmed(a.Section), Trimmed(b.Section)) &&
           plat::EqualsIgnoreCase(Trimmed(a.Key), Trimmed(b.Key));
}

// A section and key the file itself names, so that present keys are met
// often: the first "[name]" and the name before "=" on the line after it.
void AddNamedInFile(std::string_view bytes, std::vector<Query>& queries) {
    const size_t open = bytes.find('[');
    const size_t close = bytes.find(']', open);
    if (close == std::string_view::npos) return;
    const size_t lineStart = bytes.find_first_of("\r\n", close);
    if (lineStart == std::string_view::npos) return;
    std::string_view line = bytes.substr(lineStart + 1);
    line = line.substr(0, line.find_first_of("\r\n"));
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || Trimmed(line).substr(0, 1) == "[") return;
    const Query q{std::string(bytes.substr(open + 1, close - open - 1)),
                  std::string(line.substr(0, eq))};
    // A name across lines could not be written as one line.
    if (q.Section.find_first_of("\r\n") != std::string::npos) return;
    if (!Trimmed(q.Section).empty() && !Trimmed(q.Key).empty()) queries.push_back(q);
}

// What both readers give for a query, with defaults that cannot be stored.
struct Reading {
    std::string Text;
    bool Present;
    int Int;
};

Reading Read(const Query& q) {
    const std::string a = plat::ProfileReadString(q.Section, q.Key,
                                                  "\x01"
                                                  "a",
                                                  Path);
    const std::string b = plat::ProfileReadString(q.Section, q.Key,
                                                  "\x01"
                                                  "b",
                                                  Path);
    if (a.size() > 254 || b.size() > 254) std::abort();
    const int i5 = plat::ProfileReadInt(q.Section, q.Key, 5, Path);
    const int i6 = plat::ProfileReadInt(q.Section, q.Key, 6, Path);
    const bool present = a == b;
    // Missing, or present but empty: the integer reader gives its default.
    if (!present || a.empty()) {
        if (i5 != 5 || i6 != 6) std::abort();
    } else if (i5 != i6) {
        std::abort();
    }
    return {a, present, i5};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SimScratch scratch;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scratch.Write(Path, bytes);

    std::vector<Query> queries = {{"Cantorama", "Width"}, {"S", "n"}};
    AddNamedInFile(bytes, queries);
    std::vector<Reading> before;
    for (const Query& q : queries)
        before.push_back(Read(q));

    // One query's integer goes back as decimal text.
    const size_t i = size % queries.size();
    const std::string value = std::to_string(before[i].Int);
    if (!plat::ProfileWriteString(queries[i].Section, queries[i].Key, value, Path)) std::abort();
    const std::string written = plat::ReadFileBytes(Path);
    const Reading after = Read(queries[i]);
    if (!after.Present || after.Text != value || after.Int != before[i].Int) std::abort();
    for (size_t j = 0; j < queries.size(); ++j) {
        if (SameQuery(queries[i], queries[j])) continue;
        const Reading other = Read(queries[j]);
        if (other.Text != before[j].Text || other.Present != before[j].Present) std::abort();
    }
    plat::ProfileWriteString(queries[i].Section, queries[i].Key, value, Path);
    if (plat::ReadFileBytes(Path) != written) std::abort();
    return 0;
}
