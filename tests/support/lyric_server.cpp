/*
 * Provides the base URL of a lyric server and reads back what that server logged. The address
 * comes either from the environment or from a Python child process that prints its port on a pipe;
 * only such a child is stopped by the destructor. The log methods go through Fetch and need a URL
 * to be set.
 */
#include "support/lyric_server.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/http.h"

#ifdef CANTIX_SIM
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;
#endif

namespace test {

namespace {

// Throws on a transport fault or a status other than 200, so an error page is never taken for a
// log.
std::string Fetch(const std::string& url) {
    plat::HttpRequest request;
    const plat::HttpReply reply = request.Get(url, "cantix tests");
    if (reply.Fault != plat::HttpFault::None || reply.Status != 200)
        throw std::runtime_error("the test server did not answer " + url);
    return reply.Body;
}

} // namespace

LyricServer::LyricServer() {
    // A variable set to nothing counts as unset. Returning here leaves pid_ at 0, so the
    // destructor does not touch a server it did not start.
    if (const char* given = std::getenv("CANTIX_LYRIC_SERVER"); given && *given) {
        url_ = given;
        return;
    }
#ifdef CANTIX_SIM
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipes for the server");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child drops its copies of the parent's ends; if it kept in[1], its stdin would never
    // reach end of file.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string script = CANTIX_TEST_SERVER;
    const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    char* argv[] = {const_cast<char*>(python), const_cast<char*>(script.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, python, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // The parent must give up its write end, or the read loop below would hang when the child
    // exits without printing a line.
    close(out[1]);
    if (spawned != 0) throw std::runtime_error("cannot start the test server");
    pid_ = pid;
    stdinFd_ = in[1];
    // Its first line: "port N".
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    // An early exit of the child also ends the loop and fails this check. From "port 8080" the
    // substr below keeps "8080".
    if (line.rfind("port ", 0) != 0) throw std::runtime_error("the test server did not start");
    url_ = "http://127.0.0.1:" + line.substr(5);
#endif
}

LyricServer::~LyricServer() {
#ifdef CANTIX_SIM
    if (pid_ > 0) {
        close(stdinFd_);
        kill(pid_, SIGTERM);
        // Waiting reaps the child, so no zombie is left behind.
        waitpid(pid_, nullptr, 0);
    }
#endif
}

std::string LyricServer::Log() {
    return Fetch(url_ + "/_log");
}

int LyricServer::Requests() {
    const std::string log = Log();
    int n = 0;
    // Counts occurrences of the quoted key in the log text, without parsing the JSON.
    for (std::size_t at = log.find("\"path\""); at != std::string::npos;
         at = log.find("\"path\"", at + 1))
        ++n;
    return n;
}

void LyricServer::ResetLog() {
    Fetch(url_ + "/_reset");
}

} // namespace test
