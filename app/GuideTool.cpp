// Build step: writes the printable guide into the program folder.
#include "app/Guide.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: portivex_guide OUTPUT.pdf\n");
        return 2;
    }
    return writeGuide(QString::fromLocal8Bit(argv[1]), guideTopics()) ? 0 : 1;
}
