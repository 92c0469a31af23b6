#pragma once

#include <QPlainTextEdit>
#include <QSqlRecord>

// The read-only box on the left of the make-up, payment and reminder editors:
// the trainee the record belongs to, one line per fact.
class TraineeSummary : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TraineeSummary(QWidget* parent = nullptr);

    void show(const QSqlRecord& trainee);
    static QString text(const QSqlRecord& trainee);
};
