/*
 * Tests the link label and the clickable pictures of the information and credits windows. A click
 * on the link or its picture hands the seam's opener a quoted mailto target from the information
 * window or the web address from the credits window, and it leaves the link in its idle colour. A
 * press shows LinkLabel::kPressed and opens nothing; a release away from the link opens nothing,
 * and the Chiudi button hides the window. init installs a fresh ScriptedSeam on one shared
 * temporary folder for each test, and cleanup uninstalls it before destroying it.
 */
#include "app/ClickableImage.h"
#include "app/LinkLabel.h"
#include "app/Maker.h"
#include "app/ShellTarget.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "tests/support/ScriptedSeam.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// The whole target is wrapped in double quotes and keeps its spaces and comma unencoded.
// mailReachesTheMailProgramWithSubjectAndBody checks that it still parses into an address, a
// subject and a body.
const QString kMailto = QStringLiteral(
    "\"mailto:info@portivex.example.org?subject=Software Portivex&body=Salve, desidererei avere le seguenti "
    "informazioni sul software in oggetto:\"");

// Any name other than frmInfo gives the credits window, so a misspelt row name would quietly test
// TfrmSplash.
std::unique_ptr<QWidget> makeWindow(const QString& window)
{
    if (window == QLatin1String("frmInfo"))
        return std::make_unique<TfrmInfo>();
    return std::make_unique<TfrmSplash>();
}

// The link colour is read from the WindowText role of the label's palette, which is the role
// compared with LinkLabel::kIdle and kPressed.
QColor linkColour(const QWidget* window)
{
    return window->findChild<LinkLabel*>(QStringLiteral("lnkWeb"))->palette().color(QPalette::WindowText);
}

} // namespace

// The links of the information and credits windows: what they hand to the opener, and their colours
// while the mouse button is held on the link or on its icon.
class TestMakerLinks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void linkOpensTheMaker_data();
    void linkOpensTheMaker();
    void mailReachesTheMailProgramWithSubjectAndBody();
    void linkTurnsOrangeWhileHeld_data();
    void linkTurnsOrangeWhileHeld();
    void releasingAwayFromTheLinkOpensNothing();
    void chiudiClosesTheWindow_data();
    void chiudiClosesTheWindow();

private:
    void addControlRows();

    // The folder lives as long as the test object, so every test's seam gets the same path.
    QTemporaryDir m_folder;
    std::unique_ptr<ScriptedSeam> m_seam;
};

void TestMakerLinks::init()
{
    m_seam = std::make_unique<ScriptedSeam>(m_folder.path());
    installSeam(m_seam.get());
}

void TestMakerLinks::cleanup()
{
    installSeam(nullptr);
    m_seam.reset();
}

// These rows are shared by two data functions: each window paired with its link label and with its
// own picture, four rows in all.
void TestMakerLinks::addControlRows()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::newRow("information link") << QStringLiteral("frmInfo") << QStringLiteral("lnkWeb");
    QTest::newRow("information envelope") << QStringLiteral("frmInfo") << QStringLiteral("imgEmail");
    QTest::newRow("credits link") << QStringLiteral("frmSplash") << QStringLiteral("lnkWeb");
    QTest::newRow("credits globe") << QStringLiteral("frmSplash") << QStringLiteral("imgWeb");
}

void TestMakerLinks::linkOpensTheMaker_data()
{
    addControlRows();
}

void TestMakerLinks::linkOpensTheMaker()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    const auto dialog = makeWindow(window);
    // The label text is read before the click and compared with what Maker reports, so the window
    // shows the same address that the click opens.
    const QString shown = dialog->findChild<QLabel*>(QStringLiteral("lnkWeb"))->text();
    QTest::mouseClick(dialog->findChild<QWidget*>(control), Qt::LeftButton);
    if (window == QLatin1String("frmInfo")) {
        QCOMPARE(shown, Maker::email());
        QCOMPARE(m_seam->opened, QStringList{kMailto});
    } else {
        QCOMPARE(shown, Maker::webAddress());
        QCOMPARE(m_seam->opened, QStringList{QStringLiteral("https://www.portivex.example.org")});
    }
    QCOMPARE(linkColour(dialog.get()), LinkLabel::kIdle);
}

// What the system's opener makes of the mailto: the e-mail program decodes the address, the subject and
// the first line of the body exactly as the information window wrote them.
void TestMakerLinks::mailReachesTheMailProgramWithSubjectAndBody()
{
    TfrmInfo info;
    QTest::mouseClick(info.findChild<QWidget*>(QStringLiteral("lnkWeb")), Qt::LeftButton);
    QCOMPARE(m_seam->opened.size(), 1);
    // urlToOpen turns the quoted target into a QUrl. Parsing its encoded form again in strict mode
    // mimics what a mail program receives, and the fully decoded subject and body must equal the
    // original text.
    const QUrl url = urlToOpen(m_seam->opened.first());
    QVERIFY(url.isValid());
    const QUrl received = QUrl::fromEncoded(url.toEncoded(), QUrl::StrictMode);
    QCOMPARE(received.scheme(), QStringLiteral("mailto"));
    QCOMPARE(received.path(), QStringLiteral("info@portivex.example.org"));
    const QUrlQuery query(received);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Software Portivex"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
}

void TestMakerLinks::linkTurnsOrangeWhileHeld_data()
{
    addControlRows();
}

void TestMakerLinks::linkTurnsOrangeWhileHeld()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    const auto dialog = makeWindow(window);
    QWidget* pressed = dialog->findChild<QWidget*>(control);
    QCOMPARE(linkColour(dialog.get()), LinkLabel::kIdle);
    // The press alone recolours the link and opens nothing; the release over the same control
    // brings back the idle colour.
    QTest::mousePress(pressed, Qt::LeftButton);
    QCOMPARE(linkColour(dialog.get()), LinkLabel::kPressed);
    QVERIFY(m_seam->opened.isEmpty());
    QTest::mouseRelease(pressed, Qt::LeftButton);
    QCOMPARE(linkColour(dialog.get()), LinkLabel::kIdle);
}

void TestMakerLinks::releasingAwayFromTheLinkOpensNothing()
{
    TfrmSplash credits;
    auto* link = credits.findChild<QWidget*>(QStringLiteral("lnkWeb"));
    QTest::mousePress(link, Qt::LeftButton);
    // The release at (-20,-20) lies outside the link, so the press does not become a click: the
    // link goes back to idle and nothing reaches the opener.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(linkColour(&credits), LinkLabel::kIdle);
    QVERIFY(m_seam->opened.isEmpty());
}

void TestMakerLinks::chiudiClosesTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("information") << QStringLiteral("frmInfo");
    QTest::newRow("credits") << QStringLiteral("frmSplash");
}

void TestMakerLinks::chiudiClosesTheWindow()
{
    QFETCH(QString, window);
    const auto dialog = makeWindow(window);
    // The window is shown and exposed first, so that isVisible after the click can only turn false
    // by the window closing.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_seam->opened.isEmpty());
}

QTEST_MAIN(TestMakerLinks)
#include "tst_makerlinks.moc"
