/*
 * Provides the two exit paths every velmor-tool command shares: the usage text on stderr with exit
 * code 2, and a failure message prefixed with the tool's name on stderr with exit code 1.
 */
#include "ToolSupport.h"

#include <QTextStream>

int toolUsage() {
    // The whole usage text goes to stderr, so stdout stays empty for a wrong call.
    QTextStream(stderr) << "用法: velmor-tool init DIR\n"
                           "      velmor-tool init --server URI\n"
                           "      velmor-tool demo DIR --trainees N\n"
                           "      velmor-tool backup HOME [DIR]\n"
                           "      velmor-tool restore HOME FILE\n"
                           "      velmor-tool check FILE\n"
                           "      velmor-tool migrate HOME --to-server URI\n"
                           "      velmor-tool export-file URI FILE\n"
                           "      velmor-tool import HOME FILE --table trainees|staff|vehicles [--sheet NAME]\n";
    return 2;
}

int toolFailure(const QString& message) {
    // Qt::endl flushes, so the message is out before the caller exits.
    QTextStream(stderr) << "velmor-tool: " << message << Qt::endl;
    return 1;
}
