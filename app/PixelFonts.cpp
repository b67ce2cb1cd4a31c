/*
 * Sizes fonts by pixel height from widget dynamic properties. ApplyPixelFonts visits the root and
 * every descendant that findChildren returns, and ApplyTo resizes the matching font for each
 * property whose name ends in "FontHeight".
 */
#include "PixelFonts.h"

#include <QFont>
#include <QWidget>

namespace {
void ApplyTo(QWidget* widget) {
    for (const QByteArray& name : widget->dynamicPropertyNames()) {
        if (!name.endsWith("FontHeight"))
            continue;
        const int pixels = widget->property(name.constData()).toInt();
        // A zero, negative or non-numeric value (toInt gives 0) leaves the font alone.
        if (pixels <= 0)
            continue;
        if (name == "FontHeight") {
            QFont font = widget->font();
            font.setPixelSize(pixels);
            widget->setFont(font);
            continue;
        }
        // sizeof counts the terminator, so six characters go: "TitleFontHeight" gives "TitleFont".
        const QByteArray fontProperty = name.chopped(int(sizeof("Height")) - 1);
        QFont font = widget->property(fontProperty.constData()).value<QFont>();
        font.setPixelSize(pixels);
        widget->setProperty(fontProperty.constData(), font);
    }
}
} // namespace

void ApplyPixelFonts(QWidget* root) {
    ApplyTo(root);
    for (QWidget* child : root->findChildren<QWidget*>())
        ApplyTo(child);
}
