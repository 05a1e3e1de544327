#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The test's side of the gate (Gate.h): starts programs that wait at it, and sees them end.

// Starts program with arguments and then the gate file, keeping it in processes; returns it once it says
// it is ready, nullptr when it does not start or says something else.
QProcess* startAtGate(std::vector<std::unique_ptr<QProcess>>& processes, const QString& program,
                      const QStringList& arguments, const QString& gate);

// Waits for a program started at the gate to end, if it has not yet, and checks that it ended well.
void finishWell(QProcess* process);
