#pragma once
// The lyric's keyed line list: an indexed list of entries, each an 8-character
// time key followed by the line's text, with a sorted and an unsorted mode.
//
// It behaves as a string list of whole entries: sorted mode keeps them in the
// order of plat::CompareText on the whole entry (locale collation, case
// ignored) and holds no two entries that compare equal; unsorted mode keeps
// them in the order they were added. It is stored differently, for speed and
// size: every entry keeps its key beside a reference to a text held once, so
// the tags of one line share that line's text, and keys made of blanks and
// digits compare as bytes. Such keys order by their bytes under every
// collation (a blank before the digits, the digits in order, and a difference
// among them decides before anything behind them), so only entries with equal
// keys are collated, and then only by their texts.
#include <atomic>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/collation.h"

namespace cantix {

// One entry of a LineList: its key (the first 8 characters, fewer when the
// entry is shorter) and its text (the rest). A view into the list, valid until
// the list changes.
class LineEntry {
public:
    LineEntry(std::string_view key, std::string_view text) : key_(key), text_(text) {}
    std::string_view Key() const { return key_; }
    std::string_view Text() const { return text_; }
    std::size_t size() const { return key_.size() + text_.size(); }
    // The whole entry as one text (a copy).
    std::string Str() const;
    operator std::string() const { return Str(); }

    friend bool operator==(const LineEntry& a, std::string_view b);

private:
    std::string_view key_;
    std::string_view text_;
};

// When a word of a line is sung: the byte offset of the word in the line's
// text (the text's size for the end of the last word) and its time in
// milliseconds after the entry's own time.
struct WordTime {
    std::uint32_t Offset;
    int Ms;
    friend bool operator==(const WordTime&, const WordTime&) = default;
};

class LineList {
public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = LineEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = LineEntry;
        const_iterator(const LineList* list, int index) : list_(list), index_(index) {}
        LineEntry operator*() const { return list_->Entry(index_); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& o) const { return index_ == o.index_; }
        bool operator!=(const const_iterator& o) const { return index_ != o.index_; }

    private:
        const LineList* list_;
        int index_;
    };

    bool Sorted() const { return sorted_; }
    // Turning sorting on orders the held entries and drops every entry that
    // compares equal to an earlier one, so the list becomes what adding its
    // entries one by one to an empty sorted list gives. Turning it off keeps
    // the current order.
    void SetSorted(bool sorted);
    // Whether the texts are UTF-8 (collated by their characters) or bytes of
    // the ANSI code page. Clear resets it to ANSI.
    bool Utf8() const { return encoding_ == plat::TextEncoding::Utf8; }
    void SetUtf8(bool utf8);
    // Whether entries of equal keys keep the order they were added in (a
    // line and then its translations) instead of the order of their texts.
    // Equal entries are still held once. Clear keeps it.
    bool FileOrder() const { return fileOrder_; }
    void SetFileOrder(bool fileOrder);

    int Count() const { return static_cast<int>(items_.size()); }
    // Both throw plat::ListIndexError for an index outside 0 .. Count() - 1.
    LineEntry operator[](int index) const { return Strings(index); }
    LineEntry Strings(int index) const;
    // Which of the held texts the entry at index carries: entries with one id
    // share one text (the tags of one line do), so whatever is derived from a
    // text alone (its measured width, say) need be worked out once per id.
    // Ids are below TextCount(); some ids may be held by no entry. Throws
    // plat::ListIndexError for an index outside 0 .. Count() - 1.
    std::uint32_t TextId(int index) const;
    std::size_t TextCount() const { return texts_.size(); }
    // Replaces the entry at index in place. Allowed on unsorted lists only
    // (std::logic_error otherwise), since it could break the order.
    void Put(int index, std::string_view entry);

    // Sorted: inserts entry at its place, or yields the index of the entry
    // that compares equal to it. Unsorted: appends. Returns the entry's index.
    int Add(std::string_view entry);
    // Adds TimeKey(t) + text for every t of timesMs, in order, all sharing one
    // copy of text: the same list as adding each entry with Add.
    // words: when the text's words are sung, relative to the first time of
    // timesMs; every entry of the text shares them, so a repeated line
    // repeats its words' timing.
    void AddTagged(std::span<const int> timesMs, std::string_view text,
                   std::span<const WordTime> words = {});
    // The word times of an entry, relative to its own time; empty for a line
    // read without word tags.
    std::span<const WordTime> Words(int index) const;
    // True when some entry has word times.
    bool AnyWords() const { return !words_.empty(); }
    void Clear();

