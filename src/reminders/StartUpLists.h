#pragma once

#include <QString>
#include <functional>

class QDialog;
class TdmData;

// The lists the office may ask to see at every start, each with its tick in
// config.ini: the due reminders and the exam deadline warnings.
namespace StartUpLists {

inline const QString section = QStringLiteral("set");
inline const QString dueRemindersKey = QStringLiteral("awokeflag");
inline const QString examDeadlinesKey = QStringLiteral("deadlineflag");

// Whether the office asked to see the list at start; false until it did.
bool asked(TdmData& dm, const QString& key);
// Keeps the tick for the next start.
void remember(TdmData& dm, const QString& key, bool ticked);

// Shows the list without blocking the main window, above it, and frees it when
// it closes; a list with no rows is closed at once. The window while it stays
// open, else nullptr.
QDialog* show(QDialog* list, const std::function<int()>& rowCount);

}  // namespace StartUpLists
