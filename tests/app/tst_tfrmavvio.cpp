/*
 * Drives the start hub as the operator would, by clicking its pictures. init installs a
 * ScriptedSeam and a WindowChain, registers the hub and two empty widgets as the Avvio,
 * MenuRegistro and MenuRiepilogo places, then shows the hub and waits for it; cleanup destroys
 * these in reverse, uninstalling chain and seam before resetting them. The help, information and
 * credits windows are checked through clickIntoModal, which polls for the active modal widget
 * while the click's modal loop runs. Other tests cover switching places, the banner's target, the
 * locale set at creation, ending through the event loop's return code, and the hand cursor.
 */
#include "app/ClickableImage.h"
#include "app/Maker.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "app/WindowChain.h"
#include "tests/support/ScriptedSeam.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

// The start hub, driven as the operator does: the two applications, help, information, credits, the
// maker's site and the end of the program.
class TestTfrmAvvio : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void creationSetsTheFormats();
    void applicationOpensItsPlace_data();
    void applicationOpensItsPlace();
    void helpShowsTheHubTopic();
    void informationAndCreditsOpenOwnedModalWindows_data();
    void informationAndCreditsOpenOwnedModalWindows();
    void bannerOpensTheMakersSite();
    void programEnds_data();
    void programEnds();
    void everyClickablePictureShowsTheHand();

private:
    // A missing name aborts the whole run with qFatal instead of returning null, so callers never
    // dereference a null picture.
    ClickableImage* picture(const QString& name) const;
    // Clicks the control and, once a modal window is up, runs check on it and closes it.
    void clickIntoModal(const QString& control, const std::function<void(QWidget*)>& check);

    QTemporaryDir m_folder;
    // Optional members let init build fresh objects in place for every test and let cleanup
    // destroy them in a chosen order.
    std::optional<ScriptedSeam> m_seam;
    std::optional<WindowChain> m_chain;
    std::optional<QWidget> m_menuRegistro;
    std::optional<QWidget> m_menuRiepilogo;
    std::optional<TfrmAvvio> m_hub;
};

void TestTfrmAvvio::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Only the hub itself may end the event loop the exit tests run.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestTfrmAvvio::init()
{
    m_seam.emplace(m_folder.path());
    installSeam(&*m_seam);
    m_chain.emplace();
    installChain(&*m_chain);
    m_menuRegistro.emplace();
    m_menuRiepilogo.emplace();
    m_hub.emplace();
    // Registering the empty widgets as the menu places lets applicationOpensItsPlace read their
    // visibility back through m_chain->place.
    m_chain->setPlace(Place::Avvio, &*m_hub);
    m_chain->setPlace(Place::MenuRegistro, &*m_menuRegistro);
    m_chain->setPlace(Place::MenuRiepilogo, &*m_menuRiepilogo);
    m_hub->show();
    QVERIFY(QTest::qWaitForWindowExposed(&*m_hub));
}

void TestTfrmAvvio::cleanup()
{
    // The hub goes first, before the widgets and the chain it is registered in.
    m_hub.reset();
    m_menuRiepilogo.reset();
    m_menuRegistro.reset();
    installChain(nullptr);
    m_chain.reset();
    installSeam(nullptr);
    m_seam.reset();
}

ClickableImage* TestTfrmAvvio::picture(const QString& name) const
{
    auto* image = m_hub->findChild<ClickableImage*>(name);
    if (!image)
        qFatal("no picture %s on the hub", qPrintable(name));
    return image;
}

void TestTfrmAvvio::clickIntoModal(const QString& control, const std::function<void(QWidget*)>& check)
{
    bool checked = false;
    // A repeating 10 ms timer keeps firing inside the modal loop started by the click until a
    // modal window appears. It stops itself before the check, so the check runs only once. If no
    // modal window opens, mouseClick returns with checked still false.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll.stop();
            check(modal);
            checked = true;
            modal->close();
        }
    });
    poll.start(10);
    QTest::mouseClick(picture(control), Qt::LeftButton);
    QVERIFY2(checked, "no modal window opened");
}

void TestTfrmAvvio::creationSetsTheFormats()
{
    // The C locale is set first, so a comma decimal point after constructing the hub can only come
    // from the hub's constructor.
    QLocale::setDefault(QLocale::c());
    TfrmAvvio hub;
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

void TestTfrmAvvio::applicationOpensItsPlace_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Place>("place");
    QTest::newRow("register picture") << QStringLiteral("imgApp01") << Place::MenuRegistro;
    QTest::newRow("register button") << QStringLiteral("btnApp01") << Place::MenuRegistro;
    QTest::newRow("summary picture") << QStringLiteral("imgApp02") << Place::MenuRiepilogo;
    QTest::newRow("summary button") << QStringLiteral("btnApp02") << Place::MenuRiepilogo;
}

