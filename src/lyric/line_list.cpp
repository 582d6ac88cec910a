// The lyric's keyed line list.
#include "lyric/line_list.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "lyric/lyric.h"
#include "platform/errors.h"

namespace cantix {

namespace {

constexpr std::size_t kKeyLength = 8;

bool PlainKey(std::string_view key) {
    if (key.size() != kKeyLength) return false;
    for (char c : key)
        if (c != ' ' && (c < '0' || c > '9')) return false;
    return true;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The eight bytes of a key as one number in their order: comparing two of
// them compares the keys byte by byte.
std::uint64_t Rank(const char* key) {
    std::uint64_t v = 0;
    std::memcpy(&v, key, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}

// TimeKey(ms) for 0 <= ms <= 99,999,999, written into key without allocation.
bool ShortTimeKey(int ms, char* key) {
    if (ms < 0 || ms > 99'999'999) return false;
    for (int i = 7; i >= 0; --i) {
        key[i] = (i == 7 || ms != 0) ? static_cast<char>('0' + ms % 10) : ' ';
        ms /= 10;
    }
    return true;
}

} // namespace

std::string LineEntry::Str() const {
    std::string s;
    s.reserve(size());
    s += key_;
    s += text_;
    return s;
}

bool operator==(const LineEntry& a, std::string_view b) {
    return b.size() == a.size() && b.substr(0, a.key_.size()) == a.key_ &&
           b.substr(a.key_.size()) == a.text_;
}

std::uint64_t LineList::ContentStamp::Next() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void LineList::SetUtf8(bool utf8) {
    const auto encoding = utf8 ? plat::TextEncoding::Utf8 : plat::TextEncoding::Ansi;
    if (encoding == encoding_) return;
    encoding_ = encoding;
    stamp_.Renew();
    // Another collation may hold other entries equal; sort again by it.
    if (sorted_) SortUnique();
}

void LineList::SetFileOrder(bool fileOrder) {
    if (fileOrder == fileOrder_) return;
    fileOrder_ = fileOrder;
    stamp_.Renew();
    if (sorted_) SortUnique();
}

std::span<const WordTime> LineList::Words(int index) const {
    CheckIndex(index);
    const TextRef& text = texts_[items_[static_cast<std::size_t>(index)].Text];
    return std::span<const WordTime>(words_).subspan(text.WordBegin, text.WordCount);
}

int LineList::FileOrderSlot(const Parts& probe) const {
    int at = LowerBound(Parts{probe.Key, {}, true, kNoText});
    for (; at < Count(); ++at) {
        const Item& item = items_[static_cast<std::size_t>(at)];
        if (!item.Plain || std::memcmp(item.Key, probe.Key.data(), kKeyLength) != 0) break;
        if (Compare(PartsOf(item), probe) == 0) return -1 - at;
    }
    return at;
}

void LineList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    stamp_.Renew();
    if (sorted) SortUnique();
}

void LineList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw plat::ListIndexError("List index out of bounds (" + std::to_string(index) + ")");
}

LineEntry LineList::Entry(int index) const {
    const Item& item = items_[static_cast<std::size_t>(index)];
    const TextRef& text = texts_[item.Text];
    return {std::string_view(item.Key, item.KeyLength),
            std::string_view(store_).substr(text.Offset, text.Length)};
}

LineEntry LineList::Strings(int index) const {
    CheckIndex(index);
    return Entry(index);
}

std::uint32_t LineList::TextId(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].Text;
}

std::uint32_t LineList::StoreText(std::string_view text) {
    if (texts_.size() >= kNoText) throw std::length_error("Too many lyric lines");
    texts_.push_back({store_.size(), text.size()});
    store_ += text;
    return static_cast<std::uint32_t>(texts_.size() - 1);
}

LineList::Item LineList::MakeItem(std::string_view key, std::uint32_t text) const {
    Item item{};
    std::memcpy(item.Key, key.data(), key.size());
    item.KeyLength = static_cast<std::uint8_t>(key.size());
    item.Text = text;
    item.Plain = PlainKey(key);
    return item;
}

