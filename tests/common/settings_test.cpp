// The settings store: each kind of setting kept in its range, and its
// observers told of changes only.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Observers are told by setting id, once for each change of the kept value. The test covers
// integer limits, repeated values and unwatching on one store.
TEST(Settings, KeepsEachKindInItsRangeAndTellsOnlyOfChanges) {
    using I = cantix::TSettingId;
    struct Case {
        I id;
        int given, kept;
    };
    // Rows run in order on the same store. LineHeight 99 is cut to the bound 70, but a Mode out of
    // range falls to -1, not to the nearest valid value.
    const Case cases[] = {
        {I::LineHeight, 3, 6},   {I::LineHeight, 99, 70},   {I::VisPerform, -4, 0},
        {I::VisPerform, 13, 12}, {I::Mode, 3, -1},          {I::Mode, 1, 1},
        {I::ShowLyric, 7, 1},    {I::Font2Style, 0x1F, 15}, {I::StarsColor, -1, -1},
        {I::Mode, -5, -1},
    };
    struct Counter : cantix::TSettingsObserver {
        std::vector<I> told;
        void SettingChanged(I id) override { told.push_back(id); }
    } counter;
    cantix::TSettings values;
    values.Watch(counter);
    for (const Case& c : cases) {
        values.SetInt(c.id, c.given);
        EXPECT_EQ(values.Int(c.id), c.kept) << static_cast<int>(c.id) << " given " << c.given;
    }
    // The table loop was observed too, so its entries are dropped before counting.
    counter.told.clear();
    values.SetInt(I::Waves, values.Waves()); // the same value: no news
    values.SetText(I::LyricsPath, "C:\\Lyrics");
    values.SetText(I::LyricsPath, "C:\\Lyrics");
    EXPECT_EQ(counter.told, (std::vector<I>{I::LyricsPath}));
    values.Unwatch(counter);
    values.SetInt(I::Waves, values.Waves() + 1);
    EXPECT_EQ(counter.told.size(), 1u);
    // The last table row left Mode at -1, which reads back as None.
    EXPECT_EQ(values.Mode(), cantix::TLyricMode::None);
}

} // namespace
