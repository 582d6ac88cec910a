#pragma once
// The tests' local lyric server (tests/server/lyric_server.py) on 127.0.0.1.
// When CANTIX_LYRIC_SERVER names one (a wrapper script started it, as the
// Wine runs do), that one is used; otherwise, on the simulation, the test
// starts its own and stops it at the end. Available() is false on Win32
// without the wrapper; the tests then skip.
#include <string>

namespace test {

class LyricServer {
public:
    LyricServer();
    ~LyricServer();
    LyricServer(const LyricServer&) = delete;
    LyricServer& operator=(const LyricServer&) = delete;

    bool Available() const { return !url_.empty(); }
    // "http://127.0.0.1:<port>"
    const std::string& Url() const { return url_; }
    // The requests seen so far as the server's JSON log (path and agent).
    std::string Log();
    // How many requests for the API it has seen.
    int Requests();
    void ResetLog();

    // An address where nothing listens, and a name that never resolves.
    static constexpr const char* RefusedUrl = "http://127.0.0.1:1";
    static constexpr const char* UnresolvedUrl = "http://lyrics.cantorama.invalid";

private:
    std::string url_;
    int pid_ = 0;
    int stdinFd_ = -1;
};

} // namespace test
