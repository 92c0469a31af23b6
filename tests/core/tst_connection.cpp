#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "Connection.h"
#include "DataDm.h"
#include "HomeSetup.h"
#include "OwnConnection.h"
#include "ScriptedMessageService.h"
#include "ServerDatabase.h"
#include "TestHome.h"
#include "TestServer.h"
#include "TmpfsMount.h"

namespace {

struct RecordingHooks {
    QStringList statuses;
    int hidden = 0, shown = 0;
    ConnectionHooks hooks() {
        ConnectionHooks h;
        h.status = [this](const QString& s) { statuses.append(s); };
        h.hideSplash = [this] { ++hidden; };
        h.showSplash = [this] { ++shown; };
        return h;
    }
};

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

// While alive, the calling thread lacks the capability that lets root write
// where a folder's permissions forbid it, so the mode bits hold for root too.
class WithoutRootOverride {
public:
    WithoutRootOverride() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        ok_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutRootOverride() {
        if (ok_) syscall(SYS_capset, &header_, saved_);
    }
    bool ok() const { return ok_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool ok_ = false;
};

}  // namespace

class TestConnection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultFolderIsHomeData_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("no config.ini") << QByteArray();
        QTest::newRow("ds empty") << QByteArray("[config]\nds=\n");
        QTest::newRow("ds blank") << QByteArray("[Config]\nDS=   \n");
    }
    void defaultFolderIsHomeData() {
        QFETCH(QByteArray, config);
        QTemporaryDir tmp;
        QString error;
        QVERIFY(HomeSetup::initHome(tmp.path(), &error));
        QFile::remove(tmp.filePath("config.ini"));
        if (!config.isNull()) writeFile(tmp.filePath("config.ini"), config);
        TdmData dm{AppHome(tmp.path())};
        QCOMPARE(dm.databasePath(), tmp.filePath("data/DovOrerData.db"));
        ScriptedMessageService::Scope messages;
        RecordingHooks rec;
        QVERIFY(connectWithRecovery(dm, rec.hooks()));
        QVERIFY(dm.isReady());
        QCOMPARE(rec.statuses, QStringList({"正在连接数据库 .....", "连接成功，正在登录 ..."}));
        QCOMPARE(rec.hidden, 0);
    }

    void recoveryStoresTheChosenFolderAndRetries() {
        QTemporaryDir tmp;
        QString error;
        QVERIFY(HomeSetup::initHome(tmp.filePath("school"), &error));
        // The program's own home has no database: ds names a folder without one.
        writeFile(tmp.filePath("prog/config.ini"),
                  "; kept\n[CONFIG]\nDs=" + tmp.filePath("empty/").toUtf8() + "\nibak=2\n");
        TdmData dm{AppHome(tmp.filePath("prog"))};

        ScriptedMessageService::Scope messages;
        // First a file in a folder that also lacks the database, then any file of the school's data folder.
        messages->files.enqueue(tmp.filePath("elsewhere/other.db"));
        messages->files.enqueue(tmp.filePath("school/data/any.db"));
        RecordingHooks rec;
        QVERIFY(connectWithRecovery(dm, rec.hooks()));
        QCOMPARE(messages->lastTitle, QString("连接网络数据库"));
        QCOMPARE(messages->lastFilter, QString("SQLite数据库 (*.db)"));
        QCOMPARE(rec.hidden, 2);
        QCOMPARE(rec.shown, 2);
        QCOMPARE(dm.config().readString("config", "ds"), tmp.filePath("school/data") + "/");
        QCOMPARE(dm.config().readInt("config", "ibak"), 2);
        QVERIFY(dm.QueryInt("select count(*) from OperList") > 0);
        // Nothing was created in the folders that had no database.
        QVERIFY(!QFileInfo::exists(tmp.filePath("empty/DovOrerData.db")));
        QVERIFY(!QFileInfo::exists(tmp.filePath("elsewhere/DovOrerData.db")));
        QVERIFY(messages->messages.isEmpty());
    }

    void badFilesLeadToTheDialogAndAreLeftAlone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not sqlite") << QByteArray(
            "这不是数据库 this is not a database at all, just text......");
        QTest::newRow("empty file") << QByteArray("");
        QTest::newRow("truncated header") << QByteArray("SQLite format 3\0\x10\0", 19);
    }
    void badFilesLeadToTheDialogAndAreLeftAlone() {
        QFETCH(QByteArray, content);
        QTemporaryDir tmp;
        const QString path = tmp.filePath("data/DovOrerData.db");
        writeFile(path, content);
        TdmData dm{AppHome(tmp.path())};
        ScriptedMessageService::Scope messages;
        messages->files.enqueue(QString());  // the user cancels
        RecordingHooks rec;
        QVERIFY(!connectWithRecovery(dm, rec.hooks()));
        QVERIFY(!dm.isReady());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }

    void backupAndRestoreLeftoversAreClearedAtStart() {
        TestHome home;
        const QString folder = home.path("backup");
        QVERIFY(QDir().mkpath(folder + "/dp20240106.back.part"));  // a folder, not a file of ours
        QVERIFY(home.dm().RunSQL("update SysInfo set F_BakPath = ?", {folder}));
        // Two backups cut short; the rest belongs to the school or to other programs.
        const QStringList leftovers = {"dp20240105.back.part", "dp20231231.back.part",
                                       "dp20240105-093000.back.part", "dp20240105-093000-清理前.back.part"};
        const QStringList others = {
            "dp20240105.back", "dp20240105.back.part.txt", "dp2024.back.part", "dp20241399.back.part",
            "school.part",     "DP20240105.BACK.PART",     "notes.txt",        "dp20240105-0930.back.part"};
        for (const QString& name : leftovers + others) writeFile(folder + "/" + name, "half a copy");
        // A restore cut short leaves its new database half written beside the old one.
        const QString restoreLeftover = home.dm().databasePath() + ".part";
        writeFile(restoreLeftover, "half a database");

        ScriptedMessageService::Scope messages;
        RecordingHooks rec;
        QVERIFY(connectWithRecovery(home.dm(), rec.hooks()));
        for (const QString& name : leftovers)
            QVERIFY2(!QFileInfo::exists(folder + "/" + name), qPrintable(name));
        for (const QString& name : others)
            QVERIFY2(QFileInfo(folder + "/" + name).isFile(), qPrintable(name));
        QVERIFY(QFileInfo(folder + "/dp20240106.back.part").isDir());
        QVERIFY(!QFileInfo::exists(restoreLeftover));
        QVERIFY(messages->messages.isEmpty());
    }

    // SQLite needs to create its journal beside the database to save anything, so
    // a folder that can only be read opens fine and fails at the first save.
    void readOnlyDatabaseFolderIsToldOnceAtStart_data() {
        QTest::addColumn<bool>("readOnlyMount");
        QTest::newRow("folder without write permission") << false;
        QTest::newRow("read-only file system") << true;
    }
    void readOnlyDatabaseFolderIsToldOnceAtStart() {
        SKIP_ON_SERVER("about the folder of a SQLite file");
        QFETCH(bool, readOnlyMount);
        TestHome home(3);
        QVERIFY(home.ok());
        const QString data = home.path("data");
        std::unique_ptr<TmpfsMount> mount;
        std::unique_ptr<WithoutRootOverride> withoutOverride;
        QString folder = data;
        if (readOnlyMount) {
            folder = home.path("mounted");
            mount = std::make_unique<TmpfsMount>(folder);
            if (!mount->mounted()) QSKIP("this machine does not let the test mount a tmpfs");
            QVERIFY(QFile::copy(home.dm().databasePath(), folder + "/DovOrerData.db"));
            QVERIFY(home.dm().config().writeString("config", "ds", folder + "/"));
            QVERIFY(mount->makeReadOnly());
        } else {
            QVERIFY(QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                    QFileDevice::ReadOther | QFileDevice::ExeOther));
            withoutOverride = std::make_unique<WithoutRootOverride>();
        }
        const auto writableAgain = qScopeGuard([&] {
            QFile::setPermissions(data,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        home.dm().close();

        ScriptedMessageService::Scope messages;
        RecordingHooks rec;
        QVERIFY(connectWithRecovery(home.dm(), rec.hooks()));
        QCOMPARE(messages->messages.size(), 1);
        const QStringList warnings = messages->texts_of(2);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains("只能读取") &&
                     warnings.first().contains(QDir::toNativeSeparators(folder)),
                 qPrintable(warnings.first()));
        // The splash steps aside for the message.
        QCOMPARE(rec.hidden, 1);
        QCOMPARE(rec.shown, 1);
        // The office can still look at its records; saving indeed fails.
        QCOMPARE(home.dm().QueryInt("select count(*) from T_employee"), 3);
        QCOMPARE(messages->messages.size(), 1);
        QVERIFY(!home.dm().RunSQL("update SysInfo set F_Code = ?", {"新名称"}));
    }

    void writableDatabaseFolderStartsWithoutAMessage() {
        TestHome home;
        ScriptedMessageService::Scope messages;
        RecordingHooks rec;
        QVERIFY(connectWithRecovery(home.dm(), rec.hooks()));
        QVERIFY(messages->messages.isEmpty());
        QCOMPARE(rec.hidden, 0);
        QVERIFY(QDir(home.path("data")).entryList({".velmor-probe*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // A server that cannot be reached leads to the recovery dialog, which shows
    // the address and why it failed; an address with a password in it is
    // refused, and the server chosen is what config.ini keeps.
    void unreachableServerLeadsToTheRecoveryChoice() {
        if (!TestServer::enabled())
            QSKIP("needs the PostgreSQL cluster of scripts/test (VELMOR_TEST_SERVER)");
        TestHome home;
        QVERIFY(home.ok());
        const QString good = home.serverUri();
        const QString unreachable = ServerUri::withDatabase(good, "velmor_no_such_database");
        QVERIFY(home.dm().config().writeString("config", "server", unreachable));
        home.dm().close();

        ScriptedMessageService::Scope messages;
        messages->databases.enqueue(
            DatabaseLocation{DatabaseLocation::Server, "postgresql://admin:secret@localhost/school"});
        messages->databases.enqueue(DatabaseLocation{DatabaseLocation::Server, good});
        RecordingHooks rec;
        QVERIFY(connectWithRecovery(home.dm(), rec.hooks()));
        QCOMPARE(messages->lastTitle, QString("连接网络数据库"));
        QCOMPARE(messages->lastServerUri, unreachable);
        QCOMPARE(rec.hidden, 2);
        // The address with a password was refused: the dialog came again with what config.ini still held.
        const QStringList warnings = messages->texts_of(MessageService::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains("不能含有密码"), qPrintable(warnings.first()));
        QCOMPARE(home.dm().config().readString("config", "server"), good);
        QVERIFY(!readFile(home.dm().config().path()).contains("secret"));
        QVERIFY(home.dm().usesServer());
        QVERIFY(home.dm().QueryInt("select count(*) from OperList") > 0);
    }

    void firstFailureShowsWhyTheServerRefused() {
        if (!TestServer::enabled())
            QSKIP("needs the PostgreSQL cluster of scripts/test (VELMOR_TEST_SERVER)");
        TestHome home;
        const QString unreachable = ServerUri::withDatabase(home.serverUri(), "velmor_no_such_database");
        QVERIFY(home.dm().config().writeString("config", "server", unreachable));
        home.dm().close();
        ScriptedMessageService::Scope messages;
        messages->databases.enqueue(std::nullopt);  // the user cancels
        RecordingHooks rec;
        QVERIFY(!connectWithRecovery(home.dm(), rec.hooks()));
        QCOMPARE(messages->lastServerUri, unreachable);
        QVERIFY2(messages->lastServerProblem.contains("velmor_no_such_database"),
                 qPrintable(messages->lastServerProblem));
        QVERIFY(!home.dm().isReady());
    }

    // Choosing a file again takes the school back to its file: the server's
    // address is cleared, the folder kept.
    void choosingAFileLeavesTheServer() {
        if (!TestServer::enabled())
            QSKIP("needs the PostgreSQL cluster of scripts/test (VELMOR_TEST_SERVER)");
        TestHome home;
        QVERIFY(home.dm().config().writeString(
            "config", "server", ServerUri::withDatabase(home.serverUri(), "velmor_no_such_database")));
        home.dm().close();
        ScriptedMessageService::Scope messages;
        messages->databases.enqueue(DatabaseLocation{DatabaseLocation::File, home.path("data/any.db")});
        RecordingHooks rec;
        QVERIFY(connectWithRecovery(home.dm(), rec.hooks()));
        QVERIFY(!home.dm().usesServer());
        QCOMPARE(home.dm().config().readString("config", "ds"), home.path("data") + "/");
        QVERIFY(!isServer(home.dm().database()));
        QVERIFY(home.dm().QueryInt("select count(*) from OperList") > 0);
    }

    // A password written into config.ini is never used: the office is told to keep it elsewhere.
    void aPasswordInConfigIsRefused() {
        if (!TestServer::enabled())
            QSKIP("needs the PostgreSQL cluster of scripts/test (VELMOR_TEST_SERVER)");
        TestHome home;
        QVERIFY(home.dm().config().writeString("config", "server", home.serverUri() + " password='secret'"));
        QString error;
        QVERIFY(!home.dm().open(&error));
        QVERIFY2(error.contains("密码不能明文保存"), qPrintable(error));
    }

    // A server that wants a password libpq's files do not hold asks for it at
    // start-up, once; it is kept for the run, never written.
    void aServerPasswordIsAskedOnceAndNeverStored() {
        if (!TestServer::enabled())
            QSKIP("needs the PostgreSQL cluster of scripts/test (VELMOR_TEST_SERVER)");
        TestHome home;
        const QString withPassword = TestServer::passwordUser(home.serverUri());
        if (withPassword.isEmpty()) QSKIP("the cluster has no user that logs in with a password");
        QVERIFY(home.dm().config().writeString("config", "server", withPassword));
        home.dm().close();
        ScriptedMessageService::Scope messages;
        messages->texts.enqueue(QString("wrong"));
        messages->texts.enqueue(QString(TestServer::kPassword));
        RecordingHooks rec;
        QVERIFY(connectWithRecovery(home.dm(), rec.hooks()));
        QCOMPARE(messages->lastPromptTitle, QString("连接数据库服务器"));
        QVERIFY2(messages->lastPromptLabel.startsWith("密码不正确") &&
                     messages->lastPromptLabel.contains("velmor_password@"),
                 qPrintable(messages->lastPromptLabel));
        QVERIFY(messages->lastPromptHidden);
        QVERIFY(home.dm().QueryInt("select count(*) from OperList") > 0);
        QVERIFY(!readFile(home.dm().config().path()).contains(TestServer::kPassword));
        // A reopen later in the run needs no second prompt.
        home.dm().close();
        QVERIFY(home.dm().open());
        QVERIFY(messages->texts.isEmpty());
        forgetServerPassword(withPassword);
    }

    // The server ends the seat's connection (a restart, a dropped network): the
    // operation under way fails with its message, the next one connects afresh.
    void aLostServerConnectionIsOpenedAfresh() {
        if (!TestServer::enabled())
            QSKIP("needs the PostgreSQL cluster of scripts/test (VELMOR_TEST_SERVER)");
        TestHome home;
        TdmData& dm = home.dm();
        const qint64 pid = dm.QueryInt("select pg_backend_pid()");
        QVERIFY(withOwnConnection(dm.address(), [pid](QSqlDatabase& other) {
            QSqlQuery q(other);
            q.prepare("select pg_terminate_backend(?)");
            q.addBindValue(pid);
            return q.exec();
        }));
        ScriptedMessageService::Scope messages;
        QCOMPARE(dm.QueryInt("select count(*) from OperList"), 0);
        QCOMPARE(messages->texts_of(MessageService::Error).size(), 1);
        QCOMPARE(dm.QueryInt("select count(*) from OperList"), 1);
        QVERIFY(dm.QueryInt("select pg_backend_pid()") != pid);
        QCOMPARE(messages->messages.size(), 1);
    }

    void missingFileIsNeverCreated() {
        QTemporaryDir tmp;
        TdmData dm{AppHome(tmp.path())};
        QString error;
        QVERIFY(!dm.open(&error));
        QVERIFY(error.contains("找不到"));
        QVERIFY(!QFileInfo::exists(tmp.filePath("data/DovOrerData.db")));
        ScriptedMessageService::Scope messages;
        QCOMPARE(dm.QueryInt("select 1"), 0);  // an operation on a missing database fails with its message
        QCOMPARE(messages->texts_of(3), QStringList({"操作失败，请检查数据连接... "}));
        QVERIFY(!QFileInfo::exists(tmp.filePath("data/DovOrerData.db")));
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
