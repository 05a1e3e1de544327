/*
 * Starts gated child processes and checks how they ended. A failing QVERIFY or QCOMPARE returns
 * from finishWell and leaves the test marked failed.
 */
#include "GateKeeper.h"

#include <QTest>

QProcess* startAtGate(std::vector<std::unique_ptr<QProcess>>& processes, const QString& program,
                      const QStringList& arguments, const QString& gate)
{
    // Kept in processes even when it fails to start, so the test still owns it and ends it.
    auto& process = processes.emplace_back(std::make_unique<QProcess>());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments + QStringList{gate});
    if (!process->waitForStarted())
        return nullptr;
    while (!process->canReadLine()) {
        if (!process->waitForReadyRead(10000))
            return nullptr;
    }
    return process->readLine() == "ready\n" ? process.get() : nullptr;
}

void finishWell(QProcess* process)
{
    QVERIFY(process->state() == QProcess::NotRunning || process->waitForFinished(60000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
}
