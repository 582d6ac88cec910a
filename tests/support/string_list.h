#pragma once
// A string list: an indexed list of 8-bit texts with a sorted and an unsorted
// mode, as a classic class library has it. The plug-in keeps its lines in
// cantix::LineList; this one is the yardstick the lyric benchmark measures
// that against, and is tested for it.
//
// Sorted mode keeps the entries in the order of plat::CompareText (locale
// collation, case ignored) and holds no two entries that compare equal: adding
// one that equals a held entry changes nothing and yields the held entry's
// index. Comparisons use sort keys computed once per entry, so a search costs
// byte comparisons only. Unsorted mode keeps entries in the order they were
// added, duplicates included.
#include <string>
#include <string_view>
#include <vector>

namespace test {

class StringList {
public:
    using const_iterator = std::vector<std::string>::const_iterator;

    bool Sorted() const { return sorted_; }
    // Turning sorting on orders the held entries and drops every entry that
    // compares equal to an earlier one, so the list becomes what adding its
    // entries one by one to an empty sorted list gives. Turning it off keeps
    // the current order.
    void SetSorted(bool sorted);

    int Count() const { return static_cast<int>(items_.size()); }
    // Both throw ListIndexError for an index outside 0 .. Count() - 1.
    const std::string& operator[](int index) const { return Strings(index); }
    const std::string& Strings(int index) const;
    // Replaces the entry at index in place. Allowed on unsorted lists only
    // (std::logic_error otherwise), since it could break the order.
    void Put(int index, std::string text);

    // Sorted: inserts text at its place, or yields the index of the entry that
    // compares equal to it. Unsorted: appends. Returns the entry's index.
    int Add(std::string text);
    // Adds many texts with the same result as calling Add for each in order,
    // but in O((n + m) log m) instead of one insertion per text.
    void AddSortedBatch(std::vector<std::string> texts);
    void Clear();

    // The number of entries that sort strictly before probe: the index at
    // which probe would be inserted, before any entry equal to it. The list
    // should be sorted; on an unsorted list the result is meaningless.
    int InsertionPoint(std::string_view probe) const;

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    void CheckIndex(int index) const;
    int LowerBound(const std::string& key) const;

    bool sorted_ = false;
    std::vector<std::string> items_;
    // CollationKey of each entry, kept only while the list is sorted.
    std::vector<std::string> keys_;
};

} // namespace test
