#pragma once

#include "app/HelpTopic.h"

#include <QList>
#include <QString>

// The printable guide delivered next to the program as Guida.pdf: a title page, then every help topic
// of the program. Built from the same texts the help window shows.
QList<HelpTopic> guideTopics();

// Writes the guide as a PDF; false when the file cannot be written.
bool writeGuide(const QString& path, const QList<HelpTopic>& topics);
