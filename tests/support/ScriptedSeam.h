#pragma once

#include "app/Seam.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

// The seam for tests: records every message shown and every target opened, answers from queues filled
// before the action, and keeps a fixed clock and a temporary program folder.
class ScriptedSeam final : public Seam {
public:
    struct Shown {
        enum Kind { Warning, Error, Information, Plain, Confirmation, Input };
        Kind kind;
        QString text;
        bool operator==(const Shown&) const = default;
    };

    explicit ScriptedSeam(const QString& programFolder,
                          const QDateTime& now = QDateTime(QDate(2024, 3, 5), QTime(8, 30, 15)));

    void message(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override;
    bool choosePrinter(QPrinter& printer) override;
    void open(const QString& target) override;
    QDateTime now() const override { return m_now; }
    QString programFolder() const override { return m_programFolder; }

    void setNow(const QDateTime& now) { m_now = now; }
    // Answers the next print dialog by printing to a PDF file at path.
    void printToPdf(const QString& path);

    // Answers for the next questions; with none queued, a question is answered Yes.
    QQueue<bool> confirmAnswers;
    // Answers for the next input dialogs; std::nullopt cancels. With none queued, the dialog is cancelled.
    QQueue<std::optional<QString>> inputAnswers;
    // Sets up the printer for the next print dialogs (a PDF file, say) and returns whether to print.
    // With none queued, the print dialog is cancelled.
    QQueue<std::function<bool(QPrinter&)>> printAnswers;

    QList<Shown> shown;
    QStringList opened;
    int printDialogs = 0;

private:
    QString m_programFolder;
    QDateTime m_now;
};

char* toString(const ScriptedSeam::Shown& shown);
