#pragma once

#include <QString>

// Opens a file with the desktop's program for its kind (a workbook with the
// spreadsheet program, a text with the editor). Without a desktop - the tests
// run offscreen - nothing is started; they look at the file instead.
void openOnDesktop(const QString& path);
