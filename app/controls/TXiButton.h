#pragma once

#include <QAbstractButton>
#include <QColor>

#include <array>

// The six colours of one button state.
struct XiColorSet {
    QColor face;   // top row of the gradient
    QColor grad;   // bottom row of the gradient
    QColor light;  // bevel, top and left
    QColor dark;   // bevel, bottom and right
    QColor border; // the outer ring
    QColor text;   // the caption
};

// The look a button shows at a moment; disabled wins over every other state.
enum class XiLook { Normal, Hot, Pressed, Disabled };

// What the button shows: disabled whenever it is disabled, pressed while held down (by the mouse
// over it or by Space), hot while the pointer is over it with hot tracking on, normal otherwise.
XiLook XiLookFor(bool enabled, bool down, bool pointerOver, bool hotTrack);

// Where the painter puts each part of a button of the given size; pure, so tests can call it.
struct XiGeometry {
    QRect ring;      // outermost 1-px ring
    QRect bevel;     // 1-px bevel just inside the ring
    QRect caption;   // where the caption is centred (shifted 1 px right and down while pressed)
    QRect focusRect; // 1-px focus mark, 3 px inside the edges
};
XiGeometry XiGeometryFor(const QSize& size, bool pressed);

// The gradient push button: owns its four colour sets, the focus-mark colour and its hot/pressed
// tracking. It clicks on a left press and release inside, on Enter, and on Space released.
class TXiButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor ColorFace READ colorFace WRITE setColorFace)
    Q_PROPERTY(QColor ColorGrad READ colorGrad WRITE setColorGrad)
    Q_PROPERTY(QColor ColorLight READ colorLight WRITE setColorLight)
    Q_PROPERTY(QColor ColorDark READ colorDark WRITE setColorDark)
    Q_PROPERTY(QColor ColorBorder READ colorBorder WRITE setColorBorder)
    Q_PROPERTY(QColor ColorText READ colorText WRITE setColorText)
    Q_PROPERTY(QColor OverColorFace READ overColorFace WRITE setOverColorFace)
    Q_PROPERTY(QColor OverColorGrad READ overColorGrad WRITE setOverColorGrad)
    Q_PROPERTY(QColor OverColorLight READ overColorLight WRITE setOverColorLight)
    Q_PROPERTY(QColor OverColorDark READ overColorDark WRITE setOverColorDark)
    Q_PROPERTY(QColor OverColorBorder READ overColorBorder WRITE setOverColorBorder)
    Q_PROPERTY(QColor OverColorText READ overColorText WRITE setOverColorText)
    Q_PROPERTY(QColor DownColorFace READ downColorFace WRITE setDownColorFace)
    Q_PROPERTY(QColor DownColorGrad READ downColorGrad WRITE setDownColorGrad)
    Q_PROPERTY(QColor DownColorLight READ downColorLight WRITE setDownColorLight)
    Q_PROPERTY(QColor DownColorDark READ downColorDark WRITE setDownColorDark)
    Q_PROPERTY(QColor DownColorBorder READ downColorBorder WRITE setDownColorBorder)
    Q_PROPERTY(QColor DownColorText READ downColorText WRITE setDownColorText)
    Q_PROPERTY(QColor DisabledColorFace READ disabledColorFace WRITE setDisabledColorFace)
    Q_PROPERTY(QColor DisabledColorGrad READ disabledColorGrad WRITE setDisabledColorGrad)
    Q_PROPERTY(QColor DisabledColorLight READ disabledColorLight WRITE setDisabledColorLight)
    Q_PROPERTY(QColor DisabledColorDark READ disabledColorDark WRITE setDisabledColorDark)
    Q_PROPERTY(QColor DisabledColorBorder READ disabledColorBorder WRITE setDisabledColorBorder)
    Q_PROPERTY(QColor DisabledColorText READ disabledColorText WRITE setDisabledColorText)
    Q_PROPERTY(QColor ColorFocusRect READ colorFocusRect WRITE setColorFocusRect)
    Q_PROPERTY(TColorScheme ColorScheme READ colorScheme WRITE setColorScheme)
    Q_PROPERTY(bool Gradient READ gradient WRITE setGradient)
    Q_PROPERTY(bool HotTrack READ hotTrack WRITE setHotTrack)
    Q_PROPERTY(bool Ctl3D READ ctl3D WRITE setCtl3D)

