/*
 * Reads the path from the environment once, at the first mark, and opens and closes the file anew
 * for each mark written.
 */
#include "base/TimingMarks.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <ctime>

void TimingMark(const char* name) {
    static const QByteArray path = qgetenv("VELLORIA_TIMING_MARKS");
    if (path.isEmpty()) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (FILE* file = std::fopen(path.constData(), "a")) {
        std::fprintf(file, "%s %lld\n", name, now.tv_sec * 1000000000LL + now.tv_nsec);
        std::fclose(file);
    }
}
