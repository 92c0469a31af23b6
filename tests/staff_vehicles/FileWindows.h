#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

#include "DataGrid.h"
#include "ListWindowDriver.h"
#include "ModalDriver.h"
#include "PictureBox.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"
#include "TraineePaneFixture.h"
#include "TypeText.h"

// Drives the staff and vehicle lists and their editors as the office does.
namespace FileWindows {

template <class Window>
std::unique_ptr<Window> openList(TdmData& dm) {
    auto window = std::make_unique<Window>(dm);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
}

inline void press(QWidget* window, const char* button) {
    QTest::mouseClick(inputOf<QAbstractButton>(window, button), Qt::LeftButton);
}

// Runs `step` on the editor that the list's command (tbNew, tbEdit) opens.
inline void withEditor(QWidget* list, const char* command, const QString& editor, std::function<void(QWidget*)> step) {
    whenModal(editor, std::move(step));
    ListWindowDriver::click(list, command);
}

// Types over what a text box or an editable pick list holds.
inline void fill(QWidget* editor, const char* name, const QString& text) {
    QWidget* input = inputOf(editor, name);
    if (auto* box = qobject_cast<QComboBox*>(input)) {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        return typeOver(box->lineEdit(), text);
    }
    auto* edit = qobject_cast<QLineEdit*>(input);
    QTest::mouseClick(edit, Qt::LeftButton);
    typeOver(edit, text);
}

// What a text box, pick list or memo shows.
inline QString shown(QWidget* editor, const char* name) {
    QWidget* input = inputOf(editor, name);
    if (auto* box = qobject_cast<QComboBox*>(input)) return box->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(input)) return memo->toPlainText();
    return qobject_cast<QLineEdit*>(input)->text();
}

// A text the test types into an input and finds in the input's column.
struct TypedText {
    const char* input;
    const char* column;
    QString typed;
};

inline void fillAll(QWidget* editor, const QList<TypedText>& texts) {
    for (const TypedText& t : texts) fill(editor, t.input, t.typed);
}
inline QStringList shownAll(QWidget* editor, const QList<TypedText>& texts) {
    QStringList out;
    for (const TypedText& t : texts) out.append(shown(editor, t.input));
    return out;
}
// Texts are stored and shown again trimmed.
inline QStringList trimmedAll(const QList<TypedText>& texts) {
    QStringList out;
    for (const TypedText& t : texts) out.append(t.typed.trimmed());
    return out;
}
inline QStringList storedAll(const QSqlRecord& row, const QList<TypedText>& texts) {
    QStringList out;
    for (const TypedText& t : texts) out.append(row.value(QLatin1String(t.column)).toString());
    return out;
}

// The stored record whose F_code is the number or plate; empty when there is none.
inline QSqlRecord storedRecord(TdmData& dm, const QString& table, const QString& code) {
    QSqlQuery q(dm.database());
    q.prepare(QStringLiteral("select * from %1 where F_code = ?").arg(table));
    q.addBindValue(code);
    if (!q.exec() || !q.next()) return {};
    return q.record();
}

// Remarks on two lines, typed with Enter between them.
inline void typeRemarks(QWidget* editor, const QString& first, const QString& second) {
    auto* memo = inputOf<QPlainTextEdit>(editor, "memo1");
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    typeText(memo, first);
    QTest::keyClick(memo, Qt::Key_Return);
    typeText(memo, second);
}

// A 3x2 picture file, red with a blue top-left pixel, in the format its name's ending asks for.
inline QString writePicture(const QDir& folder, const QString& name, const char* format) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixel(0, 0, qRgb(0, 0, 255));
    const QString path = folder.filePath(name);
    return image.save(path, format) ? path : QString();
}

// A double-click on the picture opens the picture window; its 载入 takes the file and 保存 hands it back.
inline void loadPicture(ScriptedMessageService& messages, PictureBox* box, const QString& path) {
    messages.files.enqueue(path);
    whenModal(QStringLiteral("TfrmImageDisp"), [](QWidget* w) {
        w->findChild<QAction*>(QStringLiteral("actLoad"))->trigger();
        w->findChild<QAction*>(QStringLiteral("actSave"))->trigger();
    });
    QTest::mouseDClick(box, Qt::LeftButton);
}

// What the grid shows in the row under the title.
inline QString cellText(DataGrid* grid, int row, const QString& title) {
    QAbstractItemModel* model = grid->view()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == title) return model->index(row, c).data().toString();
    return QStringLiteral("<no column %1>").arg(title);
}

inline bool isJpeg(const QVariant& blob) { return blob.toByteArray().startsWith("\xFF\xD8"); }
inline bool isBitmap(const QVariant& blob) { return blob.toByteArray().startsWith("BM"); }

}  // namespace FileWindows