LineList::Parts LineList::PartsOf(const Item& item) const {
    const TextRef& text = texts_[item.Text];
    return {std::string_view(item.Key, item.KeyLength),
            std::string_view(store_.data() + text.Offset, text.Length), item.Plain, item.Text};
}

int LineList::Compare(const Parts& a, const Parts& b) const {
    if (a.Plain && b.Plain) {
        if (const int k = std::memcmp(a.Key.data(), b.Key.data(), kKeyLength)) return Sign(k);
        if (a.TextId != kNoText && a.TextId == b.TextId) return 0;
        return Sign(plat::CompareAfterPrefix(a.Key, a.Text, b.Text, encoding_));
    }
    // Keys of other characters (never made by the readers) may interact with
    // the text under a locale's rules: compare the whole entries.
    std::string wa(a.Key);
    wa += a.Text;
    std::string wb(b.Key);
    wb += b.Text;
    return Sign(plat::CompareText(wa, wb, encoding_));
}

int LineList::LowerBound(const Parts& probe) const {
    if (nonPlain_ == 0 && probe.Plain && probe.Text.empty()) {
        // The position search of every frame: keys alone, without branches
        // that depend on the data.
        const std::uint64_t rank = Rank(probe.Key.data());
        const Item* base = items_.data();
        std::size_t n = items_.size();
        if (n == 0) return 0;
        while (n > 1) {
            const std::size_t half = n / 2;
            base = Rank(base[half - 1].Key) < rank ? base + half : base;
            n -= half;
        }
        return static_cast<int>(base - items_.data()) + (Rank(base->Key) < rank ? 1 : 0);
    }
    const auto before = [&](const Item& item, const Parts& p) {
        if (item.Plain && p.Plain) {
            if (const int k = std::memcmp(item.Key, p.Key.data(), kKeyLength)) return k < 0;
            // An entry never sorts before a key alone that equals its own key.
            if (p.Text.empty()) return false;
        }
        return Compare(PartsOf(item), p) < 0;
    };
    return static_cast<int>(std::lower_bound(items_.begin(), items_.end(), probe, before) -
                            items_.begin());
}

int LineList::Add(std::string_view entry) {
    stamp_.Renew();
    const std::string_view key = entry.substr(0, kKeyLength);
    const std::string_view text = entry.substr(key.size());
    if (!sorted_) {
        items_.push_back(MakeItem(key, StoreText(text)));
        nonPlain_ += !items_.back().Plain;
        return Count() - 1;
    }
    const Parts probe{key, text, PlainKey(key), kNoText};
    if (fileOrder_ && probe.Plain && nonPlain_ == 0) {
        const int slot = FileOrderSlot(probe);
        if (slot < 0) return -1 - slot;
        const Item item = MakeItem(key, StoreText(text));
        items_.insert(items_.begin() + slot, item);
        return slot;
    }
    const int at = LowerBound(probe);
    if (at < Count() && Compare(PartsOf(items_[static_cast<std::size_t>(at)]), probe) == 0)
        return at;
    const Item item = MakeItem(key, StoreText(text));
    items_.insert(items_.begin() + at, item);
    nonPlain_ += !item.Plain;
    return at;
}

void LineList::AddTagged(std::span<const int> timesMs, std::string_view text,
                         std::span<const WordTime> words) {
    stamp_.Renew();
    std::uint32_t shared = kNoText;
    const auto store = [&] {
        if (shared != kNoText) return;
        shared = StoreText(text);
        if (words.empty()) return;
        texts_[shared].WordBegin = static_cast<std::uint32_t>(words_.size());
        texts_[shared].WordCount = static_cast<std::uint32_t>(words.size());
        words_.insert(words_.end(), words.begin(), words.end());
    };
    for (const int t : timesMs) {
        char buffer[kKeyLength];
        // Keys of other lengths (negative times, or too many digits) are
        // rare: add them as whole entries.
        if (!ShortTimeKey(t, buffer)) {
            Add(TimeKey(t) + std::string(text));
            continue;
        }
        const std::string_view key(buffer, kKeyLength);
        if (sorted_) {
            const Parts probe{key, text, PlainKey(key), shared};
            int at = 0;
            if (fileOrder_ && nonPlain_ == 0) {
                at = FileOrderSlot(probe);
                if (at < 0) continue;
            } else {
                at = LowerBound(probe);
                if (at < Count() &&
                    Compare(PartsOf(items_[static_cast<std::size_t>(at)]), probe) == 0)
                    continue;
            }
            store();
            const Item item = MakeItem(key, shared);
            items_.insert(items_.begin() + at, item);
            nonPlain_ += !item.Plain;
        } else {
            store();
            items_.push_back(MakeItem(key, shared));
            nonPlain_ += !items_.back().Plain;
        }
    }
}

