#include "MemoryLimit.h"

#include <sodium.h>

#include <cstdio>
#include <unistd.h>

namespace {

std::size_t addressSpaceInUse() {
    unsigned long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return std::size_t(pages) * std::size_t(sysconf(_SC_PAGESIZE));
}

}  // namespace

MemoryLimit::MemoryLimit(std::size_t headroomBytes) {
    getrlimit(RLIMIT_AS, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = addressSpaceInUse() + headroomBytes;
    setrlimit(RLIMIT_AS, &limited);
}

MemoryLimit::~MemoryLimit() { setrlimit(RLIMIT_AS, &previous_); }

QString cheapPasswordHash(const QString& password) {
    if (sodium_init() < 0) return {};
    const QByteArray bytes = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0)
        return {};
    return QString::fromLatin1(hashed);
}
