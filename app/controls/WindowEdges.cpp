/*
 * Finds which resize edges of a frameless window lie under a point, picks the cursor that shows
 * them, and moves or resizes the window during a left-button drag. A press first asks the window
 * system to run the move or resize itself. Only when it cannot does WindowDrag keep the press
 * point and the starting position and geometry. Each later pointer position given to follow then
 * moves the window, or recomputes its geometry, from the whole offset since the press.
 */
#include "WindowEdges.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

Qt::Edges WindowEdgesAt(QPoint pos, QSize size) {
    const int w = size.width();
    const int h = size.height();
    // Points outside the window have no edge, and so do points in its interior, away from every
    // band.
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= w || pos.y() >= h)
        return {};
    const bool left = pos.x() < EdgeLeft;
    const bool right = pos.x() >= w - EdgeRight;
    const bool top = pos.y() < EdgeTop;
    const bool bottom = pos.y() >= h - EdgeBottom;
    if (!left && !right && !top && !bottom)
        return {};

    Qt::Edges edges;
    if (left || right) {
        edges |= left ? Qt::LeftEdge : Qt::RightEdge;
        // On a side band near the top or bottom end, the point takes that corner too, so a corner
        // is reached anywhere within CornerReach along the side, not only where two bands cross.
        if (pos.y() < CornerReach)
            edges |= Qt::TopEdge;
        else if (pos.y() >= h - CornerReach)
            edges |= Qt::BottomEdge;
    }
    if (top || bottom) {
        edges |= top ? Qt::TopEdge : Qt::BottomEdge;
        if (pos.x() < CornerReach)
            edges |= Qt::LeftEdge;
        else if (pos.x() >= w - CornerReach)
            edges |= Qt::RightEdge;
    }
    return edges;
}

Qt::CursorShape CursorForEdges(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top-left and bottom-right lie on the diagonal falling to the right; the other two
        // corners take the rising one.
        const bool falling =
            edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

QRect ResizedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum) {
    int left = start.left();
    int top = start.top();
    int right = start.right();
    int bottom = start.bottom();
    // QRect's right and bottom are inclusive, so a width w means right = left + w - 1; a minimum
    // below 1 is raised to 1.
    const int minW = std::max(1, minimum.width());
    const int minH = std::max(1, minimum.height());
    if (edges & Qt::LeftEdge)
        left = std::min(left + delta.x(), right - minW + 1);
    if (edges & Qt::RightEdge)
        right = std::max(right + delta.x(), left + minW - 1);
    if (edges & Qt::TopEdge)
        top = std::min(top + delta.y(), bottom - minH + 1);
    if (edges & Qt::BottomEdge)
        bottom = std::max(bottom + delta.y(), top + minH - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

Qt::Edges WindowEdgesUnder(const QWidget* widget, QPoint pos) {
    const QWidget* top = widget->window();
    // A maximised or full-screen window offers no edges to resize.
    if (top->isMaximized() || top->isFullScreen())
        return {};
    return WindowEdgesAt(widget->mapTo(top, pos), top->size());
}

namespace {
// Hands a move or resize that starts with the current left-button press to the window system;
// false when it cannot take it.
bool StartSystemDrag(QWidget* window, Qt::Edges edges) {
    QWindow* handle = window->windowHandle();
    if (!handle)
        return false;
    return edges ? handle->startSystemResize(edges) : handle->startSystemMove();
}
} // namespace

void WindowDrag::begin(QWidget* window, Qt::Edges edges, QPoint globalPos) {
    // The window system's own drag is preferred; the fields below are set only when it declines,
    // for follow to do the drag by hand.
    if (StartSystemDrag(window, edges))
        return;
    m_window = window;
    m_edges = edges;
    m_pressGlobal = globalPos;
    m_startPos = window->pos();
    m_startGeometry = window->geometry();
}

void WindowDrag::follow(QPoint globalPos) {
    if (!m_window)
        return;
    // The offset is measured from the press, not from the last move.
    const QPoint delta = globalPos - m_pressGlobal;
    if (!m_edges) {
        m_window->move(m_startPos + delta);
        return;
    }
    m_window->setGeometry(
        ResizedGeometry(m_startGeometry, m_edges, delta, m_window->minimumSize()));
}
