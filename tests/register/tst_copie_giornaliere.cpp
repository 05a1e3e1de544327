#include "RegisterFixture.h"

#include "app/DailyBackups.h"
#include "lists/TfrmElencoGiorno.h"
#include "register/TfrmMenuRegistro.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using Shown = ScriptedSeam::Shown;

// The windows that open a year's archive start its daily copy: the year menu when it opens the register,
// every action of the register and its lists, so that a register left open overnight copies on the new day
// too.
class TestCopieGiornaliere : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void apriStartsTheCopyOfTheYear();
    void firstRegisterActionOfADayCopies();
    void aDayListCopiesToo();
    void saveGoesOnWhenTheCopyFails();

private:
    QString copyOf(const QString& day) const
    {
        return m_f->folder.filePath(QStringLiteral("Backup/2024_") + day + QStringLiteral(".vis"));
    }
    QByteArray contentOf(const QString& path) const;
    void save();

    std::unique_ptr<RegisterFixture> m_f;
    std::unique_ptr<DailyBackups> m_backups;
};

void TestCopieGiornaliere::init()
{
    m_f = std::make_unique<RegisterFixture>();
    m_backups = std::make_unique<DailyBackups>();
    installDailyBackups(m_backups.get());
}

void TestCopieGiornaliere::cleanup()
{
    installDailyBackups(nullptr);
    m_backups.reset();
    m_f.reset();
}

QByteArray TestCopieGiornaliere::contentOf(const QString& path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestCopieGiornaliere::save()
{
    m_f->click("cmdNuovo");
    m_f->fillRequired();
    m_f->click("cmdSalva");
}

void TestCopieGiornaliere::apriStartsTheCopyOfTheYear()
{
    m_f->writeArchive({card({{Campo::Targa, QStringLiteral("AA111AA")}})});
    TfrmMenuRegistro menu;
    m_f->chain.setPlace(Place::MenuRegistro, &menu);
    menu.show();
    menu.findChild<QLineEdit*>(QStringLiteral("txtAnnoFatture"))->setText(QStringLiteral("2024"));
    menu.findChild<QPushButton*>(QStringLiteral("btnApriFatture"))->click();
    m_backups->waitForCopies();

    QCOMPARE(contentOf(copyOf(QStringLiteral("2024-03-05"))), contentOf(m_f->archiveFile()));
}

void TestCopieGiornaliere::firstRegisterActionOfADayCopies()
{
    m_f->writeArchive({card({{Campo::Targa, QStringLiteral("AA111AA")}})});
    m_f->click("cmdUltimo");
    m_backups->waitForCopies();
    const QByteArray firstDay = contentOf(m_f->archiveFile());
    save();
    m_backups->waitForCopies();
    QCOMPARE(contentOf(copyOf(QStringLiteral("2024-03-05"))), firstDay);

    m_f->seam->setNow(QDateTime(QDate(2024, 3, 6), QTime(0, 5)));
    m_f->click("cmdPrimo");
    m_backups->waitForCopies();

    QCOMPARE(m_f->readArchive().size(), 2);
    QCOMPARE(contentOf(copyOf(QStringLiteral("2024-03-06"))), contentOf(m_f->archiveFile()));
    QCOMPARE(contentOf(copyOf(QStringLiteral("2024-03-05"))), firstDay);
}

// A register left open overnight: the first thing of the new day is a list of the vehicles still inside.
void TestCopieGiornaliere::aDayListCopiesToo()
{
    m_f->writeArchive({card({{Campo::Targa, QStringLiteral("AA111AA")}})});
    {
        TfrmNonUsciti list(m_f->registro.get(), m_f->archiveFile());
        list.show();
    }
    m_backups->waitForCopies();

    QCOMPARE(contentOf(copyOf(QStringLiteral("2024-03-05"))), contentOf(m_f->archiveFile()));
}

// The card is saved and its position shown as always; the copy's failure is said once, after the save's
// own notice, and not again on the next days of the same run.
void TestCopieGiornaliere::saveGoesOnWhenTheCopyFails()
{
    QFile ini(m_f->folder.filePath(QStringLiteral("Portivex.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Backup]\r\nCartella=Portivex.ini\r\n");
    ini.close();

    save();
    m_backups->waitForCopies();
    m_f->seam->setNow(QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
    save();
    m_backups->waitForCopies();

    QCOMPARE(m_f->readArchive().size(), 2);
    QCOMPARE(m_f->position(), QStringLiteral("2"));
    const QString appended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
    QCOMPARE(m_f->seam->shown.size(), 3);
    QCOMPARE(m_f->seam->shown[0], (Shown{Shown::Information, appended}));
    QCOMPARE(m_f->seam->shown[1].kind, Shown::Plain);
    QVERIFY(m_f->seam->shown[1].text.startsWith(
        QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza giornaliera")));
    QCOMPARE(m_f->seam->shown[2], (Shown{Shown::Information, appended}));
}

QTEST_MAIN(TestCopieGiornaliere)
#include "tst_copie_giornaliere.moc"