void LineList::Put(int index, std::string_view entry) {
    if (sorted_) throw std::logic_error("Operation not allowed on sorted string list");
    CheckIndex(index);
    stamp_.Renew();
    Item& item = items_[static_cast<std::size_t>(index)];
    const std::string_view key = entry.substr(0, kKeyLength);
    const std::string_view text = entry.substr(key.size());
    // Tagging replaces the key and keeps the text: no new copy of it.
    const std::uint32_t id = PartsOf(item).Text == text ? item.Text : StoreText(text);
    nonPlain_ -= !item.Plain;
    item = MakeItem(key, id);
    nonPlain_ += !item.Plain;
}

void LineList::Clear() {
    stamp_.Renew();
    nonPlain_ = 0;
    items_.clear();
    texts_.clear();
    store_.clear();
    words_.clear();
    encoding_ = plat::TextEncoding::Ansi;
}

void LineList::SortUnique() {
    // Stable, so that of equal entries the one added first stays, as adding
    // them one by one would keep it.
    std::size_t kept = 0;
    if (nonPlain_ == 0) {
        // Keys first, as numbers; then each run of equal keys by its texts.
        // Entries with different keys are never equal, so only runs can
        // hold duplicates.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return Rank(a.Key) < Rank(b.Key); });
        std::vector<Item> run;
        for (std::size_t i = 0; i < items_.size();) {
            std::size_t j = i + 1;
            while (j < items_.size() && std::memcmp(items_[i].Key, items_[j].Key, kKeyLength) == 0)
                ++j;
            kept = SortRun(i, j, kept, run);
            i = j;
        }
    } else {
        std::stable_sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) {
            return Compare(PartsOf(a), PartsOf(b)) < 0;
        });
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (kept > 0 && Compare(PartsOf(items_[kept - 1]), PartsOf(items_[i])) == 0) continue;
            items_[kept++] = items_[i];
        }
    }
    items_.resize(kept);
    nonPlain_ = static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const Item& item) { return !item.Plain; }));
    ShrinkToFit();
}

