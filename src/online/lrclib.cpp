// The LRCLIB client: addresses, the answer parser, status sentences and the
// lyric file of a synced answer.
#include "online/lrclib.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "lyric/lyric.h"
#include "platform/text_file.h"

#ifndef CANTIX_VERSION_TEXT
#error "the build gives the version"
#endif

namespace cantix {

namespace {

using Json = nlohmann::json;

// The type is checked before get, which would throw on a null or a number; such fields read as
// empty instead.
std::string TextField(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Seconds, rounded; anything but a finite, plausible number reads as 0.
int DurationField(const Json& object) {
    const auto it = object.find("duration");
    if (it == object.end() || !it->is_number()) return 0;
    const double seconds = it->get<double>();
    // The range is checked before rounding, because lround has no defined result for a value that
    // does not fit. The upper limit is 604800 seconds, seven days. Within it 233.5 becomes 234,
    // and 0.4 becomes 0, the same as an unknown length.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 86400.0 * 7) return 0;
    return static_cast<int>(std::lround(seconds));
}

// An id that is missing, a string or a fraction reads as 0 and does not make the record unusable.
long long IdField(const Json& object) {
    const auto it = object.find("id");
    return it != object.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

// The two refusals are kept apart so that the status can tell an answer without text from one
// whose synced text has no valid time tag.
enum class RecordUse { Usable, NoText, NoTimedLine };

// One lyric object; Usable when it has a text to show or is instrumental.
RecordUse ReadRecord(const Json& object, LrcRecord& record) {
    // The fields are filled in even when the record turns out unusable; the callers keep it only
    // on Usable.
    record.Id = IdField(object);
    record.Artist = TextField(object, "artistName");
    record.Title = TextField(object, "trackName");
    record.Album = TextField(object, "albumName");
    record.DurationS = DurationField(object);
    record.Plain = TextField(object, "plainLyrics");
    record.Synced = TextField(object, "syncedLyrics");
    const auto flag = object.find("instrumental");
    const bool instrumental = flag != object.end() && flag->is_boolean() && flag->get<bool>();
    // A text of nothing but blanks and line breaks counts as missing, and is not handed to the
    // lyric parser.
    const bool hasSynced = record.Synced.find_first_not_of(" \t\r\n") != std::string::npos;
    const bool timed = hasSynced && CountTimedLines(record.Synced) > 0;
    // The order decides the kind: the instrumental flag wins over any text, and timed lines win
    // over plain text. A synced text without a valid tag still gives a Plain record when
    // plainLyrics has content.
    if (instrumental) {
        record.Kind = LrcKind::Instrumental;
    } else if (timed) {
        record.Kind = LrcKind::Synced;
    } else if (record.Plain.find_first_not_of(" \t\r\n") != std::string::npos) {
        record.Kind = LrcKind::Plain;
    } else {
        return hasSynced ? RecordUse::NoTimedLine : RecordUse::NoText;
    }
    return RecordUse::Usable;
}

// The body as JSON, or nothing (the status set) when it is not.
bool ParseJson(std::string_view body, Json& json, LrcAnswer& answer) {
    // The last argument turns exceptions off: a malformed body yields a discarded value, which is
    // tested next, instead of a throw on the worker thread.
    json = Json::parse(body.begin(), body.end(), nullptr, false);
    if (json.is_discarded()) {
        answer.Status = LrcStatus::NotJson;
        return false;
    }
    return true;
}

// The paths appended later begin with a slash of their own, so "server//" is cut to "server" to
// avoid doubling it.
std::string TrimmedServer(std::string_view server) {
    while (!server.empty() && server.back() == '/')
        server.remove_suffix(1);
    return std::string(server);
}

// A header value on one line, without the bracket that would end the tag.
std::string HeaderValue(std::string_view text) {
    // Each offending character becomes one space, so the length stays the same: "Song [live]"
    // turns into "Song [live ". An opening bracket is left as it is.
    std::string value(text);
    for (char& c : value)
        if (c == '\r' || c == '\n' || c == ']') c = ' ';
    return value;
}

} // namespace

std::string LrcUserAgent() {
    // The literals are joined at compile time, so the version macro must expand to a quoted
    // string.
    return "Cantorama/" CANTIX_VERSION_TEXT " (Winamp lyric plug-in)";
}

std::string LrcGetUrl(std::string_view server, const LrcQuery& query) {
    std::string url = TrimmedServer(server) +
                      "/api/get?artist_name=" + plat::UrlEncode(query.Artist) +
                      "&track_name=" + plat::UrlEncode(query.Title);
    if (!query.Album.empty()) url += "&album_name=" + plat::UrlEncode(query.Album);
    if (query.DurationS > 0) url += "&duration=" + std::to_string(query.DurationS);
    return url;
}

// The title is sent even when empty, so refusing a blank one is up to the caller, as OnSearchClick
// does.
std::string LrcSearchUrl(std::string_view server, std::string_view artist, std::string_view title) {
    std::string url = TrimmedServer(server) + "/api/search?track_name=" + plat::UrlEncode(title);
    if (!artist.empty()) url += "&artist_name=" + plat::UrlEncode(artist);
    return url;
}

// The status starts as Failed, and each path below replaces it. A record is handed over only with
// Found, which callers rely on when they read the first one.
LrcAnswer ParseLrcGetAnswer(std::string_view body) {
    LrcAnswer answer;
    Json json;
    if (!ParseJson(body, json, answer)) return answer;
    if (!json.is_object()) {
        answer.Status = LrcStatus::WrongShape;
        return answer;
    }
    LrcRecord record;
    switch (ReadRecord(json, record)) {
    case RecordUse::Usable:
        answer.Status = LrcStatus::Found;
        answer.Records.push_back(std::move(record));
        break;
    case RecordUse::NoText:
        answer.Status = LrcStatus::NoText;
        break;
    case RecordUse::NoTimedLine:
        answer.Status = LrcStatus::NoTimedLine;
        break;
    }
    return answer;
}

LrcAnswer ParseLrcSearchAnswer(std::string_view body) {
    LrcAnswer answer;
    Json json;
    if (!ParseJson(body, json, answer)) return answer;
    if (!json.is_array()) {
        answer.Status = LrcStatus::WrongShape;
        return answer;
    }
    // Remembers that some synced text was turned down for its tags. This matters only if no record
    // is usable: an empty array gives NotFound, while one record without text and one without
    // valid tags give NoTimedLine.
    bool untimed = false;
    for (const Json& item : json) {
        if (!item.is_object()) {
            // A single element that is not an object spoils the whole answer; the records read
            // before it are cleared, so that a failure never carries any.
            answer.Status = LrcStatus::WrongShape;
            answer.Records.clear();
            return answer;
        }
        LrcRecord record;
        const RecordUse use = ReadRecord(item, record);
        if (use == RecordUse::Usable) answer.Records.push_back(std::move(record));
        untimed = untimed || use == RecordUse::NoTimedLine;
    }
    answer.Status = !answer.Records.empty() ? LrcStatus::Found
                    : untimed               ? LrcStatus::NoTimedLine
                                            : LrcStatus::NotFound;
    return answer;
}

LrcAnswer LrcAnswerFromReply(const plat::HttpReply& reply, bool search) {
    LrcAnswer answer;
    answer.Detail = reply.Detail;
    // Network faults come first and return with HttpStatus still 0, because there is no HTTP
    // answer to judge.
    switch (reply.Fault) {
    case plat::HttpFault::None:
        break;
    case plat::HttpFault::Refused:
        answer.Status = LrcStatus::Refused;
        return answer;
    case plat::HttpFault::Unresolved:
        answer.Status = LrcStatus::Unresolved;
        return answer;
    case plat::HttpFault::Timeout:
        answer.Status = LrcStatus::Timeout;
        return answer;
    case plat::HttpFault::TooLarge:
        answer.Status = LrcStatus::TooLarge;
        return answer;
    case plat::HttpFault::Cancelled:
        answer.Status = LrcStatus::Cancelled;
        return answer;
    case plat::HttpFault::Failed:
        answer.Status = LrcStatus::Failed;
        return answer;
    }
    answer.HttpStatus = reply.Status;
    if (reply.Status == 200) {
        // The parser builds a fresh answer that replaces the one begun above, so the HTTP status
        // has to be set on it again.
        LrcAnswer parsed =
            search ? ParseLrcSearchAnswer(reply.Body) : ParseLrcGetAnswer(reply.Body);
        parsed.HttpStatus = reply.Status;
        return parsed;
    }
    // The two special codes are tested before the ranges. 503 gives ServerError, while 403 gives
    // HttpError, and so does 204, since only 200 is parsed.
    answer.Status = reply.Status == 404                          ? LrcStatus::NotFound
                    : reply.Status == 429                        ? LrcStatus::Busy
                    : reply.Status >= 500 && reply.Status <= 599 ? LrcStatus::ServerError
                                                                 : LrcStatus::HttpError;
    return answer;
}

// Blocks until the transfer ends, so it belongs on a worker thread. The request is the caller's
// own, which lets TLookupJob::Drop cancel it from another thread meanwhile.
LrcAnswer LrcFetch(plat::HttpRequest& request, const std::string& url, bool search) {
    return LrcAnswerFromReply(request.Get(url, LrcUserAgent()), search);
}

std::string LrcStatusSentence(const LrcAnswer& answer) {
    const std::string http = " (HTTP " + std::to_string(answer.HttpStatus) + ").";
    switch (answer.Status) {
    // The braces give n a scope of its own; without them the later case labels would jump past its
    // initialization, which C++ forbids.
    case LrcStatus::Found: {
        const std::size_t n = answer.Records.size();
        return std::to_string(n) + (n == 1 ? " lyric found." : " lyrics found.");
    }
    case LrcStatus::NotFound:
        return "No lyric found.";
    case LrcStatus::Refused:
        return "No connection: the lyric server refused it or cannot be reached.";
    case LrcStatus::Unresolved:
        return "No connection: the lyric server's name was not found.";
    case LrcStatus::Timeout:
        return "The lyric server did not answer in time.";
    case LrcStatus::TooLarge:
        return "The lyric server's answer was too large and was refused.";
    case LrcStatus::Busy:
        return "The lyric server is busy; try again later" + http;
    case LrcStatus::ServerError:
        return "The lyric server reported an error" + http;
    case LrcStatus::HttpError:
        return "The lyric server refused the request" + http;
    case LrcStatus::NotJson:
        return "The lyric server's answer could not be read.";
    case LrcStatus::WrongShape:
        return "The lyric server's answer is not a list of lyrics.";
    case LrcStatus::NoText:
        return "The lyric server's answer holds no lyric text.";
    case LrcStatus::NoTimedLine:
        return "The lyric server's synced lyric has no valid time tag.";
    case LrcStatus::Cancelled:
        return "The search was cancelled.";
    case LrcStatus::Failed:
        break;
    }
    // Failed ends up here. A Detail of "reset" gives "No connection to the lyric server: reset.";
    // an empty one leaves just the full stop.
    return "No connection to the lyric server" +
           (answer.Detail.empty() ? std::string(".") : ": " + answer.Detail + ".");
}

// Counts with the lyric parser itself instead of looking for tags, so ReadRecord accepts as synced
// only a text from which that parser gets at least one line.
int CountTimedLines(std::string_view synced) {
    TLyric lyric;
    ParseExtendedLyricText(synced, true, lyric);
    return lyric.Lines.Count();
}

std::string FormatDuration(int seconds) {
    // A negative length shows as 0:00. Minutes are not carried into hours: 233 gives 3:53 and 3725
    // gives 62:05.
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string OnlineLyricFileBytes(const LrcRecord& record) {
    std::vector<std::string> lines{
        "[ar:" + HeaderValue(record.Artist) + "]",
        "[ti:" + HeaderValue(record.Title) + "]",
        "[al:" + HeaderValue(record.Album) + "]",
        "[length:" + FormatDuration(record.DurationS) + "]",
        "",
    };
    // The server's lines as they stand (LF or CR LF), tags included.
    std::string_view rest = record.Synced;
    // Splitting strips each line's own ending, so that JoinTextLines can give all lines the same
    // one; a carriage return left in place would end up doubled. The last line is taken even
    // without a line break after it.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return LyricTextBytes(plat::JoinTextLines(lines), true);
}

} // namespace cantix
