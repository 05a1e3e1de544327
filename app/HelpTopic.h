#pragma once

#include <QString>
#include <QStringList>

// A help topic: a title and paragraphs. Shown in the help window (paragraphs separated by CR LF CR LF)
// and gathered into the printable guide.
struct HelpTopic {
    QString title;
    QStringList paragraphs;

    // The text as the help window receives it.
    QString text() const { return paragraphs.join(QStringLiteral("\r\n\r\n")); }
};
