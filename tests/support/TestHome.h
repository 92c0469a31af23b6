#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "DataDm.h"

// A program home in a temporary folder with a freshly delivered database and an
// open data module on it, as the program has after start-up. On the suite's
// server run (TestServer) the database is a fresh one of its own on the
// throw-away cluster, named in config.ini, and dropped afterwards.
class TestHome {
public:
    // demoTrainees > 0 also fills demo records.
    explicit TestHome(int demoTrainees = 0);
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    // The server database's URI on the server run; empty on SQLite.
    QString serverUri() const { return serverUri_; }

    QString dir() const { return tmp_.path(); }
    QString path(const QString& name) const { return tmp_.filePath(name); }
    TdmData& dm() { return *dm_; }
    bool ok() const { return ok_; }

private:
    QTemporaryDir tmp_;
    QString serverUri_;
    std::unique_ptr<TdmData> dm_;
    bool ok_ = false;
};