void TestTfrmAvvio::applicationOpensItsPlace()
{
    QFETCH(QString, control);
    QFETCH(Place, place);
    QTest::mouseClick(picture(control), Qt::LeftButton);
    // Besides the chosen place being shown and the hub hidden, the other menu place must stay
    // hidden. For a register control the other place is MenuRiepilogo, and for a summary control
    // it is MenuRegistro.
    QVERIFY(m_chain->place(place)->isVisible());
    QVERIFY(!m_hub->isVisible());
    const Place other = place == Place::MenuRegistro ? Place::MenuRiepilogo : Place::MenuRegistro;
    QVERIFY(!m_chain->place(other)->isVisible());
}

void TestTfrmAvvio::helpShowsTheHubTopic()
{
    clickIntoModal(QStringLiteral("imgGuida"), [](QWidget* help) {
        QCOMPARE(help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
                 QStringLiteral("Uno sguardo a Portivex"));
        const QStringList paragraphs =
            help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText().split(QStringLiteral("\n\n"));
        // The hub topic must have 21 paragraphs separated by empty lines. Index 19, the twentieth
        // paragraph, must quote the word and say it is typed without the quotes.
        QCOMPARE(paragraphs.size(), 21);
        QVERIFY(paragraphs[19].contains(QStringLiteral("\"cancellopronto\"")));
        QVERIFY(paragraphs[19].contains(QStringLiteral("senza le virgolette")));
    });
    // A help window over the hub leaves the hub visible.
    QVERIFY(m_hub->isVisible());
}

void TestTfrmAvvio::informationAndCreditsOpenOwnedModalWindows_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("information") << QStringLiteral("imgInfo") << QStringLiteral("frmInfo")
                                 << QStringLiteral(" Informazioni su Portivex");
    QTest::newRow("credits") << QStringLiteral("imgCrediti") << QStringLiteral("frmSplash")
                             << QStringLiteral("Portivex - Software realizzato da ") + Maker::name();
}

void TestTfrmAvvio::informationAndCreditsOpenOwnedModalWindows()
{
    QFETCH(QString, control);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    clickIntoModal(control, [&](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), window);
        QCOMPARE(dialog->windowTitle(), caption);
        // The window's parent is the hub. After it closes, findChildren finds no such window, so
        // closing deletes it and the next opening must build a new one.
        QCOMPARE(dialog->parentWidget(), &*m_hub);
        QVERIFY(m_hub->isVisible());
    });
    // Each opening gets a new window: the one just closed is gone.
    QVERIFY(m_hub->findChildren<TfrmInfo*>().isEmpty());
    QVERIFY(m_hub->findChildren<TfrmSplash*>().isEmpty());
    QVERIFY(m_hub->isVisible());
}

void TestTfrmAvvio::bannerOpensTheMakersSite()
{
    // The banner's caption shows Maker::webAddress, while the click hands Maker::webSite to the
    // opener.
    QVERIFY(picture(QStringLiteral("imgSito"))->caption().contains(Maker::webAddress()));
    QTest::mouseClick(picture(QStringLiteral("imgSito")), Qt::LeftButton);
    QCOMPARE(m_seam->opened, QStringList{Maker::webSite()});
}

void TestTfrmAvvio::programEnds_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("exit picture") << false;
    QTest::newRow("close box") << true;
}

// The program's event loop ends with code 0 only when the hub asks it to; the guard would end it with 1.
void TestTfrmAvvio::programEnds()
{
    QFETCH(bool, byCloseBox);
    // The close or click is queued at zero delay so that it runs inside the exec below. Since
    // setQuitOnLastWindowClosed is off, closing the window alone does not end the loop; a return
    // of 0 shows that the hub itself asked it to quit. The 5-second guard turns a hang into a
    // return of 1.
    QTimer::singleShot(0, this, [&] {
        if (byCloseBox)
            m_hub->close();
        else
            QTest::mouseClick(picture(QStringLiteral("imgEsci")), Qt::LeftButton);
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    QCOMPARE(QApplication::exec(), 0);
}

void TestTfrmAvvio::everyClickablePictureShowsTheHand()
{
    // The button controls are fetched through picture too, so they are ClickableImage widgets and
    // must show the hand cursor as well.
    for (const char* name :
         {"imgApp01", "btnApp01", "imgApp02", "btnApp02", "imgInfo", "imgGuida", "imgSito", "imgCrediti", "imgEsci"})
        QCOMPARE(picture(QLatin1String(name))->cursor().shape(), Qt::PointingHandCursor);
}

QTEST_MAIN(TestTfrmAvvio)
#include "tst_tfrmavvio.moc"
