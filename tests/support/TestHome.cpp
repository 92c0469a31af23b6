/*
 * Builds a program home in the temporary folder and, on the server run, points its config.ini at a
 * fresh server database. It then opens a data module on the home and fills demo trainees when
 * asked. Each failure goes to QTest::qFail and returns early, so ok() stays false.
 */
#include "TestHome.h"

#include <QTest>

#include "DemoData.h"
#include "HomeSetup.h"
#include "IniFile.h"
#include "TestServer.h"

TestHome::TestHome(int demoTrainees) {
    QString error;
    if (!HomeSetup::initHome(tmp_.path(), &error)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot create test home: ") + error), __FILE__, __LINE__);
        return;
    }
    if (TestServer::enabled()) {
        serverUri_ = TestServer::createDatabase(&error);
        if (serverUri_.isEmpty() ||
            !IniFile(AppHome(tmp_.path()).configPath()).writeString(QStringLiteral("config"), QStringLiteral("server"), serverUri_)) {
            QTest::qFail(qPrintable(QStringLiteral("cannot make the test home's server database: ") + error), __FILE__, __LINE__);
            return;
        }
    }
    dm_ = std::make_unique<TdmData>(AppHome(tmp_.path()));
    ok_ = dm_->open(&error);
    if (ok_ && demoTrainees > 0) ok_ = DemoData::fill(dm_->database(), demoTrainees, &error);
    if (!ok_) QTest::qFail(qPrintable(QStringLiteral("cannot open test home: ") + error), __FILE__, __LINE__);
}

TestHome::~TestHome() {
    // The data module is closed before its server database is dropped.
    dm_.reset();
    if (!serverUri_.isEmpty()) TestServer::dropDatabase(serverUri_);
}
