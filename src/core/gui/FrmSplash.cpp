/*
 * A fixed 480x280 frameless splash window, centred on the primary screen when there is one. It
 * paints the program picture with the title and version over it and shows a status line along its
 * bottom.
 */
#include "FrmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "MakerLabel.h"
#include "ProgramPicture.h"

TfrmSplash::TfrmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TfrmSplash"));
    setFixedSize(480, 280);
    status_ = new QLabel(QStringLiteral("系统正在启动，请稍候 ....."), this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setGeometry(18, height() - 36, width() - 36, 22);
    status_->setStyleSheet(QStringLiteral("color: white;"));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmSplash::setStatus(const QString& text) {
    status_->setText(text);
    // repaint paints at once instead of queueing, so each status shows even while startup work
    // keeps the event loop busy.
    status_->repaint();
    repaint();
}

QString TfrmSplash::status() const { return status_->text(); }

void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintProgramPicture(p, rect());
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(20);
    title.setBold(true);
    p.setFont(title);
    // Trimmed because the title and version texts carry a trailing blank.
    p.drawText(QRect(0, 30, width(), 40), Qt::AlignCenter, programTitle().trimmed());
    QFont sub = font();
    sub.setPointSize(10);
    p.setFont(sub);
    p.drawText(QRect(0, 72, width(), 24), Qt::AlignCenter, versionText().trimmed());
}
