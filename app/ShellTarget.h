#pragma once

#include <QString>
#include <QUrl>

// What the system's opener receives for a target: web and mail addresses as they are, anything else as
// a local file. Callers enclose paths in double quotes (so blanks survive a command line); they go here.
QUrl urlToOpen(const QString& target);
