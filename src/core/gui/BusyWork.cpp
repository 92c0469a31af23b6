#include "BusyWork.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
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
    return runBusy(parent, label, 0, [&work](const BusyProgress&) { return work(); });
}

bool runBusy(QWidget* parent, const QString& label, int total, const std::function<bool(const BusyProgress&)>& work) {
    bool result = false;
    std::atomic<int> done{0};
    BusyBox box(label, parent);
    box.setRange(0, total);
    const BusyProgress progress = [&done](int value) { done.store(value, std::memory_order_relaxed); };
    std::unique_ptr<QThread> worker(QThread::create([&result, &work, &progress] { result = work(progress); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // The bar is moved from this thread only; the work just leaves its count.
    QTimer follow;
    QObject::connect(&follow, &QTimer::timeout, &box,
                     [&box, &done] { box.setValue(done.load(std::memory_order_relaxed)); });
    if (total > 0) follow.start(100);
    worker->start();
    box.show();
    loop.exec();
    worker->wait();
    box.hide();
    return result;
}
