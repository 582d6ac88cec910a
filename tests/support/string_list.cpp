/*
 * Keeps a list of strings that can switch between insertion order and sorted order. While sorted,
 * keys_ runs parallel to items_: entry i of one is the collation key of entry i of the other, and
 * the keys rise strictly, so two texts with equal keys cannot both be held. Lookups then search
 * the keys by bisection, and each change has to update both vectors together. While unsorted,
 * keys_ is empty and duplicates are allowed.
 */
#include "support/string_list.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "platform/collation.h"
#include "platform/errors.h"

namespace test {

using namespace plat;

namespace {

// Sorts (key, text) pairs by key and drops every pair whose key equals an
// earlier one's. Stable, so of equal texts the first one stays.
void SortUnique(std::vector<std::string>& keys, std::vector<std::string>& texts) {
    // Sorting indices instead of the strings lets one permutation reorder both vectors.
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sortedKeys;
    std::vector<std::string> sortedTexts;
    sortedKeys.reserve(order.size());
    sortedTexts.reserve(order.size());
    for (std::size_t i : order) {
        // Equal keys are neighbours after the sort, so comparing with the last one kept is enough.
        // Keys b, a, b give the order 1, 0, 2, and index 2 is dropped.
        if (!sortedKeys.empty() && sortedKeys.back() == keys[i]) continue;
        sortedKeys.push_back(std::move(keys[i]));
        sortedTexts.push_back(std::move(texts[i]));
    }
    keys = std::move(sortedKeys);
    texts = std::move(sortedTexts);
}

} // namespace

// Switching sorting on can shrink the list, as duplicates go; switching it off leaves the items in
// their sorted order.
void StringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (!sorted) {
        keys_.clear();
        keys_.shrink_to_fit();
        return;
    }
    keys_.clear();
    keys_.reserve(items_.size());
    for (const std::string& text : items_)
        keys_.push_back(CollationKey(text));
    SortUnique(keys_, items_);
}

void StringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw ListIndexError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& StringList::Strings(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
}

void StringList::Put(int index, std::string text) {
    // Replacing a text in place could break the order and would leave its key stale. This test
    // comes first, so a sorted list throws logic_error even for a bad index.
    if (sorted_) throw std::logic_error("Operation not allowed on sorted string list");
    CheckIndex(index);
    items_[static_cast<std::size_t>(index)] = std::move(text);
}

// The index of the first key not less than the given one, or the key count when all are smaller.
int StringList::LowerBound(const std::string& key) const {
    return static_cast<int>(std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin());
}

// Returns where the text stands. On a sorted list an equal entry already held stays, and its index
// is returned. With keys a and c, adding b returns 1.
int StringList::Add(std::string text) {
    if (!sorted_) {
        items_.push_back(std::move(text));
        return Count() - 1;
    }
    std::string key = CollationKey(text);
    const int at = LowerBound(key);
    const auto pos = static_cast<std::size_t>(at);
    if (pos < keys_.size() && keys_[pos] == key) return at;
    keys_.insert(keys_.begin() + at, std::move(key));
    items_.insert(items_.begin() + at, std::move(text));
    return at;
}

// Sorts the new texts once and merges them in one pass, where repeated Add calls would shift the
// tail for each insertion. An unsorted list just appends them in the order given.
void StringList::AddSortedBatch(std::vector<std::string> texts) {
    if (!sorted_) {
        items_.reserve(items_.size() + texts.size());
        for (std::string& t : texts)
            items_.push_back(std::move(t));
        return;
    }
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string& t : texts)
        keys.push_back(CollationKey(t));
    SortUnique(keys, texts);
    if (items_.empty()) {
        keys_ = std::move(keys);
        items_ = std::move(texts);
        return;
    }
    // Merge with the held entries; a held entry wins over a new equal one, as
    // it would when the new one is added after it.
    std::vector<std::string> mergedKeys;
    std::vector<std::string> mergedItems;
    mergedKeys.reserve(keys_.size() + keys.size());
    mergedItems.reserve(keys_.size() + keys.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < keys_.size() || j < keys.size()) {
        // Ties go to the held side. Held a, c with new b, c gives a, b, c, where c is the held
        // text.
        const bool takeHeld = j == keys.size() || (i < keys_.size() && keys_[i] <= keys[j]);
        if (takeHeld) {
            // Skipping one new entry is enough, since neither side repeats a key. The comparison
            // has to come before the held key is moved away.
            if (j < keys.size() && keys_[i] == keys[j]) ++j;
            mergedKeys.push_back(std::move(keys_[i]));
            mergedItems.push_back(std::move(items_[i]));
            ++i;
        } else {
            mergedKeys.push_back(std::move(keys[j]));
            mergedItems.push_back(std::move(texts[j]));
            ++j;
        }
    }
    keys_ = std::move(mergedKeys);
    items_ = std::move(mergedItems);
}

// The sorted mode itself stays on, so later additions are still ordered.
void StringList::Clear() {
    items_.clear();
    keys_.clear();
}

// The number of leading entries that sort before the probe, which is where it would be inserted; 0
// for an empty list.
int StringList::InsertionPoint(std::string_view probe) const {
    if (!sorted_) {
        // Without keys, count by direct comparison; only sorted lists give a
        // meaningful answer, but this never reads out of bounds.
        int n = 0;
        while (n < Count() && CompareText(items_[static_cast<std::size_t>(n)], probe) < 0)
            ++n;
        return n;
    }
    return LowerBound(CollationKey(probe));
}

} // namespace test
