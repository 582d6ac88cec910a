// What both backends share of the common dialogs.
#include "platform/dialogs.h"

namespace plat {

std::string FilterForWindows(const std::string& filter) {
    std::string out = filter;
    for (char& c : out)
        if (c == '|') c = '\0';
    out.push_back('\0');
    out.push_back('\0');
    return out;
}

} // namespace plat
