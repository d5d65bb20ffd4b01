/*
 * Puts three skin pictures on a face button, and after any exception retries once with the
 * built-in pictures restored.
 */
#include "controls/skinfaces.h"

#include "app/formres.h"
#include "controls/trifacebtn.h"
#include "platform/application.h"

namespace {
QPixmap skin(const char* name) {
    // Before the skin holder exists, the pictures come straight from the built-in images.
    return FormRes ? FormRes->Pixmap(name) : QPixmap::fromImage(TFormRes::BuiltInImage(name));
}

void put(TTrifaceBtn* button, const char* normal, const char* over, const char* down) {
    // Shaping is off while the faces change, and turns on again only when a normal face exists.
    button->SetAutoShape(false);
    button->SetFace(skin(normal));
    button->SetFaceOver(skin(over));
    button->SetFaceDown(skin(down));
    button->SetTransColor(QColor(0xFF, 0x00, 0xFF));
    button->SetAutoShape(!button->Face().isNull());
}
} // namespace

void PutSkinFaces(TTrifaceBtn* button, const char* normal, const char* over, const char* down) {
    if (!button) return;
    try {
        put(button, normal, over, down);
        return;
    } catch (...) {
        TApplication::Instance().HandleCurrentException();
    }
    // Without a skin holder nothing can be restored, and the retry loads the same pictures.
    if (FormRes) {
        for (const char* name : {normal, over, down})
            FormRes->RestoreBuiltIn(name);
    }
    try {
        put(button, normal, over, down);
    } catch (...) {
        button->SetAutoShape(false);
    }
}
