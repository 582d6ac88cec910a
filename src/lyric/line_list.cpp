// The lyric's keyed line list.
#include "lyric/line_list.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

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

std::ostream& operator<<(std::ostream& out, const LineEntry& e) {
    return out << e.key_ << e.text_;
}

void LineList::SetUtf8(bool utf8) {
    const auto encoding = utf8 ? plat::TextEncoding::Utf8 : plat::TextEncoding::Ansi;
    if (encoding == encoding_) return;
    encoding_ = encoding;
    // Another collation may hold other entries equal; sort again by it.
    if (sorted_) SortUnique();
}

void LineList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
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
            std::string_view(store_).substr(text.Offset, text.Length), item.Plain, item.Text};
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
    const std::string_view key = entry.substr(0, kKeyLength);
    const std::string_view text = entry.substr(key.size());
    if (!sorted_) {
        items_.push_back(MakeItem(key, StoreText(text)));
        return Count() - 1;
    }
    const Parts probe{key, text, PlainKey(key), kNoText};
    const int at = LowerBound(probe);
    if (at < Count() && Compare(PartsOf(items_[static_cast<std::size_t>(at)]), probe) == 0)
        return at;
    const Item item = MakeItem(key, StoreText(text));
    items_.insert(items_.begin() + at, item);
    return at;
}

void LineList::AddTagged(std::span<const int> timesMs, std::string_view text) {
    std::uint32_t shared = kNoText;
    for (const int t : timesMs) {
        const std::string key = TimeKey(t);
        // A key longer than eight characters pushes its last digits into the
        // entry's text, which then is not the shared one.
        if (key.size() != kKeyLength) {
            Add(key + std::string(text));
            continue;
        }
        if (sorted_) {
            const Parts probe{key, text, PlainKey(key), shared};
            const int at = LowerBound(probe);
            if (at < Count() && Compare(PartsOf(items_[static_cast<std::size_t>(at)]), probe) == 0)
                continue;
            if (shared == kNoText) shared = StoreText(text);
            items_.insert(items_.begin() + at, MakeItem(key, shared));
        } else {
            if (shared == kNoText) shared = StoreText(text);
            items_.push_back(MakeItem(key, shared));
        }
    }
}

void LineList::Put(int index, std::string_view entry) {
    if (sorted_) throw std::logic_error("Operation not allowed on sorted string list");
    CheckIndex(index);
    Item& item = items_[static_cast<std::size_t>(index)];
    const std::string_view key = entry.substr(0, kKeyLength);
    const std::string_view text = entry.substr(key.size());
    // Tagging replaces the key and keeps the text: no new copy of it.
    const std::uint32_t id = PartsOf(item).Text == text ? item.Text : StoreText(text);
    item = MakeItem(key, id);
}

void LineList::Clear() {
    items_.clear();
    texts_.clear();
    store_.clear();
    encoding_ = plat::TextEncoding::Ansi;
}

void LineList::SortUnique() {
    // Stable, so that of equal entries the one added first stays, as adding
    // them one by one would keep it.
    std::stable_sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) {
        if (a.Plain && b.Plain)
            if (const int k = std::memcmp(a.Key, b.Key, kKeyLength)) return k < 0;
        return Compare(PartsOf(a), PartsOf(b)) < 0;
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (kept > 0 && Compare(PartsOf(items_[kept - 1]), PartsOf(items_[i])) == 0) continue;
        items_[kept++] = items_[i];
    }
    items_.resize(kept);
    ShrinkToFit();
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

std::size_t LineList::HeldBytes() const {
    return items_.capacity() * sizeof(Item) + texts_.capacity() * sizeof(TextRef) +
           store_.capacity();
}

} // namespace cantix
