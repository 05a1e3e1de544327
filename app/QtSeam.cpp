/*
 * Implements Seam with Qt widgets. Each dialog is parented to the active modal dialog, or failing
 * that the active window, and runs modally. Texts pass through messageForScreen first. The
 * application name serves as the caption.
 */
#include "app/QtSeam.h"

#include "app/MessageText.h"
#include "app/ShellTarget.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {

QWidget* dialogParent()
{
    // A box opened while another dialog is modal stacks above that dialog rather than behind it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // This may be null when no window is active; the box then has no parent.
    return QApplication::activeWindow();
}

QMessageBox::Icon iconOf(Seam::MessageKind kind)
{
    switch (kind) {
    case Seam::MessageKind::Warning:
        return QMessageBox::Warning;
    case Seam::MessageKind::Error:
        return QMessageBox::Critical;
    case Seam::MessageKind::Information:
        return QMessageBox::Information;
    case Seam::MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void QtSeam::message(MessageKind kind, const QString& text)
{
    // A plain message gets OK only; the other kinds also get Cancel, though the result of exec is
    // discarded.
    const QMessageBox::StandardButtons buttons =
        kind == MessageKind::Plain ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox box(iconOf(kind), QApplication::applicationName(), messageForScreen(text), buttons, dialogParent());
    box.exec();
}

bool QtSeam::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), messageForScreen(text),
                    QMessageBox::Yes | QMessageBox::No, dialogParent());
    // Any result other than No counts as yes.
    return box.exec() != QMessageBox::No;
}

std::optional<QString> QtSeam::input(const QString& caption, const QString& prompt, const QString& value)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, value, &accepted);
    // A cancelled dialog gives nullopt, which is distinct from an accepted empty string.
    if (!accepted)
        return std::nullopt;
    return text;
}

bool QtSeam::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

void QtSeam::open(const QString& target)
{
    QDesktopServices::openUrl(urlToOpen(target));
}

QDateTime QtSeam::now() const
{
    return QDateTime::currentDateTime();
}

QString QtSeam::programFolder() const
{
    // The trailing "/" lets callers append a file name directly.
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
}
