// The main window's trainee list over a school's whole history (run it with
// --trainees 1000000): how soon each action shows its first screen, a search
// keystroke that narrows the rows at hand, saving a trainee, sorting by name.
// Beside each, its floor: the same statement stepped inside this process.
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <sqlite3.h>

#include "BenchSupport.h"
#include "DataDm.h"
#include "DataGrid.h"
#include "FrmMain.h"
#include "RecordWriter.h"
#include "SqliteHandle.h"
#include "Transaction.h"

namespace {

// Milliseconds to prepare the statement and step `rows` rows of it (all of them
// for -1), reading every column as the grid does, inside this process.
double steppedMs(QSqlDatabase db, const SqlStatement& s, int rows) {
    sqlite3* handle = sqliteHandle(db);
    return millisecondsOf([&] {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = s.sql.toUtf8();
        if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            std::exit(fail(QString::fromUtf8(sqlite3_errmsg(handle))));
        for (int i = 0; i < s.params.size(); ++i) {
            const QVariant& p = s.params[i];
            if (p.typeId() == QMetaType::QString) {
                const QByteArray text = p.toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(stmt, i + 1, p.toLongLong());
            }
        }
        const int columns = sqlite3_column_count(stmt);
        volatile qint64 touched = 0;
        for (int n = 0; (rows < 0 || n < rows) && sqlite3_step(stmt) == SQLITE_ROW; ++n)
            for (int c = 0; c < columns; ++c)
                touched = touched + (sqlite3_column_type(stmt, c) == SQLITE_TEXT ? sqlite3_column_bytes(stmt, c) : 1);
        sqlite3_finalize(stmt);
    });
}

}  // namespace

