/*
 * Holds the program's one MessageService behind a function-local pointer. On first use it is
 * created as a console service that writes to standard error and answers nothing.
 * installMessageService swaps the service out and hands the old one back.
 */
#include "MessageService.h"

#include <QTextStream>

namespace {

// Without windows nobody can answer: questions are declined and prompts cancelled,
// so a command-line run never changes data on an unanswered question.
class ConsoleMessageService : public MessageService {
public:
    int show(const QString& text, int kind) override {
        static const char* const labels[] = {"信息", "询问", "警告", "错误"};
        QTextStream err(stderr);
        // Kinds outside 0 to 3 are labelled as information instead of indexing past the table.
        err << (kind >= 0 && kind <= 3 ? labels[kind] : "信息") << ": " << text << Qt::endl;
        // Every question is answered No, and every chooser and prompt below returns empty or
        // nullopt, as if cancelled.
        return kind == Question ? No : 0;
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&, QString*) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&, bool) override { return std::nullopt; }
    std::optional<DatabaseLocation> chooseDatabase(const QString&, const QString&, const QString&, const QString&,
                                                   const QString&) override {
        return std::nullopt;
    }
};

std::unique_ptr<MessageService>& current() {
    static std::unique_ptr<MessageService> service = std::make_unique<ConsoleMessageService>();
    return service;
}

}  // namespace

MessageService& messageService() { return *current(); }

std::unique_ptr<MessageService> installMessageService(std::unique_ptr<MessageService> service) {
    std::unique_ptr<MessageService> previous = std::move(current());
    // A null service puts a fresh console service back, so messageService always has a service to
    // return.
    current() = service ? std::move(service) : std::make_unique<ConsoleMessageService>();
    return previous;
}

int ShowMess(const QString& text, int kind) { return messageService().show(text, kind); }
