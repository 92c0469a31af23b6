/*
 * Tests PictureStore's conversion of images to stored blobs and back, the TfrmImageDisp viewer's
 * zoom, export and load, and TfrmCltEdit carrying a trainee photo through save and reopen.
 * sample() draws a 3x2 image, and kGif supplies GIF bytes written to disk as they are, since Qt
 * cannot write GIF. File dialogs and messages go through ScriptedMessageService: tests queue
 * paths, filters and answers before the action that asks for them, then read back what was shown.
 * init sets the current operator before each test.
 */
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>

#include "CurrentOperator.h"
#include "FakeTraineeList.h"
#include "FrmCltEdit.h"
#include "FrmImageDisp.h"
#include "ModalDriver.h"
#include "PictureStore.h"
#include "ScriptedMessageService.h"
#include "TestHome.h"

namespace {

// A 3x2 GIF, red with a blue top-left pixel (Qt reads GIF but cannot write it).
const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAwACAPAAAP8AAAAA/yH5BAAAAAAALAAAAAADAAIAAAIDDH4FADs=");

// The blue corner pixel makes a flipped or mirrored picture show up; the checks sample pixel
// (2,1), which stays red.
QImage sample() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixel(0, 0, qRgb(0, 0, 255));
    return image;
}

// Each channel may differ by up to 59, because JPEG is lossy; for example (250,10,5) still counts
// as close to pure red.
bool closeTo(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 60 && std::abs(qGreen(a) - qGreen(b)) < 60 && std::abs(qBlue(a) - qBlue(b)) < 60;
}

// The action lookup is null if the window has no such action.
void trigger(QWidget* window, const char* action) { window->findChild<QAction*>(QLatin1String(action))->trigger(); }

// StatusPanel4 shows the zoom as a percentage.
QString percent(const TfrmImageDisp& w) { return w.findChild<QLabel*>(QStringLiteral("StatusPanel4"))->text(); }

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

    QTemporaryDir files;

    // Writes a picture file of the format into the test folder.
    QString writeFile(const QString& name, const QByteArray& format) {
        // Returns an empty path when the file cannot be written, which the callers check with
        // QVERIFY.
        const QString path = files.filePath(name);
        if (format == "GIF") {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(kGif) != kGif.size()) return {};
            return path;
        }
        return sample().save(path, format.constData()) ? path : QString();
    }

