// The reference of a cold open, a program of its own that links nothing of ours: a fresh process
// reads a whole file in pieces of 256 KB into one buffer and finds every line end in each piece,
// and nothing else: the least any reader of a line-oriented file does. Prints the seconds from
// before the file's open to after its last piece, the minor page faults in between, the number
// of lines and the bytes of their texts (without CR LF).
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
        constexpr std::size_t Piece = 256 * 1024;
        char* buffer = static_cast<char*>(std::malloc(Piece));
        std::size_t got = 0, ends = 0, crs = 0;
        char last = 0;
        for (ssize_t n; buffer && (n = ::read(fd, buffer, Piece)) > 0;) {
            const char* p = buffer;
            const char* end = buffer + n;
            while (const char* q = static_cast<const char*>(std::memchr(p, '\n', end - p))) {
                ++ends;
                crs += (q > buffer ? q[-1] : last) == '\r';
                p = q + 1;
            }
            last = end[-1];
            got += std::size_t(n);
        }
        ::close(fd);
        std::free(buffer);
        lines = ends + (got > 0 && last != '\n');
        textBytes = got - ends - crs;
        read = got == std::size_t(st.st_size);
    });
    if (!read)
        return 1;
    std::printf("%.9f %ld %zu %zu\n", cost.seconds, cost.faults, lines, textBytes);
    return 0;
}
