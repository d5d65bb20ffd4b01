// TFormRes: every named skin picture, built in, with replacement files named in the ini file.
#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <string>
#include <vector>

class CEarlyPictures;

class TFormRes : public QObject {
    Q_OBJECT
public:
    // Loads the built-in pictures, then the replacements; a replacement that cannot be read is reported in
    // the standard exception box and stops the remaining replacements.
    // The built-in pictures `early` decoded ahead are taken from it when first asked for.
    explicit TFormRes(QObject* owner = nullptr, CEarlyPictures* early = nullptr);

    // The picture of that name (a null image for an unknown name), decoded the first time it is asked for.
    QImage Image(const std::string& name) const;
    // The same as a pixmap, made once and shared by every window that shows it.
    QPixmap Pixmap(const std::string& name) const;
    // The nine 16 x 16 icons of the site survey lists.
    const std::vector<QImage>& ImgsType() const;
    // The sort arrows of the lists' headers, pointing up (increasing) or down.
    QImage SortArrow(bool up) const;

    // Puts the built-in picture back in place of a replacement that turned out unusable.
    void RestoreBuiltIn(const std::string& name);
    // The picture built into the program under that name, whatever the ini file replaced (null when unknown).
    static QImage BuiltInImage(const std::string& name);
    // The picture names in creation order.
    static const std::vector<std::string>& Names();
    // The pictures of the start menu, the program's first window: worth decoding before it is made
    // (CEarlyPictures).
    static std::vector<std::string> StartMenuNames();
    // Loads one picture file by its extension (app/picturefile.h); raises EAppError when it cannot be read.
    static QImage LoadPictureFile(const std::string& path);

private:
    // A picture by name: the replacement read at creation, or the built-in one once it has been decoded.
    struct TPicture {
        std::string Name;
        QImage Image;
        bool Ready = false;
        QPixmap Shared; // made from Image on the first Pixmap call
    };
    TPicture* Find(const std::string& name) const;
    void LoadReplacements();
    // Filled as pictures are asked for: most windows are made long after the start menu shows.
    mutable std::vector<TPicture> m_images;
    mutable std::vector<QImage> m_types;
    CEarlyPictures* m_early;
};

// The skin-image holder of the running program; created before every other window.
extern TFormRes* FormRes;
