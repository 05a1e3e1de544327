#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// Stops the run where the program and the reference disagree: libFuzzer keeps the input that did it.
inline void fuzzCheck(bool agree, const char* what, const QString& detail = QString())
{
    if (agree)
        return;
    std::fprintf(stderr, "disagreement: %s %s\n", what, qPrintable(detail));
    std::abort();
}
