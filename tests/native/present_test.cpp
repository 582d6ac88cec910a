// What reaches the screen, counted and kept by the simulated desktop with the
// steps Win32 takes: a frame shows the text area's picture alone, the window
// is composed as a whole only when something around it changed, and the
// screen always holds what a whole composition would show.
#include <gtest/gtest.h>

#include <string>

#include "platform/control_form.h"
#include "platform/sim/desktop.h"
#include "settings/config_form.h"
#include "support/harness.h"
#include "support/pixels.h"
#include "support/sound_synth.h"
#include "support/test_files.h"

namespace {

using plat::Bitmap24;
using plat::ControlForm;
using plat::ImageControl;
using plat::sim::Desktop;

using test::FirstDifference;

Bitmap24 Composed(plat::Form& form) {
    Bitmap24 back(form.Width(), form.Height());
    form.PaintWindow(back);
    return back;
}

// A form with a changing picture in the middle and a frame piece around it.
class PresentForm : public ::testing::Test {
public:
    PresentForm() {
        form.SetBounds(0, 0, 40, 30);
        form.SetWindowColor(plat::Rgb(90, 90, 90));
        frame.SetPicture(test::Filled(40, 4, plat::Rgb(200, 100, 0)));
        frame.SizeToPicture();
        area.SetPicture(test::Filled(30, 20, plat::Rgb(0, 0, 0)));
        area.SetBounds(5, 6, 30, 20);
        form.SetDirectControl(&area);
        W().KeepsScreen = true;
        form.Show();
    }
    Desktop::Window& W() { return *Desktop::Current().Find(form.Handle()); }
    // A new frame of the changing picture, shown.
    void Frame(plat::Color c) {
        area.Picture().FillRect(plat::Rect{0, 0, 30, 20}, c);
        area.Picture().SetPixel(3, 4, plat::Rgb(1, 2, 3));
        form.PresentControl(area);
    }

    test::TestFiles files; // makes a simulated desktop where there is none
    ControlForm form;
    ImageControl& frame = form.AddControl();
    ImageControl area;
    bool attached = [this] {
        form.Attach(area);
        form.SendToBack(area);
        return true;
    }();
};

TEST_F(PresentForm, AFrameShowsOnlyTheChangedPictureAndTheScreenMatchesAComposition) {
    const plat::Form::PresentCounts start = form.PresentStats();
    EXPECT_EQ(start.Composes, 1u) << "shown once, composed once";
    for (int i = 0; i < 5; ++i) {
        Frame(plat::Rgb(10 * i, 255, 0));
        EXPECT_EQ(FirstDifference(W().Screen, Composed(form)), "") << "frame " << i;
    }
    const plat::Form::PresentCounts after = form.PresentStats();
    EXPECT_EQ(after.Composes, start.Composes);
    EXPECT_EQ(after.DirectPresents, start.DirectPresents + 5);
    EXPECT_EQ(after.PixelsShown - start.PixelsShown, 5u * 30 * 20);
}

TEST_F(PresentForm, AnythingElseThatChangedComposesTheWholeWindowOnce) {
    struct Case {
        const char* Name;
        void (*Change)(PresentForm&);
    };
    const Case cases[] = {
        {"piece hidden", [](PresentForm& f) { f.frame.Hide(); }},
        {"piece moved", [](PresentForm& f) { f.frame.SetLeft(3); }},
        {"piece's picture replaced",
         [](PresentForm& f) { f.frame.SetPicture(test::Filled(40, 4, plat::Rgb(0, 0, 255))); }},
        {"window colour", [](PresentForm& f) { f.form.SetWindowColor(plat::Rgb(1, 1, 1)); }},
        {"picture resized", [](PresentForm& f) { f.area.Picture().Resize(20, 10); }},
        {"direct control moved", [](PresentForm& f) { f.area.SetLeft(2); }},
    };
    for (const Case& c : cases) {
        Frame(plat::Rgb(0, 255, 0));
        const std::uint64_t composes = form.PresentStats().Composes;
        c.Change(*this);
        Frame(plat::Rgb(255, 0, 0));
        EXPECT_EQ(form.PresentStats().Composes, composes + 1) << c.Name;
        EXPECT_EQ(FirstDifference(W().Screen, Composed(form)), "") << c.Name;
        Frame(plat::Rgb(0, 0, 255));
        EXPECT_EQ(form.PresentStats().Composes, composes + 1) << c.Name << ": then direct again";
        EXPECT_EQ(FirstDifference(W().Screen, Composed(form)), "") << c.Name;
    }
}

TEST_F(PresentForm, APictureCoveredByAControlInFrontIsComposedWithIt) {
    frame.SetBounds(0, 0, 40, 8); // over the top rows of the changing picture
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t composes = form.PresentStats().Composes;
        Frame(plat::Rgb(0, 40 * i, 255));
        EXPECT_EQ(form.PresentStats().Composes, composes + 1);
        EXPECT_EQ(FirstDifference(W().Screen, Composed(form)), "");
    }
    area.SetTransparent(true); // nor is a transparent picture shown alone
    const std::uint64_t composes = form.PresentStats().Composes;
    frame.Hide();
    Frame(plat::Rgb(0, 0, 0));
    Frame(plat::Rgb(9, 9, 9));
    EXPECT_EQ(form.PresentStats().Composes, composes + 2);
    EXPECT_EQ(FirstDifference(W().Screen, Composed(form)), "");
}

// The viewer: a visualisation frame composes nothing and shows the text area
// alone; a change of the frame's look composes the window once.
TEST(PresentViewer, VisualisationFramesShowTheTextAreaAloneUntilTheFocusLookChanges) {
    test::Harness h;
    h.WriteFile(test::Harness::IniPath, "[Cantorama]\r\n");
    h.PlaySong("C:\\Music\\Band - Song.mp3", "Band - Song", 200, true);
    h.Init();
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, cantix::dmVisualization);
    Desktop::Window& w = *h.Desk().Find(h.Viewer().Handle());
    w.KeepsScreen = true;
    h.Viewer().Invalidate();
    test::SoundSynth music(test::SoundSynth::Kind::Music);
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            h.WriteSound(music.Next());
            h.Render();
        }
    };
    const plat::ImageControl& text = h.Viewer().Image11;
    const std::uint64_t areaPixels = static_cast<std::uint64_t>(text.Width()) * text.Height();

    plat::Form::PresentCounts before = h.Viewer().PresentStats();
    frames(10);
    plat::Form::PresentCounts after = h.Viewer().PresentStats();
    EXPECT_EQ(after.Composes, before.Composes);
    EXPECT_EQ(after.DirectPresents, before.DirectPresents + 10);
    EXPECT_EQ(after.PixelsShown - before.PixelsShown, 10 * areaPixels);
    EXPECT_EQ(FirstDifference(w.Screen, Composed(h.Viewer())), "");

    h.Viewer().ShowFocusLook(true);
    before = h.Viewer().PresentStats();
    frames(5);
    after = h.Viewer().PresentStats();
    EXPECT_EQ(after.Composes, before.Composes) << "the new look was composed when it came";
    EXPECT_EQ(after.DirectPresents, before.DirectPresents + 5);
    EXPECT_EQ(FirstDifference(w.Screen, Composed(h.Viewer())), "");
}

} // namespace