    // The number of entries that sort strictly before probe: the index at
    // which probe would be inserted, before any entry equal to it. The list
    // should be sorted; on an unsorted list the result is meaningless. A probe
    // that is a key of blanks and digits alone, searched in a list of such
    // keys, costs byte comparisons only: no allocation, no collation.
    int InsertionPoint(std::string_view probe) const;
    // InsertionPoint(TimeKey(ms)), without building the key on the heap.
    int TimeInsertionPoint(int ms) const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Count()}; }

    // Bytes held by the list's storage (its capacities), for measurements.
    std::size_t HeldBytes() const;

    // A stamp of the entries: it changes with every change of the list, and
    // lists (or one list at two moments) with the same stamp hold the same
    // entries at the same addresses. A reader may keep what it derived from
    // the entries (their measured widths, say) for as long as the stamp holds.
    std::uint64_t Stamp() const { return stamp_.Value; }

private:
    static constexpr std::uint32_t kNoText = 0xFFFFFFFFu;
    struct Item {
        char Key[8];
        std::uint32_t Text; // index into texts_
        std::uint8_t KeyLength;
        bool Plain; // an 8-character key of blanks and digits
    };
    struct TextRef {
        std::size_t Offset;
        std::size_t Length;
        std::uint32_t WordBegin = 0; // into words_
        std::uint32_t WordCount = 0;
    };
    // An entry to compare: an item of the list, or one not (yet) in it.
    struct Parts {
        std::string_view Key;
        std::string_view Text;
        bool Plain;
        std::uint32_t TextId; // the shared text's index, kNoText for outsiders
    };

    LineEntry Entry(int index) const;
    void CheckIndex(int index) const;
    std::uint32_t StoreText(std::string_view text);
    // Where a new entry of this plain key goes in a sorted list in file
    // order: behind its key's run; -1 - i when entry i equals it.
    int FileOrderSlot(const Parts& probe) const;
    Item MakeItem(std::string_view key, std::uint32_t text) const;
    Parts PartsOf(const Item& item) const;
    int Compare(const Parts& a, const Parts& b) const;
    // The first index whose entry does not sort before probe.
    int LowerBound(const Parts& probe) const;
    void SortUnique();
    // Sorts the items begin .. end, which share one key, drops the equal ones
    // and writes the rest from out on (out <= begin); returns the new end.
    std::size_t SortRun(std::size_t begin, std::size_t end, std::size_t out,
                        std::vector<Item>& run);
    // SortRun for a list in file order: the run keeps its order.
    std::size_t FileOrderRun(std::size_t begin, std::size_t end, std::size_t out);
    void ShrinkToFit();

    // A copy keeps the stamp (its texts are equal); a list moved from holds
    // other entries after the move, so it takes a new one.
    struct ContentStamp {
        static std::uint64_t Next();
        std::uint64_t Value = Next();
        ContentStamp() = default;
        ContentStamp(const ContentStamp&) = default;
        ContentStamp& operator=(const ContentStamp&) = default;
        ContentStamp(ContentStamp&& other) noexcept : Value(other.Value) { other.Value = Next(); }
        ContentStamp& operator=(ContentStamp&& other) noexcept {
            Value = other.Value;
            other.Value = Next();
            return *this;
        }
        void Renew() { Value = Next(); }
    };

    // The last answer of the time search. Playback asks for nearly the same
    // place call after call, so that answer (or the one after it) is tried
    // first; it is checked against the entries before it is given, so a
    // stale or copied one costs a search and nothing else. Relaxed atomic:
    // any thread may search a list no thread changes.
    struct SearchHint {
        mutable std::atomic<int> Value{0};
        SearchHint() = default;
        SearchHint(const SearchHint&) {}
        SearchHint& operator=(const SearchHint&) { return *this; }
    };

    ContentStamp stamp_;
    SearchHint timeHint_;
    bool sorted_ = false;
    bool fileOrder_ = false;
    std::size_t nonPlain_ = 0; // items whose key is not Plain
    plat::TextEncoding encoding_ = plat::TextEncoding::Ansi;
    std::vector<Item> items_;
    std::vector<TextRef> texts_;
    std::string store_; // every text, back to back
    std::vector<WordTime> words_;
};

} // namespace cantix
