#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class QPrinter;

// Everything that waits for a person or asks the world: message boxes, the input dialog, the print
// dialog, the system's opener, the clock and the program folder. The program installs the real one;
// tests install a scripted stand-in that records what is shown and answers from a queue.
class Seam {
public:
    // Warning, error and information boxes have OK and Cancel; a plain box has OK only.
    enum class MessageKind { Warning, Error, Information, Plain };

    virtual ~Seam() = default;

    // A modal notice; its answer is never looked at.
    virtual void message(MessageKind kind, const QString& text) = 0;
    // A Yes/No question; true unless the answer is No.
    virtual bool confirm(const QString& text) = 0;
    // An input dialog with one prompt; empty when cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) = 0;
    // The print dialog on the given printer; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    // Hands a document, a web address or a mailto address to the system's opener; reports nothing.
    virtual void open(const QString& target) = 0;
    virtual QDateTime now() const = 0;
    // The folder of the executable, with its trailing separator.
    virtual QString programFolder() const = 0;
};

// The seam in force; the application or a test installs it before any window exists.
Seam& seam();
void installSeam(Seam* seam);
