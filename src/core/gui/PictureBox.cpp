/*
 * A framed photo box that shows one picture scaled into itself, with load and clear actions on its
 * right-click menu; a double-click opens the picture window. picture_ and pictureName_ change only
 * through setShown, which drops the name whenever the image is null. stored() and showStored()
 * convert that pair to and from a record through PictureStore. photoColumn lays the box out with
 * its caption and two buttons.
 */
#include "PictureBox.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "FrmImageDisp.h"

PictureBox::PictureBox(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    load_ = new QAction(QStringLiteral("载入图片"), this);
    load_->setObjectName(name + QStringLiteral("Load"));
    clear_ = new QAction(QStringLiteral("清空显示"), this);
    clear_->setObjectName(name + QStringLiteral("Clear"));
    connect(load_, &QAction::triggered, this, &PictureBox::load);
    connect(clear_, &QAction::triggered, this, &PictureBox::clear);
    addAction(load_);
    addAction(clear_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void PictureBox::load() {
    TfrmImageDisp window(this);
    // The picture is copied in only while a name is known; run() then reloads it from disk if the
    // name is an existing file.
    if (!pictureName_.trimmed().isEmpty()) window.setPicture(picture_);
    const QString name = window.run(pictureName_);
    // The same name coming back means cancel or no change, and the box keeps its picture.
    if (name == pictureName_) return;
    if (name.isEmpty()) return clear();
    // A file that cannot be read gives a null image, which setShown turns into an empty box.
    setShown(PictureStore::readFile(name), name);
}

void PictureBox::clear() { setShown(QImage(), QString()); }

void PictureBox::showStored(const QVariant& blob, const QString& fileName) {
    const PictureStore::Loaded loaded = PictureStore::fromRecord(blob, fileName);
    setShown(loaded.image, loaded.fileName);
}

PictureStore::Stored PictureBox::stored() const { return PictureStore::forSave(picture_, pictureName_); }

void PictureBox::setShown(const QImage& image, const QString& name) {
    picture_ = image;
    pictureName_ = image.isNull() ? QString() : name;
    update();
}

// Scaled to fill the box as far as its proportions allow, so a face or a car
// is never drawn squeezed.
void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (picture_.isNull()) return;
    const QRect area = contentsRect();
    QSize size = picture_.size();
    // For example, a 400x300 picture in a 100x98 area becomes 100x75, centred with about 11 pixels
    // above and below.
    size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(area.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) return load();
    QFrame::mouseDoubleClickEvent(event);
}

QGridLayout* photoColumn(PictureBox* photo) {
    photo->setFixedSize(102, 100);
    // Renames the actions named in the constructor.
    photo->loadAction()->setObjectName(QStringLiteral("Action1"));
    photo->clearAction()->setObjectName(QStringLiteral("Action2"));
    auto* loadButton = new QToolButton;
    loadButton->setDefaultAction(photo->loadAction());
    auto* clearButton = new QToolButton;
    clearButton->setDefaultAction(photo->clearAction());
    auto* column = new QGridLayout;
    column->addWidget(new QLabel(QStringLiteral("相    片：")), 0, 0, 1, 2);
    column->addWidget(photo, 1, 0, 1, 2, Qt::AlignCenter);
    column->addWidget(new QLabel(QStringLiteral("最佳大小：(102*100)")), 2, 0, 1, 2);
    column->addWidget(loadButton, 3, 0);
    column->addWidget(clearButton, 3, 1);
    // The empty row below takes the spare height, keeping the column at the top.
    column->setRowStretch(4, 1);
    return column;
}
