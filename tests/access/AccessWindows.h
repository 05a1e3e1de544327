#pragma once

#include "StoreFolder.h"
#include "tests/support/ScriptedSeam.h"

#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/WindowChain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// The login and the change-password window on a chain of their own, with a plain window standing in for
// the start hub, over a temporary program folder that holds the store as delivered.
class AccessWindows {
public:
    AccessWindows();
    ~AccessWindows();

    // Shows the login as the program does at start and waits until it has the focus.
    void start();
    // From the login, by its button.
    void openChange();

    // Types into a box (which gets the focus first) and clicks a button, as the user does.
    static void type(QLineEdit* box, const QString& text);
    static void click(QPushButton* button);

    template <typename Control> static Control* control(const QWidget* window, const char* name)
    {
        auto* found = window->findChild<Control*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    StoreFolder folder;
    ScriptedSeam seam{folder.path()};
    WindowChain chain;
    std::unique_ptr<TfrmPassword> login;
    std::unique_ptr<TfrmCambiaPassword> change;
    std::unique_ptr<QWidget> hub;
};

using Messages = QList<ScriptedSeam::Shown>;

// The messages the two windows show, all in plain boxes.
namespace Message {
ScriptedSeam::Shown plain(const QString& text);
extern const QString kWrongPassword;
extern const QString kReadError;
extern const QString kWrongOldPassword;
extern const QString kNotConfirmed;
extern const QString kNotAllowed;
extern const QString kChanged;
extern const QString kChangeError;
} // namespace Message
