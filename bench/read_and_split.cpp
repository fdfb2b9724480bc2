// The reference of a cold open, a program of its own that links nothing of ours: a fresh process
// reads a whole file into a fresh buffer and finds its lines, and nothing else. Prints the
// seconds from before the file's open to after the split, the minor page faults in between and
// the number of lines.
#include "fresh_process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::size_t lines = 0, textBytes = 0;
    bool read = false;
    const fresh::Cost cost = fresh::Measure([&] {
        const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0)
            return;
        const std::size_t size = std::size_t(st.st_size);
        char* buffer = static_cast<char*>(std::malloc(size));
        std::size_t got = 0;
        for (ssize_t n; got < size && (n = ::read(fd, buffer + got, size - got)) > 0;)
            got += std::size_t(n);
        ::close(fd);
        const char* p = buffer;
        const char* end = buffer + got;
        while (p < end) {
            const char* q = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            if (!q)
                q = end;
            ++lines;
            textBytes += std::size_t(q - p) - (q > p && q[-1] == '\r');
            p = q + 1;
        }
        read = got == size;
    });
    if (!read)
        return 1;
    std::printf("%.9f %ld %zu %zu\n", cost.seconds, cost.faults, lines, textBytes);
    return 0;
}
