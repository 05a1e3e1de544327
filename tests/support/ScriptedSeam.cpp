/*
 * Stands in the program's place for user dialogs and the clock. Each call is recorded in shown,
 * opened or printDialogs before it is answered. Queued answers are taken first in, first out; when
 * none are queued, a confirmation answers Yes and an input or print dialog is cancelled. The
 * constructor adds a trailing slash to the folder when it lacks one.
 */
#include "ScriptedSeam.h"

#include "app/WindowConventions.h"

#include <QPrinter>
#include <QTest>

ScriptedSeam::ScriptedSeam(const QString& programFolder, const QDateTime& now)
    : m_programFolder(programFolder.endsWith(QLatin1Char('/')) ? programFolder : programFolder + QLatin1Char('/')),
      m_now(now)
{
    // The windows under test behave as in the program, which installs these before its first window.
    WindowConventions::install();
}

void ScriptedSeam::message(MessageKind kind, const QString& text)
{
    // Indexed by MessageKind's integer value, so this order must follow that enum's order.
    static constexpr Shown::Kind kinds[] = {Shown::Warning, Shown::Error, Shown::Information, Shown::Plain};
    shown.append({kinds[static_cast<int>(kind)], text});
}

bool ScriptedSeam::confirm(const QString& text)
{
    shown.append({Shown::Confirmation, text});
    return confirmAnswers.isEmpty() ? true : confirmAnswers.dequeue();
}

std::optional<QString> ScriptedSeam::input(const QString& caption, const QString& prompt, const QString& value)
{
    shown.append({Shown::Input, caption + QLatin1Char('|') + prompt + QLatin1Char('|') + value});
    return inputAnswers.isEmpty() ? std::nullopt : inputAnswers.dequeue();
}

bool ScriptedSeam::choosePrinter(QPrinter& printer)
{
    ++printDialogs;
    // The printer answer sets up the printer and also decides whether printing goes ahead.
    return printAnswers.isEmpty() ? false : printAnswers.dequeue()(printer);
}

void ScriptedSeam::printToPdf(const QString& path)
{
    printAnswers.enqueue([path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
}

void ScriptedSeam::open(const QString& target)
{
    opened.append(target);
}

char* toString(const ScriptedSeam::Shown& shown)
{
    // Indexed by Shown::Kind, so these names follow the enum's order.
    static const char* const names[] = {"Warning", "Error", "Information", "Plain", "Confirmation", "Input"};
    const QString text = QLatin1String(names[shown.kind]) + QLatin1String(": ") + shown.text;
    return QTest::toString(text);
}
