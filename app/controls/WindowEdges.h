#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

class QWidget;

// The thin edge of a frameless window: which edges a point is on, the cursor that says so, and how
// a drag of an edge or of the whole window changes its geometry.

// How far in from each side the edge reaches, and how far along a side a corner reaches.
inline constexpr int EdgeLeft = 4;
inline constexpr int EdgeTop = 4;
inline constexpr int EdgeRight = 4;
inline constexpr int EdgeBottom = 3;
inline constexpr int CornerReach = 16;

// The edges under `pos` (window coordinates) of a window of `size`; empty inside the edge.
// Near the end of a side the perpendicular edge joins in, so corners are easy to catch.
Qt::Edges WindowEdgesAt(QPoint pos, QSize size);

Qt::CursorShape CursorForEdges(Qt::Edges edges);

// The geometry after dragging `edges` of `start` by `delta`, never smaller than `minimum`; the
// opposite edges stay where they are.
QRect ResizedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum);

// The edges of `widget`'s window under `pos` (widget coordinates); none while the window is
// maximised or full screen, when it has no edge to drag.
Qt::Edges WindowEdgesUnder(const QWidget* widget, QPoint pos);

// A move or resize of a window by the left button, from its press to its release. The window
// system takes it where it can; elsewhere the window follows the pointer.
class WindowDrag {
public:
    // Starts with the press at `globalPos`; empty `edges` moves the window.
    void begin(QWidget* window, Qt::Edges edges, QPoint globalPos);
    // Where the window system does not take the drag: the pointer's moves while the button is held.
    void follow(QPoint globalPos);
    void end() { m_window = nullptr; }
    bool active() const { return m_window != nullptr; }

private:
    QWidget* m_window = nullptr;
    Qt::Edges m_edges;
    QPoint m_pressGlobal;
    QPoint m_startPos;
    QRect m_startGeometry;
};
