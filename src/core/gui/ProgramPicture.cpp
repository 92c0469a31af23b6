/*
 * Paints a vertical blue gradient, then a grey road narrowing toward the horizon, then a dashed
 * yellow centre line. The painter's state is saved and restored, so the caller's pen, brush and
 * hints survive.
 */
#include "ProgramPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

void paintProgramPicture(QPainter& p, const QRect& area) {
    p.save();
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(1, QColor(0x0d, 0x2a, 0x4f));
    p.fillRect(area, sky);
    // The road narrows to a point a little above the middle; proportions of the start-up window's 480 × 280.
    const int middle = area.left() + area.width() / 2;
    const int horizon = area.top() + area.height() * 120 / 280;
    // Never below one pixel, so a tiny area still has a road top. At 480 wide, farHalf is 12 and
    // kerb is 60.
    const int farHalf = std::max(1, area.width() * 12 / 480);
    const int kerb = area.width() * 60 / 480;
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x3a, 0x3f, 0x47));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(middle - farHalf, horizon), QPoint(middle + farHalf, horizon),
                            QPoint(area.right() + 1 - kerb, area.bottom() + 1), QPoint(area.left() + kerb, area.bottom() + 1)}));
    // The dash width scales with the area: 3 pixels at 480 wide, and never less than 1.
    p.setPen(QPen(QColor(0xf2, 0xc9, 0x4c), std::max(1, area.width() / 160), Qt::DashLine));
    p.drawLine(middle, horizon + 4, middle, area.bottom() + 1);
    p.restore();
}
