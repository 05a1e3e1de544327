// Delivers the password store with the initial password "cancellopronto" into the given program folder.
// A store already there is left alone, so a build never undoes a changed password.

#include "access/PasswordStore.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    if (QFileInfo::exists(PasswordStore::storePath(folder)))
        return 0;
    if (!QDir().mkpath(folder) ||
        !PasswordStore::WriteStoredPassword(folder, PasswordStore::preparePassword(u"cancellopronto"))) {
        std::fprintf(stderr, "cannot write the password store into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
