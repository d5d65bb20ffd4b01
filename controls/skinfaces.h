// Skin faces onto a face button, with the built-in faces as the fallback for a replacement that cannot shape
// the button.
#pragma once

class TTrifaceBtn;

// Puts the skin pictures `normal`, `over` and `down` on the button, fuchsia transparent and shaped. When the
// faces cannot shape it (a replacement picture with no opaque pixel), the error is shown in the standard
// exception box and the skin holder takes the built-in pictures of those names back, so the next button
// neither fails nor reports again; when even they fail, the button stays rectangular. The window being
// created goes on either way.
void PutSkinFaces(TTrifaceBtn* button, const char* normal, const char* over, const char* down);
