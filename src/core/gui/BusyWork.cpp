#include "BusyWork.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <memory>

namespace {

// A progress box without 取消 that stays up until the work ends: Esc and the
// close box would otherwise hide it and give the window back too early.
class BusyBox : public QProgressDialog {
public:
    BusyBox(const QString& label, QWidget* parent) : QProgressDialog(label, QString(), 0, 0, parent) {
        setObjectName(QStringLiteral("dlgBusy"));
        setWindowTitle(QStringLiteral("请稍候"));
        setWindowModality(Qt::ApplicationModal);
        setMinimumDuration(0);
        setAutoClose(false);
        setAutoReset(false);
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

bool runBusy(QWidget* parent, const QString& label, const std::function<bool()>& work) {
    bool result = false;
    BusyBox box(label, parent);
    std::unique_ptr<QThread> worker(QThread::create([&result, &work] { result = work(); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    box.show();
    loop.exec();
    worker->wait();
    box.hide();
    return result;
}
