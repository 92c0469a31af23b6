#pragma once

#include <QString>

// The product's maker label that the status bars carry.
inline QString makerLabel() { return QStringLiteral("Velmor驾校学员管理软件  服务电话：400-000-0000"); }
