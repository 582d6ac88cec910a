#include "online/auto_lookup.h"

#include "editor/text_import.h"
#include "lyric/lyric.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace cantix {

TOnlineLookup::TOnlineLookup(const TSettings& settings, TOnlineLink& link)
    : settings_(settings), link_(link) {}

TOnlineLookup::~TOnlineLookup() {
    Drop();
}

void TOnlineLookup::Drop() noexcept {
    if (job_) job_->Drop();
    job_.reset();
}

void TOnlineLookup::SongHasNoLyric(const std::string& songFile, const std::string& title) {
    if (!settings_.FindOnline()) return;
    if (answered_.count(songFile) != 0) return;
    if (job_ && jobSong_ == songFile) return; // asked already; the answer is on its way
    Drop();
    const auto guess = GuessArtistAndTitle(title);
    if (!guess || guess->Title.empty()) {
        // Nothing to ask by: the database is searched by artist and title.
        answered_.insert(songFile);
        return;
    }
    LrcQuery query{plat::AnsiToUtf8(guess->Artist),
                   plat::AnsiToUtf8(guess->Title),
                   {},
                   link_.SongLengthSeconds()};
    try {
        if (!relay_) {
            relay_ = std::make_unique<plat::Form>();
            relay_->SetPostedProc([this] { TakeAnswer(); });
        }
        job_ = TLookupJob::Start(LrcGetUrl(settings_.LyricServer(), query), false, *relay_);
    } catch (const std::exception&) {
        return; // no thread now: silent, the next song tries again
    }
    jobSong_ = songFile;
    jobTitle_ = title;
    ++requests_;
}

void TOnlineLookup::TakeAnswer() {
    if (!job_) return;
    std::optional<LrcAnswer> answer = job_->TakeAnswer();
    if (!answer) return;
    job_.reset();
    switch (answer->Status) {
    case LrcStatus::Found:
        break;
    case LrcStatus::NotFound:
    case LrcStatus::NoText:
    case LrcStatus::NoTimedLine:
        answered_.insert(jobSong_);
        return;
    default:
        return; // a failure: silent, and asked again next time
    }
    const LrcRecord& record = answer->Records.front();
    if (record.Kind != LrcKind::Synced) {
        answered_.insert(jobSong_);
        return;
    }
    const std::string path = LyricSaveBasePath(settings_.LyricsPath(), jobTitle_) + ".lrc";
    // A file made meanwhile (by the editor, say) is the user's: it stays.
    if (plat::FileExists(path)) return;
    try {
        plat::WriteFileAtomic(path, OnlineLyricFileBytes(record));
    } catch (const plat::IoError&) {
        return; // silent, as every failure of the automatic lookup
    }
    lastWrittenLines_ = CountTimedLines(record.Synced);
    answered_.insert(jobSong_);
    if (link_.CurrentSongFile() == jobSong_) link_.UpdateSongView();
}

} // namespace cantix
