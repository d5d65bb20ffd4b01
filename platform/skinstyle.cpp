#include "platform/skinstyle.h"

#include "platform/skincolours.h"

#include <QDialogButtonBox>
#include <QStyleFactory>
#include <QStyleOptionSlider>

TSkinStyle::TSkinStyle(std::function<TBoxIcons()> icons)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_makeIcons(std::move(icons)) {}

const TSkinStyle::TBoxIcons& TSkinStyle::Icons() const {
    if (!m_icons) m_icons = m_makeIcons ? m_makeIcons() : TBoxIcons{};
    return *m_icons;
}

QPalette TSkinStyle::SkinPalette() {
    const QColor paper(SkinColour::Paper), ink(SkinColour::Ink), face(SkinColour::Face),
        blue(SkinColour::Blue);
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, paper);
        p.setColor(group, QPalette::WindowText, ink);
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::AlternateBase, paper);
        p.setColor(group, QPalette::Text, ink);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::ButtonText, ink);
        p.setColor(group, QPalette::BrightText, Qt::white);
        // The edges Fusion derives its frames from, and the etched captions of disabled face buttons.
        p.setColor(group, QPalette::Light, Qt::white);
        p.setColor(group, QPalette::Midlight, QColor(SkinColour::Line).lighter(108));
        p.setColor(group, QPalette::Mid, QColor(SkinColour::Line));
        p.setColor(group, QPalette::Dark, QColor(SkinColour::Frame));
        p.setColor(group, QPalette::Shadow, QColor(SkinColour::Navy));
        p.setColor(group, QPalette::Highlight, blue);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Link, blue);
        p.setColor(group, QPalette::LinkVisited, QColor(SkinColour::Navy));
        p.setColor(group, QPalette::ToolTipBase, Qt::white);
        p.setColor(group, QPalette::ToolTipText, ink);
        p.setColor(group, QPalette::PlaceholderText, QColor(SkinColour::Slate));
    }
    // Out of use: text fades toward the ground, a selection keeps its place in a paler blue.
    const QColor faded(0x9a, 0xa6, 0xb4);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, faded);
    p.setColor(QPalette::Disabled, QPalette::Base, paper);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(SkinColour::Sky));
    return p;
}

QPalette TSkinStyle::standardPalette() const {
    return SkinPalette();
}

QIcon TSkinStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    const QIcon* own = nullptr;
    switch (icon) {
    case SP_MessageBoxInformation:
        own = &Icons().Information;
        break;
    case SP_MessageBoxQuestion:
        own = &Icons().Question;
        break;
    case SP_MessageBoxWarning:
        own = &Icons().Warning;
        break;
    case SP_MessageBoxCritical:
        own = &Icons().Error;
        break;
    default:
        break;
    }
    if (own && !own->isNull()) return *own;
    return QProxyStyle::standardIcon(icon, option, widget);
}

int TSkinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    switch (hint) {
    // Dialog buttons carry their words only, in one order on every desktop (OK; Yes before No).
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_DialogButtonLayout:
        return QDialogButtonBox::WinLayout;
    // Mnemonics always underlined, as keyboard users expect them, whatever the desktop says.
    case SH_UnderlineShortcut:
        return 1;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void TSkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    // Fusion paints a scroll bar's track and handle from the same button face, the handle barely lighter:
    // on the pale skin the handle is lost in its track. The track and arrows stay; the handle is drawn
    // apart, in the pale blue of the skin.
    if (control == CC_ScrollBar) {
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            QStyleOptionSlider rest(*slider);
            rest.subControls &= ~SC_ScrollBarSlider;
            QProxyStyle::drawComplexControl(control, &rest, painter, widget);
            if (!(slider->subControls & SC_ScrollBarSlider)) return;
            QStyleOptionSlider handle(*slider);
            handle.subControls = SC_ScrollBarSlider;
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                handle.palette.setColor(group, QPalette::Button, QColor(SkinColour::Sky));
            return QProxyStyle::drawComplexControl(control, &handle, painter, widget);
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
