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

// Hands a move or resize that starts with the current left-button press to the window system;
// false when it cannot take it.
bool StartSystemMove(QWidget* window);
bool StartSystemResize(QWidget* window, Qt::Edges edges);

// Moves or resizes a window by following the pointer, for window systems that do not do it.
class ManualWindowDrag {
public:
    // Empty `edges` moves the window.
    void begin(QWidget* window, Qt::Edges edges, QPoint globalPos);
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
