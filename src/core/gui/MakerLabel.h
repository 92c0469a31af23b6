#pragma once

#include <QString>

// What the program says about itself and its maker: the title and version in
// the main window's caption, the maker's contacts in the status bars and the
// about box.

// The program title, with the trailing blank the main window's caption and the exit question use.
inline QString programTitle() { return QStringLiteral("Velmor驾校学员管理软件 "); }
inline QString versionText() { return QStringLiteral("v1.80(企业版) "); }

inline QString makerSite() { return QStringLiteral("https://velmor.example/"); }
inline QString makerMail() { return QStringLiteral("support@velmor.example"); }
inline QString makerPhone() { return QStringLiteral("400-000-0000"); }

// The product's maker label that the status bars carry.
inline QString makerLabel() { return programTitle().trimmed() + QStringLiteral("  服务电话：") + makerPhone(); }
