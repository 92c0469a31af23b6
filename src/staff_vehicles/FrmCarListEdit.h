#pragma once

#include "FileRecordEditor.h"

class PictureBox;
class QLineEdit;
class QTabWidget;

// 车辆档案信息: one vehicle's file, new or the vehicle list's current one, with
// up to three pictures on the pages 图片一 to 图片三. The plate is typed for a
// new vehicle, must be unique, and cannot be changed afterwards.
class TfrmCarListEdit : public FileRecordEditor {
    Q_OBJECT
public:
    TfrmCarListEdit(TdmData& dm, RecordCursor& list, QWidget* parent = nullptr);

    // The picture on the page in view; the buttons below the pages act on it.
    PictureBox* pictureInView() const;

protected:
    void loadOwn(const QSqlRecord& row) override;
    void resetOwn() override;
    RecordWriter::Values ownValues() const override;
    bool check() override;
    QWidget* firstInput() const override;

private:
    void buildInputs();
    QWidget* buildPictures();

    QWidget* brand_;
    QTabWidget* pages_;
    PictureBox* images_[3];
};
