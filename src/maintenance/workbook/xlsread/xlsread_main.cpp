// velmor-xlsread FILE: reads an Excel 97-2003 workbook with freexl and writes
// every sheet to standard output (SheetStream). The program runs it as a
// separate process because freexl can crash on a damaged file; a crash then
// costs this helper, not the office's open windows.
#include <sys/resource.h>

#include <QFile>
#include <cstdio>

#include "SheetStream.h"
#include "XlsWorkbook.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: velmor-xlsread FILE\n", stderr);
        return 2;
    }
    // A damaged file can make freexl ask for gigabytes; the helper is held to
    // 1.5 GiB so it fails alone instead of taking the office PC's memory. A
    // sheet of 65,536 trainees with all their fields needs a few hundred MiB.
    const rlim_t limit = rlim_t(3) << 29;
    const struct rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);

    ReadWorkbook result;
    const std::unique_ptr<Workbook> book = XlsWorkbook::open(QFile::decodeName(argv[1]), &result.error);
    if (book) {
        result.names = book->sheetNames();
        for (int i = 0; i < result.names.size(); ++i) {
            QString error;
            std::optional<Sheet> sheet = book->readSheet(i, &error);
            result.sheets.append(sheet.value_or(Sheet()));
            result.sheetErrors.append(sheet ? QString() : error);
        }
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) return 1;
    const QByteArray bytes = SheetStream::encode(result);
    return out.write(bytes) == bytes.size() && out.flush() ? 0 : 1;
}
