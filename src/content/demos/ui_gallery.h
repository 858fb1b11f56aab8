// "UiGallery": every UI widget on one screen-space canvas over a few world sprites, with a speech
// bubble in the world. Used to look at the widgets and to take screenshots of them.
#pragma once

namespace game::content {
void RegisterUiGallery();
}
