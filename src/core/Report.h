#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "ReportSource.h"

class AppHome;

// The rows of one band of a report's body, each rendered when asked for: a
// list of a school's whole history is never held as one text.
class RenderedRows {
public:
    virtual ~RenderedRows() = default;
    virtual int count() const = 0;
    virtual QString html(int row) const = 0;
    // The row's table cells as ReportCells::parseRow() reads them from html(row);
    // false when the row is not a plain table row.
    virtual bool cells(int row, QStringList* cells) const;
};

// What a template renders to: HTML for the body, the page header and footer
// repeated on every page (their page tokens still open), the page setup and
// the pictures the HTML refers to as "report-picture:<n>".
struct RenderedReport {
    // The body in order: bodyParts[0], the rows of bodyRows[0], bodyParts[1],
    // and so on, one part more than there are row bands. The bands at the top
    // level of the body are kept as rows, so a long list can be paged row by row;
    // a band whose rows hold pictures or page settings is rendered into the parts.
    QStringList bodyParts{QString()};
    QList<std::shared_ptr<const RenderedRows>> bodyRows;
    QString pageHeaderHtml;
    QString pageFooterHtml;
    bool landscape = false;
    double marginMm = 10;
    QList<QByteArray> pictures;

    // The whole body as one text, every row in it.
    QString bodyHtml() const;
    // A header or footer with its page number and page count filled in.
    static QString forPage(const QString& html, int page, int pages);
    // What stands for the page number and the page count until then.
    static QString pageMark();
    static QString pageCountMark();
    static QString pictureUrl(int index) { return QStringLiteral("report-picture:%1").arg(index); }
};

// One report object: a template, the named text objects and the data sources
// bound to it. Windows own one each; rendering is plain text work, so the
// whole template language is testable without any window. The language is
// described in the README delivered with the templates in Qr/.
class Report {
public:
    static QString templateExtension() { return QStringLiteral(".vrpt"); }
    // Qr/<base name>.vrpt in the program home.
    static QString templatePath(const AppHome& home, const QString& baseName);

    // Loads a template; a missing or unreadable file leaves an empty template
    // without a file name, which renders an empty report. Returns whether it was read.
    bool loadFromFile(const QString& path);
    bool saveToFile(const QString& path);
    const QString& fileName() const { return fileName_; }
    const QString& templateText() const { return template_; }
    void setTemplateText(const QString& text) { template_ = text; }

    void setText(const QString& object, const QString& value) { texts_.insert(object.toLower(), value); }
    void clearTexts() { texts_.clear(); }
    void setPicture(const QString& name, const QByteArray& bytes) { pictures_.insert(name.toLower(), bytes); }
    void setSchoolName(const QString& name) { school_ = name; }
    void setPrintDate(const QDate& date) { printDate_ = date; }
    // A missing text object or picture is empty: the template prints nothing there.
    QString text(const QString& object) const { return texts_.value(object.toLower()); }
    QByteArray picture(const QString& name) const { return pictures_.value(name.toLower()); }
    const QString& schoolName() const { return school_; }
    // Today unless a date was set.
    QDate printDate() const { return printDate_.isValid() ? printDate_ : QDate::currentDate(); }

    // Binding a source replaces any earlier one of the same user name.
    void bind(const ReportSource& source);
    void unbind(const QString& name);
    const ReportSource* source(const QString& name) const;
    const QList<ReportSource>& sources() const { return sources_; }
    // Forgets the bound rows and pictures once a window has what it shows; the
    // template and the text objects stay.
    void clearData();
    // True when the template prints every row of the source (a band over it, a
    // sum or a count); otherwise it reads at most the source's current row.
    bool usesEveryRow(const QString& source) const;

    // bandRowLimit >= 0 stops every band after that many rows (the designer's live
    // view of a long list); sums and counts still cover every row. The result
    // keeps what its rows need (a copy of this report, sharing the rows), so
    // the report may be cleared afterwards.
    RenderedReport render(int bandRowLimit = -1) const;

private:
    QString fileName_;
    QString template_;
    QHash<QString, QString> texts_;
    QHash<QString, QByteArray> pictures_;
    QList<ReportSource> sources_;
    QString school_;
    QDate printDate_;
};
