#pragma once

// Shared pieces of velmor-bench: each case measures one part of the program on
// the same database and prints "name value unit" lines (medians of several runs).

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TdmData;
struct SqlStatement;

struct BenchContext {
    QSqlDatabase db;
    QString dbPath;
    QString scratchDir;  // a folder the case may write into
    int runs = 5;
    QString serverUri;   // set when db is a copy of the school on a database server
};

void report(const char* name, double value, const char* unit);
inline void report(const QByteArray& name, double value, const char* unit) { report(name.constData(), value, unit); }
double median(std::vector<double> values);
double millisecondsOf(const std::function<void()>& work);
// CPU time the calling thread has used so far: steadier than the clock on a busy machine.
double threadCpuMs();
qint64 residentBytes();
int fail(const QString& why);
// Milliseconds the sqlite3 shell takes to run the statement with its output thrown away.
double sqliteShellMs(const BenchContext& ctx, const QString& sql);

// The statement as the sqlite3 shell takes it: numbered parameters set with .parameter.
QString shellScript(const SqlStatement& s);
// Milliseconds the database's own shell takes to run the statement with its
// output thrown away: sqlite3 on the file, psql on a server.
double shellMs(const BenchContext& ctx, const SqlStatement& s);
// "sqlite3" or "psql": the shell shellMs runs, for the names of the figures.
QByteArray shellName(const BenchContext& ctx);

// The data module of a program home in the scratch folder (config.ini, the
// delivered Qr/ templates) whose config points at the benchmark's database,
// opened, with the built-in admin as the current operator; nullptr (told on
// stderr) when it cannot be made.
std::unique_ptr<TdmData> openBenchHome(const BenchContext& ctx, const QString& name);

// The cases; each returns 0 or the exit code of a failure.
int runGridCase(const BenchContext& ctx);
int runReportCase(const BenchContext& ctx);
int runMainListCase(const BenchContext& ctx);
int runCurrentReportCase(const BenchContext& ctx);
int runListWindowCase(const BenchContext& ctx);
int runStatisticsCase(const BenchContext& ctx);
int runBackupCase(const BenchContext& ctx);
int runImportCase(const BenchContext& ctx);
int runScaleCase(const BenchContext& ctx);
int runDeadlineCase(const BenchContext& ctx);
