#pragma once

#include <QString>
#include <cstddef>
#include <sys/resource.h>

// Caps the process's address space a little above what it uses now, for as long
// as the object lives: a large allocation (the 64 MiB a password hash needs)
// then fails as it does on a PC short of memory.
class MemoryLimit {
public:
    explicit MemoryLimit(std::size_t headroomBytes = 16u << 20);
    ~MemoryLimit();
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;

private:
    rlimit previous_{};
};

// A password hash made with the least memory Argon2id allows: checking it still
// works under a MemoryLimit, while making the program's own hash does not.
QString cheapPasswordHash(const QString& password);
