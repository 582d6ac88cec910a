// Fuzzes the lyric server's answer parser with both kinds of answer, and the
// file a synced record becomes, with the properties each must keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/lrclib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const bool search : {false, true}) {
        const cantix::LrcAnswer answer =
            search ? cantix::ParseLrcSearchAnswer(body) : cantix::ParseLrcGetAnswer(body);
        // Records come with Found alone; a get gives one at most.
        if ((answer.Status == cantix::LrcStatus::Found) == answer.Records.empty()) std::abort();
        if (!search && answer.Records.size() > 1) std::abort();
        if (cantix::LrcStatusSentence(answer).empty()) std::abort();
        for (const cantix::LrcRecord& record : answer.Records) {
            if (record.DurationS < 0) std::abort();
            if (record.Kind == cantix::LrcKind::Synced) {
                if (cantix::CountTimedLines(record.Synced) <= 0) std::abort();
                // The written file starts with its four headers.
                const std::string bytes = cantix::OnlineLyricFileBytes(record);
                const std::size_t at = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
                if (bytes.compare(at, 4, "[ar:") != 0) std::abort();
            }
        }
    }
    return 0;
}
