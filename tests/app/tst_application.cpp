/*
 * Runs the real Application against a ScriptedSeam rooted in a temporary folder with a fixed
 * clock. For every test, init creates a new folder and seam, copies in the delivered store, and
 * builds and starts an Application. The tests then drive windows by object name through click and
 * check which places are visible after each step. visiblePlaces reports places from chain() in one
 * fixed order, so comparing it with a one-element list asserts that exactly that place is shown.
 */
#include "app/Application.h"
#include "app/WindowChain.h"
#include "archive/YearArchive.h"
#include "register/TfrmRegistro.h"
#include "tests/support/ScriptedSeam.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

// The whole chain of places, as the program starts it: login, start hub, year menu, register and back, and the
// access summary.
class TestApplication : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startsOnTheLoginAlone();
    void aDayAtTheGate();
    void statisticsFromTheYearMenu();
    void fileSizeLimitFailsWritesInsteadOfEndingTheProgram();

private:
    QWidget* place(Place where) const { return chain().place(where); }
    QList<Place> visiblePlaces() const;
    void click(Place where, const char* control);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedSeam> m_seam;
    // Declared after m_seam: Application is built from *m_seam, and members are destroyed in
    // reverse order, so the application goes first.
    std::unique_ptr<Application> m_application;
};

void TestApplication::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_seam = std::make_unique<ScriptedSeam>(m_folder->path(), QDateTime(QDate(2024, 3, 5), QTime(8, 30, 15)));
    // The store the installation delivers, holding the initial password.
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/unins000.dll"),
                        m_seam->programFolder() + QStringLiteral("unins000.dll")));
    // The seam must exist and the store must be copied in before the Application is built and
    // started.
    m_application = std::make_unique<Application>(*m_seam);
    m_application->start();
}

void TestApplication::cleanup()
{
    // Only the application is destroyed here; the next init replaces the folder and seam after it
    // is gone.
    m_application.reset();
}

QList<Place> TestApplication::visiblePlaces() const
{
    QList<Place> visible;
    for (Place where : {Place::Password, Place::Avvio, Place::CambiaPassword, Place::MenuRegistro, Place::Registro,
                        Place::Statistiche, Place::MenuRiepilogo}) {
        // A place the chain has not created yet is null and is skipped rather than treated as
        // hidden.
        if (place(where) && place(where)->isVisible())
            visible.append(where);
    }
    return visible;
}

void TestApplication::click(Place where, const char* control)
{
    QWidget* target = place(where)->findChild<QWidget*>(QLatin1String(control));
    QVERIFY2(target, control);
    // Push buttons are clicked through click(); other controls, such as images, get a left mouse
    // click.
    if (auto* button = qobject_cast<QPushButton*>(target))
        button->click();
    else
        QTest::mouseClick(target, Qt::LeftButton);
}

void TestApplication::startsOnTheLoginAlone()
{
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Password});
    // Starting must not create any year archive (*.vis) in the folder before anyone logs in.
    QCOMPARE(QDir(m_folder->path()).entryList({QStringLiteral("*.vis")}, QDir::Files), QStringList());
}

void TestApplication::aDayAtTheGate()
{
    // Blanks around the typed password and mixed case still open the hub.
    QTest::keyClicks(place(Place::Password)->findChild<QLineEdit*>(QStringLiteral("txtPassword")),
                     QStringLiteral(" CancelloPronto "));
    click(Place::Password, "cmdOK");
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Avvio});

    click(Place::Avvio, "imgApp01");
    QCOMPARE(visiblePlaces(), QList<Place>{Place::MenuRegistro});

    click(Place::MenuRegistro, "btnApriFatture");
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Registro});
    auto* registro = chain().window<TfrmRegistro>(Place::Registro);
    // The year in the title and the entry date both come from the seam's fixed clock, not the
    // system's.
    QCOMPARE(registro->windowTitle(), QStringLiteral(" Portivex - Ingresso e Uscite Veicoli anno 2024"));
    QCOMPARE(registro->box(Campo::DataEnt)->text(), QStringLiteral("05/03/2024"));

    QTest::keyClicks(registro->box(Campo::Veicolo), QStringLiteral("Fiat Panda"));
    QTest::keyClicks(registro->box(Campo::Targa), QStringLiteral("ab123cd"));
    click(Place::Registro, "cmdSalva");
    // The first saved card is at position 1, and the archive holds its plate in capitals although
    // it was typed in lowercase.
    QCOMPARE(registro->lblPosizione()->text(), QStringLiteral("1"));
    YearArchive archive(m_seam->programFolder() + QStringLiteral("2024.vis"));
    QCOMPARE(archive.recordCount(), 1);
    QCOMPARE(archive.readAt(1).campo(Campo::Targa), QStringLiteral("AB123CD"));

    // Back to the hub, not to the menu; the register starts a new card when it comes back.
    click(Place::Registro, "cmdEsci");
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Avvio});
    click(Place::Avvio, "btnApp01");
    click(Place::MenuRegistro, "btnApriFatture");
    QCOMPARE(registro->lblPosizione()->text(), QString());
    QCOMPARE(registro->box(Campo::Targa)->text(), QString());

    // Closing the register with its close box returns to the hub, as cmdEsci does.
    place(Place::Registro)->close();
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Avvio});

    // The access summary, and back to the hub by its exit and by its close box.
    click(Place::Avvio, "imgApp02");
    QCOMPARE(visiblePlaces(), QList<Place>{Place::MenuRiepilogo});
    click(Place::MenuRiepilogo, "btnEsci");
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Avvio});
    click(Place::Avvio, "btnApp02");
    place(Place::MenuRiepilogo)->close();
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Avvio});
}

void TestApplication::statisticsFromTheYearMenu()
{
    QTest::keyClicks(place(Place::Password)->findChild<QLineEdit*>(QStringLiteral("txtPassword")),
                     QStringLiteral("CancelloPronto"));
    click(Place::Password, "cmdOK");
    click(Place::Avvio, "imgApp01");
    click(Place::MenuRegistro, "btnApriRiepStats");
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Statistiche});

    click(Place::Statistiche, "btnApri");
    QVERIFY(place(Place::Statistiche)->findChild<QWidget*>(QStringLiteral("panContainer"))->isVisible());
    // No card was saved in this test and no archive exists at start, so opening the statistics is
    // what creates the year's archive.
    QVERIFY(QFile::exists(m_seam->programFolder() + QStringLiteral("2024.vis")));

    // Back to the hub; the menu's own exit works as before.
    click(Place::Statistiche, "btnEsci");
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Avvio});
    click(Place::Avvio, "imgApp01");
    click(Place::MenuRegistro, "imgEsci");
    QCOMPARE(visiblePlaces(), QList<Place>{Place::Avvio});
}

// Beyond the limit the system sends SIGXFSZ, which ends a program by default: the program ignores it, so
// the write fails with EFBIG and the window reports it with its access-error message.
void TestApplication::fileSizeLimitFailsWritesInsteadOfEndingTheProgram()
{
    // Passing nullptr as the new action only reads the current disposition and changes nothing;
    // the application started in init must have set it to SIG_IGN by now.
    struct sigaction current {};
    QCOMPARE(::sigaction(SIGXFSZ, nullptr, &current), 0);
    QVERIFY(current.sa_handler == SIG_IGN);
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
