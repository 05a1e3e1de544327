/*
 * Holds the single Seam that seam() returns; installSeam replaces it without taking ownership.
 */
#include "app/Seam.h"

#include <QtGlobal>

namespace {
Seam* installedSeam = nullptr;
}

Seam& seam()
{
    // In debug builds this catches a call made before installSeam.
    Q_ASSERT_X(installedSeam, "seam", "no seam installed");
    return *installedSeam;
}

void installSeam(Seam* seam)
{
    installedSeam = seam;
}
