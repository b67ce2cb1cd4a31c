// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TRzLabel.h"

#include "WindowFaces.h"

#include <QAccessibleWidget>
#include <QEvent>

using namespace Qt::StringLiterals;

namespace {
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TRzLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Always what the label shows: a label that keeps its changes to itself carries a stand-in
    // name only to quiet the toolkit's change notice.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const TRzLabel*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};
} // namespace

TRzLabel::TRzLabel(QWidget* parent)
    : QLabel(parent)
    , m_fontColor(Qt::black) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setMargin(0);
    setIndent(0);
    setFont(FontOf(faces::Label));
    setFontColor(m_fontColor);
}

void TRzLabel::setCaption(const QString& caption) {
    setText(caption);
    fitToCaption();
}

void TRzLabel::setFontColor(const QColor& color) {
    m_fontColor = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TRzLabel::setAnnouncesChanges(bool on) {
    m_announcesChanges = on;
    // The toolkit's label tells every new text unless it has an accessible name of its own; the
    // label's accessible interface names it by its caption all the same.
    setAccessibleName(on ? QString() : u"-"_s);
}

QAccessibleInterface* TRzLabel::accessibleInterface() {
    return new LabelAccessible(this);
}

void TRzLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToCaption();
}

void TRzLabel::fitToCaption() {
    resize(sizeHint());
}
