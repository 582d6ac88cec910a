#include "viewer/form1.h"

#include "platform/picture.h"
#include "viewer/skin_layout.h"

namespace cantix {

TForm1::TForm1(PluginState& state, const std::unique_ptr<TConfigForm>& settings,
               std::function<void()> setHostLatency, std::function<void()> stopPlugin,
               std::function<void()> updateSongView)
    : State(state), settings_(settings), setHostLatency_(std::move(setHostLatency)),
      stopPlugin_(std::move(stopPlugin)), updateSongView_(std::move(updateSongView)) {
    SetCaption("Lyrics");
    Attach(Image11);
    Attach(Image12);
    Image12.Hide();
    Image12.SetPicture(plat::LoadBuiltinBitmap(plat::BuiltinPicture::AboutLogo));
    Image12.SizeToPicture();
    ConnectMenu();
    FormCreate();
}

void TForm1::FormCreate() {
    Dragging = false;
    Docked = false;
    Focused = false;
    SetBounds(Left(), Top(), 275, 116);
    MinWidth = Width();
    MinHeight = Height();
    Image11.SetPicture(plat::Bitmap24());
    for (int i = 1; i <= 17; ++i) {
        plat::ImageControl& piece = AddControl();
        const SkinPiece& p = SkinPieceTable[i];
        piece.SetPicture(plat::Bitmap24(p.Width, p.Height));
        piece.SizeToPicture();
        piece.Show();
        Pieces[static_cast<size_t>(i)] = &piece;
    }
    TitleImage = &AddControl();
    TitleImage->SetTransparent(true);
    TitleImage->SetTransparentColor(0);
}

} // namespace cantix
