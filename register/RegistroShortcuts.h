#pragma once

#include "app/HelpTopic.h"

#include <QKeySequence>
#include <QList>
#include <QString>

// A key that presses one of the register's commands from anywhere in its window.
struct RegistroShortcut {
    // The command picture's object name.
    QString command;
    QKeySequence keys;
    // What the key does, as the guide lists it.
    QString action;
};

// The register's keys, the usual ones of a data-entry program; the guide lists them in this order.
QList<RegistroShortcut> registroShortcuts();

// Whether a key press is one of the register's keys.
bool isRegistroShortcut(const QKeySequence& pressed);

// The guide's page of keys: the register's keys, and the keys that work in every window.
HelpTopic keysHelpTopic();
