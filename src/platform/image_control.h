#pragma once
// A windowless image control: a picture shown at a place of its form, with no
// OS window of its own. Its form composes it into the window's back buffer.
#include <utility>

#include "platform/bitmap.h"
#include "platform/input.h"
#include "platform/types.h"

namespace plat {

class ControlForm;

class ImageControl {
public:
    ImageControl() = default;
    // Leaving the form it is on, if any, so that the form never paints a
    // control that is gone.
    ~ImageControl();
    ImageControl(const ImageControl&) = delete;
    ImageControl& operator=(const ImageControl&) = delete;

    // The picture, drawn at its own size from the control's top-left corner
    // and cut at the control's edges (no stretching). Where the picture is
    // smaller than the control, the form shows through.
    Bitmap24& Picture() { return picture_; }
    const Bitmap24& Picture() const { return picture_; }
    void SetPicture(Bitmap24 picture) {
        picture_ = std::move(picture);
        ++revision_;
    }

    // Position on the form and size, in the form's client pixels.
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    Rect BoundsRect() const { return bounds_; }
    // Negative sizes count as 0.
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // The control takes its picture's width and height.
    void SizeToPicture() { SetBounds(Left(), Top(), picture_.Width(), picture_.Height()); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) {
        revision_ += visible != visible_;
        visible_ = visible;
    }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // A transparent control leaves out the picture's pixels of the
    // transparent colour, so that the form shows through them.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) {
        transparent_ = transparent;
        ++revision_;
    }
    Color TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(Color color) {
        transparentColor_ = color & 0xFFFFFF;
        ++revision_;
    }

    // Counts the changes of place, size, visibility, transparency and picture
    // made through the setters (not drawing into Picture()), so that the form
    // sees when its composed picture is out of date.
    unsigned Revision() const { return revision_; }

    // True when the form point lies inside the control's rectangle.
    bool ContainsPoint(Point formPoint) const;

    // Draws the control into its form's back buffer at its position. Nothing
    // outside the control's rectangle or the buffer is touched.
    void PaintTo(Bitmap24& back) const;

    // What the control does with the mouse. Its form routes the events here
    // with the point in the control's own coordinates (see ControlForm).
    MouseHandlers Mouse;
    // The wheel turned while the pointer is over the control.
    WheelHandler MouseWheel;

    // The form the control is on, or null.
    ControlForm* Parent() const { return parent_; }

private:
    friend class ControlForm;

    Bitmap24 picture_;
    Rect bounds_;
    bool visible_ = true;
    bool transparent_ = false;
    Color transparentColor_ = 0;
    ControlForm* parent_ = nullptr; // not owned
    unsigned revision_ = 0;
};

} // namespace plat
