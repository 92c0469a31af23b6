/*
 * Holds the keys of T_employee in F_ID order, with the index of the current one, and answers the
 * editor's RecordCursor calls from them. value reads a column of the current row, move steps the
 * index, and reopenAt reloads the keys and finds a row by one column's value. Each reopenAt by
 * F_ID adds the saved trainee's name to shownNames for tests to compare.
 */
#pragma once

#include <QSqlQuery>
#include <QStringList>

#include "DataDm.h"
#include "RecordCursor.h"

// The main window's trainee list as the editor sees it: every trainee in key order.
class FakeTraineeList : public RecordCursor {
public:
    explicit FakeTraineeList(TdmData& dm) : dm_(dm) { reload(); }

    QList<qint64> ids;
    int current = -1;
    QStringList shownNames;  // what each save asked the list to show

    void reload() {
        ids.clear();
        QSqlQuery q;
        if (dm_.OpenSQL(q, QStringLiteral("select F_ID from T_employee order by F_ID")))
            while (q.next()) ids << q.value(0).toLongLong();
        // After a reload the old index is kept but clamped into range. With three keys and current
        // at 5 it becomes 2, and an empty table gives -1.
        current = ids.isEmpty() ? -1 : std::clamp(current, 0, int(ids.size()) - 1);
    }
    // A key not in the list gives index -1, so value then returns nothing and currentTraineeId
    // returns 0.
    void setCurrent(qint64 id) { current = int(ids.indexOf(id)); }
    qint64 currentTraineeId() const { return current >= 0 ? ids[current] : 0; }

    int rowCount() const override { return int(ids.size()); }
    QVariant value(const QString& column) const override {
        if (current < 0) return {};
        if (column == QLatin1String("F_ID")) return currentTraineeId();
        return dm_.QueryText(QStringLiteral("select %1 from T_employee where F_ID = ?").arg(column), {currentTraineeId()});
    }
    bool move(Move to) override {
        const int last = int(ids.size()) - 1;
        int target = current;
        switch (to) {
        case Move::First: target = 0; break;
        case Move::Prior: target = std::max(0, current - 1); break;
        case Move::Next: target = std::min(last, current + 1); break;
        case Move::Last: target = last; break;
        }
        // Returns false when the list is empty or the target equals the current row. First on the
        // first row and Next on the last are examples.
        if (target == current || last < 0) return false;
        current = target;
        return true;
    }
    // The current row becomes the first row, in key order, whose column equals the value. When no
    // row matches, the clamped index from reload stays.
    void reopenAt(const QString& column, const QVariant& value) override {
        if (column == QLatin1String("F_ID"))
            shownNames << dm_.QueryText(QStringLiteral("select F_name from T_employee where F_ID = ?"), {value});
        reload();
        QSqlQuery q;
        if (dm_.OpenSQL(q, QStringLiteral("select F_ID, %1 from T_employee order by F_ID").arg(column)))
            while (q.next())
                if (q.value(1) == value) return setCurrent(q.value(0).toLongLong());
    }

private:
    TdmData& dm_;
};