private Q_SLOTS:
    void init() {
        OperatorValues op;
        op.name = QStringLiteral("张三");
        setCurrentOperator(op);
    }

    // Bitmaps stay bitmaps, JPEG stays JPEG, every other readable format is
    // stored as JPEG under a ".jpg" name, and each comes back as it was shown.
    void storageRoundTrip_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("bmp") << "a.bmp" << QByteArray("BMP") << "a.bmp" << QByteArray("BM");
        // The name keeps its case: photo.JPG is stored as photo.JPG.
        QTest::newRow("jpg") << "photo.JPG" << QByteArray("JPG") << "photo.JPG" << QByteArray("\xFF\xD8");
        QTest::newRow("jpeg") << "b.jpeg" << QByteArray("JPG") << "b.jpeg" << QByteArray("\xFF\xD8");
        // GIF and PNG are renamed to .jpg and stored as JPEG, which the blob's leading bytes
        // confirm.
        QTest::newRow("gif") << "c.gif" << QByteArray("GIF") << "c.jpg" << QByteArray("\xFF\xD8");
        QTest::newRow("png") << "d.Png" << QByteArray("PNG") << "d.jpg" << QByteArray("\xFF\xD8");
    }
    void storageRoundTrip() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);
        QFETCH(QString, storedName);
        QFETCH(QByteArray, magic);
        const QString path = writeFile(fileName, format);
        QVERIFY(!path.isEmpty());
        const QImage shown = PictureStore::readFile(path);
        QCOMPARE(shown.size(), QSize(3, 2));

        const PictureStore::Stored stored = PictureStore::forSave(shown, path);
        QCOMPARE(stored.fileName, storedName);
        QVERIFY(stored.blob.toByteArray().startsWith(magic));
        const PictureStore::Loaded loaded = PictureStore::fromRecord(stored.blob, stored.fileName);
        QCOMPARE(loaded.fileName, storedName);
        QCOMPARE(loaded.image.size(), QSize(3, 2));
        // Pixel (2,1) lies away from the blue corner and is compared loosely because of JPEG loss.
        QVERIFY(closeTo(loaded.image.pixel(2, 1), qRgb(255, 0, 0)));
    }

    void recordWithoutReadablePicture_data() {
        QTest::addColumn<QVariant>("blob");
        QTest::addColumn<QString>("name");
        const QByteArray jpeg = PictureStore::forSave(sample(), QStringLiteral("x.jpg")).blob.toByteArray();
        // Rows pair a JPEG blob with a .gif name or with no name, give a null byte array, or give
        // bytes that are no picture; each must load as a null image with an empty name.
        QTest::newRow("gif name") << QVariant(jpeg) << "x.gif";
        QTest::newRow("no name") << QVariant(jpeg) << "";
        QTest::newRow("no blob") << QVariant(QMetaType(QMetaType::QByteArray)) << "x.jpg";
        QTest::newRow("damaged blob") << QVariant(QByteArray("not a picture")) << "x.bmp";
    }
    void recordWithoutReadablePicture() {
        QFETCH(QVariant, blob);
        QFETCH(QString, name);
        const PictureStore::Loaded loaded = PictureStore::fromRecord(blob, name);
        QVERIFY(loaded.image.isNull());
        QVERIFY(loaded.fileName.isEmpty());
        // A null image gives a null blob, whatever the name.
        QVERIFY(PictureStore::forSave(QImage(), QStringLiteral("/x/y.jpg")).blob.isNull());
    }

    void zoomStopsAtTheEndLevels() {
        TfrmImageDisp window;
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::green);
        window.setPicture(picture);
        window.show();
        QCOMPARE(percent(window), QStringLiteral("100%"));
        // Six zoom-ins take 100% to 1000%, where zooming in stops; Image1 grows from 100x50 to
        // 1000x500.
        for (int i = 0; i < 6; ++i) trigger(&window, "actZoomIn");
        QCOMPARE(percent(window), QStringLiteral("1000%"));
        QVERIFY(!window.findChild<QAction*>(QStringLiteral("actZoomIn"))->isEnabled());
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("Image1"))->size(), QSize(1000, 500));
        // Space is pressed at 1000%, and the zoom level then reads 9.
        QTest::keyClick(&window, Qt::Key_Space);
        QCOMPARE(window.zoomLevel(), 9);
        // Eight zoom-outs reach 5%, the lowest level; 100x50 at 5% is 5x2.5, shown as 5x3.
        for (int i = 0; i < 8; ++i) trigger(&window, "actZoomOut");
        QCOMPARE(percent(window), QStringLiteral("5%"));
        QVERIFY(!window.findChild<QAction*>(QStringLiteral("actZoomOut"))->isEnabled());
        QVERIFY(window.findChild<QAction*>(QStringLiteral("actZoomIn"))->isEnabled());
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("Image1"))->size(), QSize(5, 3));
        // StatusPanel3 keeps the picture's own size whatever the zoom.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("StatusPanel3"))->text(), QStringLiteral("100x50"));
        QTest::keyClick(&window, Qt::Key_Escape);
        // Esc leaves the viewer open.
        QVERIFY(window.isVisible());
    }

    // The picture is written in the format the name's ending names, else in the
    // format of the filter the user chose (the first one, JPEG, unless changed).
    void exportWritesTheChosenFormat_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("magic");
        const QString jpeg = QStringLiteral("Bitmap Files (*.jpg *.jpeg)");
        const QString bitmap = QStringLiteral("Bitmap Files (*.bmp)");
        const QString png = QStringLiteral("Bitmap Files (*.png)");
        // With no ending the chosen filter decides; a .BMP ending is written as lowercase .bmp,
        // and .jpeg becomes .jpg even under the bitmap filter.
        QTest::newRow("no ending") << "pic" << jpeg << "pic.jpg" << QByteArray("\xFF\xD8");
        QTest::newRow("bitmap") << "pic.BMP" << jpeg << "pic.bmp" << QByteArray("BM");
        QTest::newRow("gif becomes jpeg") << "pic.gif" << jpeg << "pic.jpg" << QByteArray("\xFF\xD8");
        QTest::newRow("bitmap filter") << "pic" << bitmap << "pic.bmp" << QByteArray("BM");
        QTest::newRow("png filter") << "pic" << png << "pic.png" << QByteArray("\x89PNG");
        QTest::newRow("png ending") << "pic.png" << jpeg << "pic.png" << QByteArray("\x89PNG");
        QTest::newRow("jpeg ending, bitmap filter") << "pic.jpeg" << bitmap << "pic.jpg" << QByteArray("\xFF\xD8");
    }
    void exportWritesTheChosenFormat() {
        QFETCH(QString, chosen);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, magic);
        ScriptedMessageService::Scope messages;
        QTemporaryDir out;
        messages->files.enqueue(out.filePath(chosen));
        messages->saveFilters.enqueue(filter);
        TfrmImageDisp window;
        window.setPicture(sample());
        window.open(QStringLiteral("stored.jpg"));
        trigger(&window, "actExport");
        // lastFilter holds the filters offered to the save dialog, joined by ;; and they must
        // include the one chosen.
        QVERIFY(messages->lastFilter.split(QStringLiteral(";;")).contains(filter));
        QFile file(out.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(magic));
        // Exporting leaves the picture's stored name unchanged.
        QCOMPARE(window.pictureName(), QStringLiteral("stored.jpg"));
    }

    void unreadableFileChangesNothing() {
        ScriptedMessageService::Scope messages;
        const QString bad = files.filePath(QStringLiteral("bad.jpg"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no picture here");
        f.close();
        messages->files.enqueue(bad);
        TfrmImageDisp window;
        window.setPicture(sample());
        window.open(QStringLiteral("photo7.jpg"));  // a stored name: no such file, the copied picture stays
        trigger(&window, "actLoad");
        // texts_of(3) must hold exactly one message, the read error naming the bad file.
        QCOMPARE(messages->texts_of(3),
                 QStringList({QStringLiteral("读取文件：") + bad +
                              QStringLiteral("时发生错误！\n该文件不是标准格式的文件，或者该文件已经被损坏！")}));
        // Both the picture and its name stay as they were after the failed load.
        QCOMPARE(window.picture().size(), QSize(3, 2));
        QCOMPARE(window.pictureName(), QStringLiteral("photo7.jpg"));
    }

    // A photo loaded through the picture window is stored with the trainee and
    // shows again when the trainee is reopened, whatever format it came in.
    void loadedPhotoSurvivesTheSave_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("jpeg") << "photo.JPG" << QByteArray("JPG") << "photo.JPG";
        QTest::newRow("bitmap") << "photo.bmp" << QByteArray("BMP") << "photo.bmp";
        QTest::newRow("gif") << "photo.gif" << QByteArray("GIF") << "photo.jpg";
    }
    void loadedPhotoSurvivesTheSave() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);
        QFETCH(QString, storedName);
        ScriptedMessageService::Scope messages;
        TestHome home;
        QVERIFY(home.ok());
        FakeTraineeList list(home.dm());
        const QString path = writeFile(fileName, format);
        messages->files.enqueue(path);

        TfrmCltEdit editor(home.dm(), list);
        editor.prepare(TfrmCltEdit::NewTrainee);
        editor.show();
        // Registered before loadPicture, which opens the viewer modally; the load takes the queued
        // path and the save hands the picture back to the editor.
        whenModal(QStringLiteral("TfrmImageDisp"), [](QWidget* w) {
            trigger(w, "actLoad");
            trigger(w, "actSave");
        });
        editor.loadPicture();
        // Right after loading, the editor holds the full path, while the stored name is what the
        // database gets, for example photo.jpg for photo.gif.
        QCOMPARE(editor.pictureName(), path);
        QVERIFY(editor.save());
        QCOMPARE(home.dm().QueryText(QStringLiteral("select F_ImagePath from T_employee")), storedName);

        // Points the fake list at its first row, the trainee just saved.
        list.current = 0;
        TfrmCltEdit reopened(home.dm(), list);
        reopened.prepare(TfrmCltEdit::EditTrainee);
        QCOMPARE(reopened.pictureName(), storedName);
        QCOMPARE(reopened.picture().size(), QSize(3, 2));
        QVERIFY(messages->messages.isEmpty());
    }

    void clearedPhotoIsNotStored() {
        ScriptedMessageService::Scope messages;
        TestHome home;
        QVERIFY(home.ok());
        const PictureStore::Stored photo = PictureStore::forSave(sample(), QStringLiteral("p.jpg"));
        // The photo goes in as bound values, so the blob reaches the database as bytes.
        QVERIFY(home.dm().RunSQL(
            QStringLiteral("insert into T_employee (F_mainID, F_name, F_empImage, F_ImagePath) values (1, ?, ?, ?)"),
            {QStringLiteral("甲"), photo.blob, photo.fileName}));
        FakeTraineeList list(home.dm());
        TfrmCltEdit editor(home.dm(), list);
        editor.prepare(TfrmCltEdit::EditTrainee);
        editor.show();
        QCOMPARE(editor.pictureName(), QStringLiteral("p.jpg"));
        QSize copiedIn;
        whenModal(QStringLiteral("TfrmImageDisp"), [&](QWidget* w) {
            // The viewer opens on the editor's current 3x2 photo.
            copiedIn = static_cast<TfrmImageDisp*>(w)->picture().size();
            trigger(w, "actClear");
            trigger(w, "actSave");
        });
        editor.loadPicture();
        QCOMPARE(copiedIn, QSize(3, 2));
        // After clear and save the editor holds no picture, and the saved row then gets a null
        // blob and an empty name.
        QVERIFY(editor.picture().isNull());
        QVERIFY(editor.save());
        QSqlQuery q;
        QVERIFY(home.dm().OpenSQL(q, QStringLiteral("select F_empImage, F_ImagePath from T_employee")) && q.next());
        QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toString(), QString());
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
