#pragma once

#include "tests/support/ScriptedSeam.h"

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class Application;

// Every window of the program, for the tests that hold for all of them: the places as the application
// creates them, and each dialog made as its caller makes it, over a temporary program folder with the
// archive of 2024 and the clock at 5 March 2024, 08:30.
class EveryWindow {
public:
    EveryWindow();
    ~EveryWindow();

    // The object names of every window, places first.
    static QStringList names();
    // A test's rows, one per window, in a column "window" holding its object name.
    static void addRows();
    // The caption each window is designed with.
    static QString caption(const QString& name);

    // Shows the window alone, as the active window, and returns it. A dialog is shown without its modal
    // loop and lives until the next call.
    QWidget* show(const QString& name);

    QTemporaryDir folder;
    std::unique_ptr<ScriptedSeam> seam;

private:
    std::unique_ptr<QDialog> makeDialog(const QString& name);

    std::unique_ptr<Application> m_application;
    std::unique_ptr<QDialog> m_dialog;
};
