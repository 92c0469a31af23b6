#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The texts of a report table's cells as a browser shows them: character
// references decoded, runs of blanks shown as one (none at a line's start),
// line breaks kept, each cell trimmed. A long list is paged row by row from
// these texts, so they must be exactly what the table would show.
namespace ReportCells {

// What a row of markup holds, told in order to a visitor.
class RowVisitor {
public:
    virtual ~RowVisitor() = default;
    virtual void openCell() = 0;
    virtual void closeCell() = 0;
    virtual void whitespace() = 0;
    virtual void character(QChar c) = 0;
    virtual void decoded(const QString& text) = 0;
    virtual void lineBreak() = 0;
};

// Walks one table row of markup; false for anything but plain cells (text,
// character references and line breaks in cells that span nothing).
bool walkRow(QStringView html, RowVisitor& visitor);

// The cells of one table row of markup; false for anything but plain cells.
bool parseRow(QStringView html, QStringList* cells);

// One cell's text, built as walkRow() reads it.
class Cell {
public:
    void clear();
    void whitespace();
    void character(QChar c);
    void decoded(const QString& text);
    void lineBreak();
    // A value as the report writes it into markup (ReportValues::escaped) and
    // the markup reads back, without the markup in between.
    void value(const QString& text);
    QString text() const { return text_.trimmed(); }

private:
    QString text_;
    bool space_ = false;
};

}  // namespace ReportCells
