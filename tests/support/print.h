#pragma once
// How GoogleTest prints the platform's value types in failure messages.
#include <ostream>

#include "platform/types.h"

namespace plat {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ")-(" << r.Right << ", " << r.Bottom << ") "
        << r.Width() << "x" << r.Height();
}
inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.Width << "x" << s.Height;
}

} // namespace plat