public:
    // csNeoSun is the one preset; csCustom: the colours were set one by one and no longer match it.
    enum TColorScheme { csNeoSun, csCustom };
    Q_ENUM(TColorScheme)

    explicit TXiButton(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    TColorScheme colorScheme() const { return m_scheme; }
    // Applies a preset's colours to all four states and the focus mark; csCustom keeps them.
    void setColorScheme(TColorScheme scheme);

    bool gradient() const { return m_gradient; }
    void setGradient(bool on);
    bool hotTrack() const { return m_hotTrack; }
    void setHotTrack(bool on);
    bool ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool on);

    QColor colorFocusRect() const { return m_focusRect; }
    void setColorFocusRect(const QColor& color);

    // The colour set of a look, and the look the button shows now.
    const XiColorSet& colors(XiLook look) const { return m_sets[std::size_t(look)]; }
    XiLook look() const;

    QColor colorFace() const { return colors(XiLook::Normal).face; }
    QColor colorGrad() const { return colors(XiLook::Normal).grad; }
    QColor colorLight() const { return colors(XiLook::Normal).light; }
    QColor colorDark() const { return colors(XiLook::Normal).dark; }
    QColor colorBorder() const { return colors(XiLook::Normal).border; }
    QColor colorText() const { return colors(XiLook::Normal).text; }
    void setColorFace(const QColor& c) { setColor(XiLook::Normal, &XiColorSet::face, c); }
    void setColorGrad(const QColor& c) { setColor(XiLook::Normal, &XiColorSet::grad, c); }
    void setColorLight(const QColor& c) { setColor(XiLook::Normal, &XiColorSet::light, c); }
    void setColorDark(const QColor& c) { setColor(XiLook::Normal, &XiColorSet::dark, c); }
    void setColorBorder(const QColor& c) { setColor(XiLook::Normal, &XiColorSet::border, c); }
    void setColorText(const QColor& c) { setColor(XiLook::Normal, &XiColorSet::text, c); }

    QColor overColorFace() const { return colors(XiLook::Hot).face; }
    QColor overColorGrad() const { return colors(XiLook::Hot).grad; }
    QColor overColorLight() const { return colors(XiLook::Hot).light; }
    QColor overColorDark() const { return colors(XiLook::Hot).dark; }
    QColor overColorBorder() const { return colors(XiLook::Hot).border; }
    QColor overColorText() const { return colors(XiLook::Hot).text; }
    void setOverColorFace(const QColor& c) { setColor(XiLook::Hot, &XiColorSet::face, c); }
    void setOverColorGrad(const QColor& c) { setColor(XiLook::Hot, &XiColorSet::grad, c); }
    void setOverColorLight(const QColor& c) { setColor(XiLook::Hot, &XiColorSet::light, c); }
    void setOverColorDark(const QColor& c) { setColor(XiLook::Hot, &XiColorSet::dark, c); }
    void setOverColorBorder(const QColor& c) { setColor(XiLook::Hot, &XiColorSet::border, c); }
    void setOverColorText(const QColor& c) { setColor(XiLook::Hot, &XiColorSet::text, c); }

    QColor downColorFace() const { return colors(XiLook::Pressed).face; }
    QColor downColorGrad() const { return colors(XiLook::Pressed).grad; }
    QColor downColorLight() const { return colors(XiLook::Pressed).light; }
    QColor downColorDark() const { return colors(XiLook::Pressed).dark; }
    QColor downColorBorder() const { return colors(XiLook::Pressed).border; }
    QColor downColorText() const { return colors(XiLook::Pressed).text; }
    void setDownColorFace(const QColor& c) { setColor(XiLook::Pressed, &XiColorSet::face, c); }
    void setDownColorGrad(const QColor& c) { setColor(XiLook::Pressed, &XiColorSet::grad, c); }
    void setDownColorLight(const QColor& c) { setColor(XiLook::Pressed, &XiColorSet::light, c); }
    void setDownColorDark(const QColor& c) { setColor(XiLook::Pressed, &XiColorSet::dark, c); }
    void setDownColorBorder(const QColor& c) { setColor(XiLook::Pressed, &XiColorSet::border, c); }
    void setDownColorText(const QColor& c) { setColor(XiLook::Pressed, &XiColorSet::text, c); }

    QColor disabledColorFace() const { return colors(XiLook::Disabled).face; }
    QColor disabledColorGrad() const { return colors(XiLook::Disabled).grad; }
    QColor disabledColorLight() const { return colors(XiLook::Disabled).light; }
    QColor disabledColorDark() const { return colors(XiLook::Disabled).dark; }
    QColor disabledColorBorder() const { return colors(XiLook::Disabled).border; }
    QColor disabledColorText() const { return colors(XiLook::Disabled).text; }
    void setDisabledColorFace(const QColor& c) { setColor(XiLook::Disabled, &XiColorSet::face, c); }
    void setDisabledColorGrad(const QColor& c) { setColor(XiLook::Disabled, &XiColorSet::grad, c); }
    void setDisabledColorLight(const QColor& c) {
        setColor(XiLook::Disabled, &XiColorSet::light, c);
    }
    void setDisabledColorDark(const QColor& c) { setColor(XiLook::Disabled, &XiColorSet::dark, c); }
    void setDisabledColorBorder(const QColor& c) {
        setColor(XiLook::Disabled, &XiColorSet::border, c);
    }
    void setDisabledColorText(const QColor& c) { setColor(XiLook::Disabled, &XiColorSet::text, c); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setColor(XiLook look, QColor XiColorSet::*part, const QColor& color);
    void setPointerOver(bool over);

    // Indexed by XiLook.
    std::array<XiColorSet, 4> m_sets;
    QColor m_focusRect;
    TColorScheme m_scheme = csNeoSun;
    bool m_gradient = true;
    bool m_hotTrack = true;
    bool m_ctl3D = true;
    bool m_pointerOver = false;
};
