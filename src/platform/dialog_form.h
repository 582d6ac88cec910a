#pragma once
// A form framed as a dialog: a caption bar with a close box and a fixed
// border, the dialog face colour, and a client area that dialog controls are
// placed in. The close box cancels a modal showing, as with any form.
#include "platform/window.h"

namespace plat {

class DialogForm : public Form {
public:
    DialogForm();

    // The client area (inside the frame and the caption bar) in 96-DPI units,
    // as the controls' bounds are: on Win32 the form shows its layout at its
    // monitor's DPI, the controls and their fonts scaled (the simulation
    // draws dialogs at 96 DPI). Its size depends on the frame, which depends
    // on the extended style: set the style first.
    Size ClientSize() const;
    void SetClientSize(int width, int height);
    // The client area's top-left corner on the screen.
    Point ClientOrigin() const;
    // At another DPI the layout is shown again at the new scale, at the
    // suggested position.
    void DpiChanged(int dpi, const Rect& suggested) override;

private:
    Size layoutClient_; // as SetClientSize was last given it
};

// The colour of dialog faces (COLOR_BTNFACE on Win32).
Color DialogFaceColor();

} // namespace plat
