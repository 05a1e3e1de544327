#pragma once

#include "app/Seam.h"

// The real seam: Qt's dialogs, the desktop's opener, the system clock and the executable's folder.
class QtSeam final : public Seam {
public:
    void message(MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override;
    bool choosePrinter(QPrinter& printer) override;
    void open(const QString& target) override;
    QDateTime now() const override;
    QString programFolder() const override;
};
