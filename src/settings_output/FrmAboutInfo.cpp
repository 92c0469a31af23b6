/*
 * Builds the 关于我们 dialog: a painted picture beside a column of labels holding title and version,
 * site, mail, phone, data folder and a note, with one OK button below. The helper line makes a
 * named label, and link wraps its text in an escaped anchor whose activation opens the target
 * through QDesktopServices. run shows the window modally and returns when it closes.
 */
#include "FrmAboutInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "DispFormPos.h"
#include "Links.h"
#include "MakerLabel.h"
#include "ProgramPicture.h"

namespace {

QLabel* line(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A link that opens through the desktop; the pointer turns into a hand over it.
QLabel* link(QWidget* parent, const char* name, const QString& caption, const QString& text, const QUrl& target) {
    // Both the address and the visible text are HTML-escaped, so an & or < in a folder name or
    // address cannot break the rich text.
    QLabel* label = line(parent, name, caption + QStringLiteral("<a href=\"%1\">%2</a>")
                                                     .arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                                          text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not follow links by itself, so this slot hands each activated url to the
    // desktop, which opens http, mailto and file urls in their own programs.
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    return label;
}

}  // namespace

TfrmAboutInfo::TfrmAboutInfo(const QString& homeDir, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmAboutInfo"));
    setWindowTitle(QStringLiteral("关于我们"));

    // The picture is painted into a 144x96 pixmap, and the painter must end before the pixmap is
    // handed to the label.
    QPixmap scene(144, 96);
    QPainter painter(&scene);
    paintProgramPicture(painter, scene.rect());
    painter.end();
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(scene);

    QLabel* title = line(this, "lblTitle", programTitle() + versionText());
    QFont big = title->font();
    // The title is four points larger than the label's default font, and bold.
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(link(this, "lblSite", QStringLiteral("网址："), makerSite(), QUrl(makerSite())));
    text->addWidget(link(this, "lblMail", QStringLiteral("邮箱："), makerMail(),
                         mailUrl(makerMail(), programTitle().trimmed() + QStringLiteral("咨询"))));
    text->addWidget(line(this, "lblPhone", QStringLiteral("服务电话：") + makerPhone()));
    // A long folder keeps its start and its end in view; the whole of it is in the tip.
    const QString folder = QDir::toNativeSeparators(homeDir);
    // Width of 24 wide characters; it elides the folder and is also the note's minimum width, so
    // the two line up.
    const int noteWidth = fontMetrics().horizontalAdvance(QStringLiteral("汉")) * 24;
    QLabel* home = link(this, "lblHome", QStringLiteral("数据目录："),
                        fontMetrics().elidedText(folder, Qt::ElideMiddle, noteWidth), QUrl::fromLocalFile(homeDir));
    home->setToolTip(folder);
    text->addWidget(home);
    text->addWidget(line(this, "lblRights", QStringLiteral("Velmor 版权所有，保留一切权利。")));
    QLabel* note = line(this, "lblNote",
                        QStringLiteral("本软件为驾校办公室管理学员档案、补考、收款、提醒、员工和车辆档案而设计，"
                                       "数据保存在本机的 SQLite 数据库中，请定期备份。"));
    note->setWordWrap(true);
    note->setMinimumWidth(noteWidth);
    text->addWidget(note);
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(text, 1);

    QPushButton* ok = plainButton(this, "btnOK", QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttonRow({ok}));
    // The window takes exactly the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmAboutInfo::run(const QString& homeDir, QWidget* parent) {
    TfrmAboutInfo window(homeDir, parent);
    DispFormPos(&window, 1);
    window.exec();
}
