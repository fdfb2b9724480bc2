// Writes the documents that outside.sh gives qf300:
//   dense    100 staves of 8 six-string tracks, a fret in every cell of every staff but the last
//            (which leaves a column inserted on all tracks room, so that its removal restores
//            the document), more than a 1280 x 1024 screen shows;
//   largest  the largest document, every cell filled (bench_cold_open's dense file).
//
//   key_document dense|largest FILE
#include "bench_support.h"
#include "document/qf3_format.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool dense = argc == 3 && std::strcmp(argv[1], "dense") == 0;
    if (argc != 3 || (!dense && std::strcmp(argv[1], "largest") != 0)) {
        std::fprintf(stderr, "usage: key_document dense|largest FILE\n");
        return 2;
    }
    constexpr int Staves = 100;
    ScoreDocument doc;
    if (dense) {
        doc = DenseDocument(Staves, (Staves - 1) * 32);
        NameEveryTrack(doc);
    } else {
        doc = LargestSavedDocument(false);
    }
    if (!SaveQf3File(argv[2], doc)) {
        std::fprintf(stderr, "key_document: %s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
