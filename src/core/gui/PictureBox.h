#pragma once

#include <QFrame>
#include <QImage>

#include "PictureStore.h"

class QAction;
class QGridLayout;

// A record's picture in an editor (a trainee's or staff member's photo, one of
// a vehicle's pictures): shown scaled into the box, with the picture's path
// (the full path of a file loaded in this session, or the stored file name).
// A double-click and the pop-up menu's "载入图片" open the picture window;
// "清空显示" drops the picture. The editor stores what stored() gives.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    QString pictureName() const { return pictureName_; }
    // The pop-up menu's commands, for buttons beside the box.
    QAction* loadAction() const { return load_; }
    QAction* clearAction() const { return clear_; }

    // 载入图片: the picture window with this picture; a name it hands back that
    // differs from ours is loaded, an empty one clears the box.
    void load();
    // 清空显示
    void clear();
    // The picture a record holds (see PictureStore::fromRecord).
    void showStored(const QVariant& blob, const QString& fileName);
    // What the record stores for the shown picture.
    PictureStore::Stored stored() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setShown(const QImage& image, const QString& name);

    QImage picture_;
    QString pictureName_;
    QAction* load_;
    QAction* clear_;
};

// The photo column of the trainee and staff editors: "相    片：", the photo at
// its best size of 102×100 with that note, and the buttons "载入图片" and "清空显示".
QGridLayout* photoColumn(PictureBox* photo);
