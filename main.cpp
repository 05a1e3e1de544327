/*
 * Creates the Qt application, starts the program on the real seam, then runs events.
 */
#include "app/Application.h"
#include "app/QtSeam.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApplication(argc, argv);
    QtSeam realSeam;
    Application portivex(realSeam);
    portivex.start();
    return QApplication::exec();
}