std::size_t LineList::SortRun(std::size_t begin, std::size_t end, std::size_t out,
                              std::vector<Item>& run) {
    if (end - begin == 1) {
        items_[out] = items_[begin];
        return out + 1;
    }
    if (fileOrder_) return FileOrderRun(begin, end, out);
    // Entries of one key that share a text are equal: the first one stays.
    run.clear();
    if (end - begin <= 16) {
        for (std::size_t k = begin; k < end; ++k)
            if (std::none_of(run.begin(), run.end(),
                             [&](const Item& held) { return held.Text == items_[k].Text; }))
                run.push_back(items_[k]);
    } else {
        std::unordered_set<std::uint32_t> texts;
        for (std::size_t k = begin; k < end; ++k)
            if (texts.insert(items_[k].Text).second) run.push_back(items_[k]);
    }
    if (run.size() > 2 && encoding_ == plat::TextEncoding::Ansi && plat::SortKeysPay()) {
        // Sort keys of the whole entries, made once each, cost one collation
        // per entry where comparisons would cost several (CompareStringA is
        // slow). They live only while the run is sorted.
        std::vector<std::string> keys;
        keys.reserve(run.size());
        for (const Item& item : run)
            keys.push_back(
                plat::CollationKey(LineEntry(PartsOf(item).Key, PartsOf(item).Text).Str()));
        std::vector<std::size_t> order(run.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        for (std::size_t k = 0; k < order.size(); ++k)
            if (k == 0 || keys[order[k]] != keys[order[k - 1]]) items_[out++] = run[order[k]];
        return out;
    }
    std::stable_sort(run.begin(), run.end(), [&](const Item& a, const Item& b) {
        return Compare(PartsOf(a), PartsOf(b)) < 0;
    });
    const std::size_t first = out;
    for (const Item& item : run) {
        if (out > first && Compare(PartsOf(items_[out - 1]), PartsOf(item)) == 0) continue;
        items_[out++] = item;
    }
    return out;
}

std::size_t LineList::FileOrderRun(std::size_t begin, std::size_t end, std::size_t out) {
    // The first of equal entries stays where it was added; the later ones go.
    const std::size_t n = end - begin;
    std::vector<bool> dropped(n, false);
    if (n == 2) {
        dropped[1] = Compare(PartsOf(items_[begin]), PartsOf(items_[begin + 1])) == 0;
    } else {
        std::vector<std::size_t> order(n);
        for (std::size_t k = 0; k < n; ++k)
            order[k] = k;
        const auto compare = [&](std::size_t a, std::size_t b) {
            return Compare(PartsOf(items_[begin + a]), PartsOf(items_[begin + b]));
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; });
        for (std::size_t k = 1; k < n; ++k)
            if (compare(order[k - 1], order[k]) == 0) {
                dropped[order[k]] = true;
                order[k] = order[k - 1]; // the kept one stands for the rest of the equals
            }
    }
    for (std::size_t k = 0; k < n; ++k)
        if (!dropped[k]) items_[out++] = items_[begin + k];
    return out;
}

void LineList::ShrinkToFit() {
    // A list read in one go stays as it is; slack from growing it is returned.
    if (items_.capacity() > items_.size() + items_.size() / 4) items_.shrink_to_fit();
    if (texts_.capacity() > texts_.size() + texts_.size() / 4) texts_.shrink_to_fit();
    if (store_.capacity() > store_.size() + store_.size() / 4) store_.shrink_to_fit();
}

int LineList::InsertionPoint(std::string_view probe) const {
    const std::string_view key = probe.substr(0, kKeyLength);
    const Parts p{key, probe.substr(key.size()), PlainKey(key), kNoText};
    if (!sorted_) {
        // Only sorted lists give a meaningful answer, but this never reads out
        // of bounds.
        int n = 0;
        while (n < Count() && Compare(PartsOf(items_[static_cast<std::size_t>(n)]), p) < 0)
            ++n;
        return n;
    }
    return LowerBound(p);
}

int LineList::TimeInsertionPoint(int ms) const {
    char key[kKeyLength];
    if (!ShortTimeKey(ms, key)) return InsertionPoint(TimeKey(ms));
    if (!sorted_ || nonPlain_ != 0) return InsertionPoint(std::string_view(key, kKeyLength));
    // Keys alone, as LowerBound's fast path compares them: h is the answer
    // when every entry before it sorts before the key and the one at it not.
    const std::uint64_t rank = Rank(key);
    const int n = Count();
    const auto below = [&](int i) { return Rank(items_[static_cast<std::size_t>(i)].Key) < rank; };
    int h = timeHint_.Value.load(std::memory_order_relaxed);
    if (h >= 0 && h <= n && (h == 0 || below(h - 1))) {
        // The position moved on by at most one entry since the last call.
        if (h == n || !below(h)) return h;
        if (h + 1 == n || !below(h + 1)) {
            timeHint_.Value.store(h + 1, std::memory_order_relaxed);
            return h + 1;
        }
    }
    h = LowerBound(Parts{std::string_view(key, kKeyLength), {}, true, kNoText});
    timeHint_.Value.store(h, std::memory_order_relaxed);
    return h;
}

std::size_t LineList::HeldBytes() const {
    return items_.capacity() * sizeof(Item) + texts_.capacity() * sizeof(TextRef) +
           store_.capacity() + words_.capacity() * sizeof(WordTime);
}

} // namespace cantix
