#pragma once

#include <QString>

// Hands a document (a path, usually in double quotes), a web address or a mailto address to the
// system's opener. Returns at once and reports nothing: when nothing can open it, nothing happens.
class TMisc {
public:
    static void Open(const QString& sCommand);
};
