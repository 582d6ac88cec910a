#pragma once
// How the tests print a lyric entry, in a failed assertion or a message: as
// its key and text. It lives here, not in the lyric library, so the plug-in
// links no stream code for it.
#include <ostream>

#include "lyric/line_list.h"

namespace cantix {

inline std::ostream& operator<<(std::ostream& out, const LineEntry& e) {
    return out << e.Key() << e.Text();
}

} // namespace cantix
