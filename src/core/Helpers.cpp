#include "Helpers.h"

#include <sodium.h>
#include <sqlite3.h>

#include <QSqlQuery>
#include <array>

#include "OwnConnection.h"
#include "SqliteHandle.h"

namespace {
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}
}  // namespace

std::optional<QString> SavePass(const QString& password) {
    if (password.isEmpty()) return QString();
    if (!sodiumReady()) return std::nullopt;
    const QByteArray bytes = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return QString::fromLatin1(hashed);
}

QString passwordHashFailedText() {
    return QStringLiteral("无法加密口令（可能是内存不足），口令没有保存，请关闭其他程序后重试！");
}

bool CheckPass(const QString& stored, const QString& typed) {
    if (stored.isEmpty()) return typed.isEmpty();
    if (!sodiumReady()) return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), bytes.size()) == 0;
}

namespace {

// The steps of a compaction. SQLite tells how many of its instructions a
// statement has run, not how many are left; measured on school databases of
// 100,000 and 1,000,000 trainees each step runs about this many thousand
// instructions per database page and takes about this share of the time.
struct CompactionStep {
    const char* sql;
    double callsPerPage;
    int permille;
};
constexpr std::array<CompactionStep, 3> kCompactionSteps{{
    {"PRAGMA integrity_check", 0.66, 700},
    {"VACUUM", 0.34, 260},
    {"ANALYZE", 0.48, 40},
}};
constexpr int kInstructionsPerCall = 1000;

struct CompactionProgress {
    const std::function<void(int)>* report;
    double expected = 1;  // calls the step should take
    int from = 0, span = 0, calls = 0;

    static int onCall(void* self) {
        auto* p = static_cast<CompactionProgress*>(self);
        // The estimate may fall short: the bar then waits at the step's end.
        const double done = std::min(1.0, ++p->calls / p->expected);
        (*p->report)(p->from + int(done * p->span));
        return 0;
    }
};

}  // namespace

bool CompactDatabase(const QString& path, const std::function<void(int)>& progress) {
    return withOwnConnection(path, [&progress](QSqlDatabase& db) {
        QSqlQuery q(db);
        // A larger page cache than the program's: the check and the rebuild read every page.
        q.exec(QStringLiteral("PRAGMA cache_size = -131072"));
        const double pages = q.exec(QStringLiteral("PRAGMA page_count")) && q.next() ? q.value(0).toDouble() : 0;
        q.finish();
        sqlite3* handle = sqliteHandle(db);
        CompactionProgress state{&progress};
        if (progress && handle) sqlite3_progress_handler(handle, kInstructionsPerCall, &CompactionProgress::onCall, &state);
        bool ok = true;
        for (const CompactionStep& step : kCompactionSteps) {
            state.expected = std::max(1.0, pages * step.callsPerPage);
            state.span = step.permille;
            state.calls = 0;
            ok = q.exec(QString::fromLatin1(step.sql));
            // Anything but a single "ok" is a damaged file: it is not rebuilt.
            if (ok && &step == &kCompactionSteps.front())
                ok = q.next() && q.value(0).toString() == QLatin1String("ok");
            q.finish();
            if (!ok) break;
            state.from += step.permille;
        }
        if (handle) sqlite3_progress_handler(handle, 0, nullptr, nullptr);
        if (ok && progress) progress(1000);
        return ok;
    });
}

bool CompactDatabase(const DatabaseAddress& address, const std::function<void(int)>& progress) {
    if (address.serverUri.isEmpty()) return CompactDatabase(address.filePath, progress);
    return withOwnServerConnection(address.serverUri, [&progress](QSqlDatabase& db) {
        if (progress) progress(0);
        const bool ok = QSqlQuery(db).exec(QStringLiteral("VACUUM (ANALYZE)"));
        if (ok && progress) progress(1000);
        return ok;
    });
}
