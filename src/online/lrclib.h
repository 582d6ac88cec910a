#pragma once
// The client of the LRCLIB lyric database (https://lrclib.net): the request
// addresses, the answer parser and a status sentence for every outcome. It
// sends only what a lookup needs: artist, title, album when known, duration.
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.h"

namespace cantix {

// A song as the server is asked about it; texts in UTF-8.
struct LrcQuery {
    std::string Artist;
    std::string Title;
    std::string Album; // sent only when not empty
    int DurationS = 0; // seconds; sent only when above 0
};

enum class LrcKind { Synced, Plain, Instrumental };

// One lyric of the database, texts in UTF-8. Synced holds at least one valid
// time tag when Kind is Synced.
struct LrcRecord {
    long long Id = 0;
    std::string Artist, Title, Album;
    int DurationS = 0;
    LrcKind Kind = LrcKind::Plain;
    std::string Plain, Synced;
};

// Every way a request can end. Found carries one record or more.
enum class LrcStatus {
    Found,
    NotFound,   // HTTP 404, or a search with no usable lyric
    Refused,    // no server at the address
    Unresolved, // the server's name does not resolve
    Timeout,
    TooLarge,    // the answer exceeded plat::HttpMaxBodyBytes
    Busy,        // HTTP 429
    ServerError, // HTTP 5xx
    HttpError,   // any other status but 200
    NotJson,
    WrongShape,  // JSON, but not the database's answer
    NoText,      // a lyric without usable text
    NoTimedLine, // a synced text in which no line has a valid tag
    Cancelled,
    Failed, // any other network failure
};

struct LrcAnswer {
    LrcStatus Status = LrcStatus::Failed;
    std::vector<LrcRecord> Records;
    int HttpStatus = 0;
    std::string Detail; // the network layer's words for a failure
};

// What requests identify themselves as: "Cantorama/<version> (...)".
std::string LrcUserAgent();
// GET /api/get?artist_name=..&track_name=..[&album_name=..][&duration=..] and
// GET /api/search?track_name=..[&artist_name=..] on the server (such as
// "https://lrclib.net"; a trailing slash is dropped), every value URL-encoded.
std::string LrcGetUrl(std::string_view server, const LrcQuery& query);
std::string LrcSearchUrl(std::string_view server, std::string_view artist, std::string_view title);

// The parser of a 200 answer's body: one lyric object for /api/get, an array
// of them for /api/search. Missing and null fields read as empty; a record
// with neither a usable text nor the instrumental flag is left out of a
// search and makes a get NoText (NoTimedLine when its synced text had no
// valid tag). Never throws.
LrcAnswer ParseLrcGetAnswer(std::string_view body);
LrcAnswer ParseLrcSearchAnswer(std::string_view body);
// The whole outcome of a request from the network's reply.
LrcAnswer LrcAnswerFromReply(const plat::HttpReply& reply, bool search);
// Runs one request on the calling thread.
LrcAnswer LrcFetch(plat::HttpRequest& request, const std::string& url, bool search);

// The status line for an outcome: "3 lyrics found.", "No lyric found.", or
// what went wrong.
std::string LrcStatusSentence(const LrcAnswer& answer);

// The timed lines a synced text holds, read by the extended rules.
int CountTimedLines(std::string_view synced);

// "m:ss" of a duration in seconds.
std::string FormatDuration(int seconds);

// The bytes of the lyric file for a synced record: [ar:], [ti:], [al:] and
// [length:] headers, an empty line, then the synced lines, each ending in
// CR LF; in the ANSI code page when it holds the whole text, else UTF-8
// after a byte-order mark (the lyric writer's rule).
std::string OnlineLyricFileBytes(const LrcRecord& record);

} // namespace cantix
