#pragma once

#include <QStringList>

// velmor-tool init DIR / demo DIR --trainees N: a new program home, the demo one filled with records.
int runHomeTool(const QStringList& args);