int runScaleCase(const BenchContext& ctx) {
    const std::unique_ptr<TdmData> dm = openBenchHome(ctx, QStringLiteral("scale-home"));
    if (!dm) return 1;
    TFrmMain window(*dm);
    window.SetLimits();
    DataGrid* grid = window.traineeGrid();
    auto* field = window.findChild<QComboBox*>(QStringLiteral("cbbSearchField"));
    auto* text = window.findChild<QLineEdit*>(QStringLiteral("edtSearchText"));
    auto* finished = window.findChild<QCheckBox*>(QStringLiteral("cbIncludeFinished"));
    DataGrid* navList = window.findChild<DataGrid*>(QStringLiteral("gridNav"));
    const auto painted = [grid](const std::function<void()>& action) {
        return millisecondsOf([&] {
            action();
            grid->view()->viewport()->repaint();
        });
    };
    // Each measured action starts from a whole list and nothing kept.
    const auto settle = [grid] {
        grid->finishLoading();
        grid->setResultCache(3);
    };
    const int screen = 100;

    struct FirstScreen {
        const char* name;
        std::vector<double> program, floor;
        int rows = 0;
    };
    std::vector<FirstScreen> screens;
    screens.push_back({"startup", {painted([&] { window.show(); })}, {}});
    screens.back().floor.push_back(steppedMs(ctx.db, window.traineeStatement(), screen));
    settle();
    screens.push_back({"search_address", {}, {}});
    screens.push_back({"navigation", {}, {}});
    screens.push_back({"include_finished", {}, {}});
    for (int run = 0; run < ctx.runs; ++run) {
        field->setCurrentIndex(3);  // 家庭住址
        settle();
        screens[1].program.push_back(painted([&] { text->insert(QStringLiteral("人民路")); }));
        screens[1].floor.push_back(steppedMs(ctx.db, window.traineeStatement(), screen));
        settle();
        screens[1].rows = grid->rowCount();
        text->clear();
        field->setCurrentIndex(-1);
        settle();
        screens[2].program.push_back(painted([&] { navList->setCurrentRow(6); }));
        screens[2].floor.push_back(steppedMs(ctx.db, window.traineeStatement(), screen));
        settle();
        screens[2].rows = grid->rowCount();
        navList->setCurrentRow(0);
        settle();
        screens[3].program.push_back(painted([&] { finished->click(); }));
        screens[3].floor.push_back(steppedMs(ctx.db, window.traineeStatement(), screen));
        settle();
        screens[3].rows = grid->rowCount();
        finished->click();
        settle();
    }
    // The whole history arriving while the event loop runs, as in the window,
    // beside stepping all of it in-process.
    std::vector<double> arrival, arrivalFloor;
    for (int run = 0; run < ctx.runs; ++run) {
        grid->setResultCache(0);
        arrival.push_back(millisecondsOf([&] {
            finished->click();
            QEventLoop wait;
            QObject::connect(grid, &DataGrid::loadFinished, &wait, &QEventLoop::quit);
            if (grid->isLoading()) wait.exec();
        }));
        arrivalFloor.push_back(steppedMs(ctx.db, window.traineeStatement(), -1));
        finished->click();
        settle();
    }
    report("scale.all_rows_include_finished_ms", median(arrival), "ms");
    report("scale.all_rows_include_finished_floor_ms", median(arrivalFloor), "ms");

    double slowest = 0;
    for (const FirstScreen& s : screens) {
        const QByteArray name = QByteArray("scale.first_screen_") + s.name;
        report(name + "_ms", median(s.program), "ms");
        report(name + "_floor_ms", median(s.floor), "ms");
        if (s.rows) report(name + "_rows", s.rows, "rows");
        slowest = std::max(slowest, median(s.program));
    }

    // Typing 王 then 小 into the name search over the whole unfinished list.
    field->setCurrentIndex(0);
    std::vector<double> wang, wangxiao, wangxiaoFloor;
    int narrowedRows = 0;
    for (int run = 0; run < ctx.runs; ++run) {
        text->clear();
        settle();
        wang.push_back(painted([&] { text->insert(QStringLiteral("王")); }));
        settle();
        wangxiao.push_back(painted([&] { text->insert(QStringLiteral("小")); }));
        narrowedRows = grid->rowCount();
        wangxiaoFloor.push_back(steppedMs(ctx.db, window.traineeStatement(), -1));
        settle();
    }
    report("scale.keystroke_wang_ms", median(wang), "ms");
    report("scale.keystroke_wangxiao_ms", median(wangxiao), "ms");
    report("scale.keystroke_wangxiao_rows", narrowedRows, "rows");
    report("scale.keystroke_wangxiao_floor_ms", median(wangxiaoFloor), "ms");
    text->clear();
    field->setCurrentIndex(-1);
    settle();

    // Saving a trainee as the trainee editor does: its checks, the write in one
    // transaction, the list standing on the saved record. One edit from the
    // middle of the list, one new trainee (last in the order of file numbers).
    std::vector<double> edit, added;
    QSqlDatabase db = dm->database();
    for (int run = 0; run < ctx.runs; ++run) {
        grid->setCurrentRow(grid->rowCount() / 2);
        const qint64 id = grid->value(QStringLiteral("F_ID")).toLongLong();
        const QString code = grid->value(QStringLiteral("F_code")).toString();
        const auto save = [&](qint64 key, const RecordWriter::Values& values) {
            return painted([&] {
                qint64 written = 0;
                dm->QueryInt(QStringLiteral("select F_ID from T_employee where F_code = ? and F_ID <> ?"), {code, key});
                dm->QueryInt(QStringLiteral("select F_ID from T_employee where F_SFZcode = ? and F_ID <> ?"),
                             {QStringLiteral("440300199001011234"), key});
                Transaction tx(db);
                if (!RecordWriter::write(db, QStringLiteral("T_employee"), key, values, &written) || !tx.commit())
                    std::exit(fail(QStringLiteral("trainee not saved")));
                window.traineeCursor().reopenAt(QStringLiteral("F_ID"), written);
                if (window.traineeCursor().value(QStringLiteral("F_ID")).toLongLong() != written)
                    std::exit(fail(QStringLiteral("the list does not stand on the saved trainee")));
            });
        };
        edit.push_back(save(id, {{QStringLiteral("F_LXphone"), QStringLiteral("1390000%1").arg(run)}}));
        added.push_back(save(0, {{QStringLiteral("F_code"), QStringLiteral("999912%1").arg(run, 3, 10, QChar(u'0'))},
                                 {QStringLiteral("F_name"), QStringLiteral("新学员")},
                                 {QStringLiteral("F_useFlag"), 0}}));
        settle();
    }
    report("scale.save_edit_ms", median(edit), "ms");
    report("scale.save_new_ms", median(added), "ms");

    // Sorting the whole history (包含已通过) by name in pinyin order, read anew each time.
    int nameColumn = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->columns()[c].fieldName == QLatin1String("F_name")) nameColumn = c;
    std::vector<double> sort, sortFloor;
    SqlStatement byName;
    finished->click();
    byName = window.traineeStatement();
    byName.sql.replace(QStringLiteral("order by F_code"), QStringLiteral("order by F_name"));
    for (int run = 0; run < ctx.runs; ++run) {
        grid->setResultCache(0);
        finished->click();
        finished->click();
        settle();
        sort.push_back(painted([&] { grid->titleClicked(nameColumn); }));
    }
    // SQLite orders by its binary collation through the name index; once is enough, it is slow.
    sortFloor.push_back(steppedMs(ctx.db, byName, -1));
    report("scale.sort_name_rows", grid->rowCount(), "rows");
    finished->click();
    report("scale.sort_name_floor_ms", median(sortFloor), "ms");

    report("scale.first_screen_ms", slowest, "ms");
    report("scale.keystroke_narrow_ms", std::max(median(wang), median(wangxiao)), "ms");
    report("scale.save_ms", std::max(median(edit), median(added)), "ms");
    report("scale.sort_name_ms", median(sort), "ms");
    return 0;
}
