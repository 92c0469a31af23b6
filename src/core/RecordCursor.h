#pragma once

#include <QString>
#include <QVariant>

// A list of records an editor works on: the main window's trainee list, a
// detail pane, a list window. The editor reads the current record's key
// through it, walks it with its record navigator and, after a save, has the
// list read again and stand on the saved record.
class RecordCursor {
public:
    enum class Move { First, Prior, Next, Last };

    virtual ~RecordCursor() = default;

    virtual int rowCount() const = 0;
    // A column of the current row; null when the list has no current row.
    virtual QVariant value(const QString& column) const = 0;
    // False when the current row did not change.
    virtual bool move(Move to) = 0;
    // Reads the rows again and makes the first row whose column equals the value
    // current; a null value makes the last row current.
    virtual void reopenAt(const QString& column, const QVariant& value) = 0;
};
