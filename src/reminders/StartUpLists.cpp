/*
 * Keeps the start-up ticks in the set section of config and shows a start-up list without
 * blocking.
 */
#include "StartUpLists.h"

#include <QDialog>

#include "DataDm.h"
#include "DispFormPos.h"

namespace StartUpLists {

bool asked(TdmData& dm, const QString& key) { return dm.config().readBool(section, key, false); }

void remember(TdmData& dm, const QString& key, bool ticked) { dm.config().writeBool(section, key, ticked); }

QDialog* show(QDialog* list, const std::function<int()>& rowCount) {
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setWindowFlag(Qt::WindowStaysOnTopHint);
    DispFormPos(list, 0);
    list->show();
    // rowCount is called only after show(); an empty list is closed, and WA_DeleteOnClose then
    // frees it, so nullptr tells the caller the window is gone.
    if (rowCount() > 0) return list;
    list->close();
    return nullptr;
}

}  // namespace StartUpLists
