/*
 * Shared helpers for the benchmark cases. They time a callable on the wall clock, read the calling
 * thread's CPU time and resident memory from /proc, take medians of runs and print "name value
 * unit" lines on stdout. They also time the database's own shell on a statement: sqlite3 is fed a
 * script on standard input when no server URI is set, and psql otherwise, with each SqlStatement's
 * placeholders and values first rewritten into that shell's syntax. openBenchHome builds a scratch
 * program home whose config points at the same database, so cases can drive the program's windows.
 */
#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

#include "CurrentOperator.h"
#include "HomeSetup.h"
#include "DataDm.h"
#include "SqlStatement.h"

void report(const char* name, double value, const char* unit) {
    // %.6g keeps six significant digits, so 1234567.8 prints as 1.23457e+06; flushing puts each
    // figure out as soon as it is reported.
    std::printf("%s %.6g %s\n", name, value, unit);
    std::fflush(stdout);
}

double median(std::vector<double> values) {
    // Values come by copy, so sorting here leaves the caller's vector in its order.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Empty gives 0; an even count averages the two middle values, so {4, 1, 3, 2} sorts to {1, 2,
    // 3, 4} and gives (2 + 3) / 2 = 2.5.
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    // Nanoseconds over 1e6 keep fractions of a millisecond: 1 500 000 ns gives 1.5 ms.
    return double(timer.nsecsElapsed()) / 1e6;
}

double threadCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    // User plus system time, each timeval turned into milliseconds: 2 s and 500 us give 2000.5 ms.
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    // The second field of statm is the resident page count, taken here as 4096 bytes a page; an
    // unreadable file or fewer than two fields gives 0.
    return parts.size() > 1 ? parts[1].toLongLong() * 4096 : 0;
}

int fail(const QString& why) {
    std::fprintf(stderr, "velmor-bench: %s\n", qPrintable(why));
    // Returning 1 lets callers write both "return fail(...)" and "std::exit(fail(...))".
    return 1;
}


double sqliteShellMs(const BenchContext& ctx, const QString& sql) {
    QProcess sqlite;
    sqlite.setStandardOutputFile(QProcess::nullDevice());
    // The statement goes in on standard input, so a script may set parameters first.
    const QByteArray script = (sql.trimmed().endsWith(u';') ? sql : sql + u';').toUtf8() + '\n';
    const double ms = millisecondsOf([&] {
        sqlite.start(QStringLiteral("sqlite3"), {ctx.dbPath});
        sqlite.write(script);
        // Closing standard input lets the shell exit after the script, so the timing covers
        // process start, the query and exit.
        sqlite.closeWriteChannel();
        sqlite.waitForFinished(-1);
    });
    // Any nonzero exit ends the whole benchmark process, not just this case.
    if (sqlite.exitCode() != 0) std::exit(fail(QStringLiteral("sqlite3 could not run the query")));
    return ms;
}

std::unique_ptr<TdmData> openBenchHome(const BenchContext& ctx, const QString& name) {
    const QString dir = ctx.scratchDir + u'/' + name;
    QString error;
    if (!HomeSetup::initHome(dir, &error)) {
        fail(error);
        return nullptr;
    }
    auto dm = std::make_unique<TdmData>(AppHome(dir));
    // Without a server URI, the config's "ds" key gets the database's folder with a trailing
    // slash; with one, the "server" key gets the URI.
    const bool pointed = ctx.serverUri.isEmpty()
                             ? dm->config().writeString(QStringLiteral("config"), QStringLiteral("ds"),
                                                        QFileInfo(ctx.dbPath).absolutePath() + u'/')
                             : dm->config().writeString(QStringLiteral("config"), QStringLiteral("server"), ctx.serverUri);
    if (!pointed ||
        !dm->open(&error)) {
        fail(error.isEmpty() ? QStringLiteral("cannot write ") + dm->config().path() : error);
        return nullptr;
    }
    OperatorValues admin;
    admin.name = QStringLiteral("admin");
    setCurrentOperator(admin);
    return dm;
}

QString shellScript(const SqlStatement& s) {
    QString script;
    QString sql = s.sql;
    int n = 0;
    static const QRegularExpression placeholder(QStringLiteral("\\?(?!\\d)"));
    while (sql.contains(placeholder)) sql.replace(sql.indexOf(placeholder), 1, QStringLiteral("?%1").arg(++n));
    for (int i = 0; i < s.params.size(); ++i) {
        QString value = s.params[i].toString();
        value.replace(u'\'', QStringLiteral("''"));
        // Every value goes in as a text literal with single quotes doubled: O'Neil as parameter 1
        // gives .parameter set ?1 "'O''Neil'".
        script += QStringLiteral(".parameter set ?%1 \"'%2'\"\n").arg(i + 1).arg(value);
    }
    return script + sql + u';';
}

namespace {

// The statement as psql takes it: each value in a psql variable, put in as a
// quoted literal where its placeholder stands.
QString psqlScript(const SqlStatement& s) {
    QString script;
    for (int i = 0; i < s.params.size(); ++i) {
        QString value = s.params[i].toString();
        // Backslashes and single quotes are doubled before the value is quoted for psql's \set.
        value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("''"));
        script += QStringLiteral("\\set p%1 '%2'\n").arg(i + 1).arg(value);
    }
    // "?" takes the next value, "?N" the N-th, as SQLite reads them.
    static const QRegularExpression placeholder(QStringLiteral("\\?(\\d*)"));
    QString sql;
    qsizetype last = 0;
    int next = 0;
    for (auto it = placeholder.globalMatch(s.sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A bare "?" takes the next count, while "?N" takes N without moving the count, so "? , ?3
        // , ?" maps to p1, p3, p2.
        const int number = m.captured(1).isEmpty() ? ++next : m.captured(1).toInt();
        // psql's :'name' puts the variable in as a quoted literal.
        sql += s.sql.mid(last, m.capturedStart() - last) + QStringLiteral(":'p%1'").arg(number);
        last = m.capturedEnd();
    }
    sql += s.sql.mid(last);
    return script + sql + u';';
}

double psqlMs(const BenchContext& ctx, const QString& script) {
    QProcess psql;
    psql.setStandardOutputFile(QProcess::nullDevice());
    const double ms = millisecondsOf([&] {
        psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                            QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), ctx.serverUri});
        psql.write(script.toUtf8() + '\n');
        psql.closeWriteChannel();
        psql.waitForFinished(-1);
    });
    if (psql.exitCode() != 0)
        std::exit(fail(QStringLiteral("psql could not run the query: ") + QString::fromUtf8(psql.readAllStandardError())));
    return ms;
}

}  // namespace

QByteArray shellName(const BenchContext& ctx) { return ctx.serverUri.isEmpty() ? "sqlite3" : "psql"; }

double shellMs(const BenchContext& ctx, const SqlStatement& s) {
    return ctx.serverUri.isEmpty() ? sqliteShellMs(ctx, shellScript(s)) : psqlMs(ctx, psqlScript(s));
}
