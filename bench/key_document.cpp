// Writes the document that key_path.sh types into: twelve full staves of one six-string track,
// a fret and a technique in every cell, more than a 1280 x 1024 screen shows.
//
//   key_document FILE
#include "bench_support.h"
#include "document/qf3_format.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: key_document FILE\n");
        return 2;
    }
    ScoreDocument doc;
    FillStaves(doc, 12);
    for (int s = 0; s < 6; ++s)
        doc.TrackTuning.Set(s, 13);
    if (!SaveQf3File(argv[1], doc)) {
        std::fprintf(stderr, "key_document: %s could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
