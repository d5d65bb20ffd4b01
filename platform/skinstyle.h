// TSkinStyle: the one widget style of the GUI program. Fusion drawn in the skin's colours, with the skin's
// message-box icons and plain-text dialog buttons; nothing is taken from the desktop's theme (palette, icon
// theme, button order, button pictograms), so every window looks the same on every desktop and offscreen.
#pragma once

#include <QIcon>
#include <QPalette>
#include <QProxyStyle>
#include <functional>
#include <optional>

class TSkinStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The message boxes' icons; a null icon leaves Fusion's own.
    struct TBoxIcons {
        QIcon Information, Question, Warning, Error;
    };

    // The icons are made by `icons` when a message box first asks for one: reading them loads the picture
    // readers, which a window without message boxes never needs.
    explicit TSkinStyle(std::function<TBoxIcons()> icons);

    // The skin's palette: light blue-grey grounds, dark blue-grey text, the product blue for selections.
    static QPalette SkinPalette();

    QPalette standardPalette() const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    const TBoxIcons& Icons() const;

    std::function<TBoxIcons()> m_makeIcons;
    mutable std::optional<TBoxIcons> m_icons;
};
