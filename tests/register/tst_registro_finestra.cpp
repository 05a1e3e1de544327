/*
 * Tests the TfrmRegistro window as a whole, through a RegisterFixture built afresh for each test.
 * It checks the window's designed look and sizes, and that closing by Esci or by the close box
 * returns to avvio without saving or asking. It also checks the hint line panInfo as the mouse
 * crosses controls and backgrounds, and the help dialog that cmdGuida opens. Messages are read
 * back from the fixture's seam->shown list.
 */
#include "RegisterFixture.h"

#include "app/TfrmGuida.h"
#include "register/RegistroHelpTopic.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// The mouse moving over a widget, as the window system hands it on: a move that the widget leaves
// unhandled travels on to its parents.
void moveOver(QWidget* widget, const QPoint& where)
{
    // The event carries both the local point and its screen point from mapToGlobal, with no button
    // held, like a plain hover.
    QMouseEvent move(QEvent::MouseMove, where, widget->mapToGlobal(where), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event at once, so panInfo can be checked on the next line without
    // running the event loop.
    QApplication::sendEvent(widget, &move);
}

} // namespace

// The window as a whole: its design, leaving it, the hint line and the help.
class TestRegistroFinestra : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // init and cleanup give every test, and every data row, a new fixture, so no window state or
    // archive carries over between them.
    void init() { m_f = std::make_unique<RegisterFixture>(); }
    void cleanup() { m_f.reset(); }

    void designedWindow();
    void closingReturnsToTheStartHub_data();
    void closingReturnsToTheStartHub();
    void hints_data();
    void hints();
    void helpShowsTheRegisterTopic();

private:
    std::unique_ptr<RegisterFixture> m_f;
};

void TestRegistroFinestra::designedWindow()
{
    TfrmRegistro* registro = m_f->registro.get();
    QCOMPARE(registro->objectName(), QStringLiteral("frmRegistro"));
    QCOMPARE(registro->windowTitle(), QStringLiteral(" Portivex - Ingressi e Uscite Veicoli"));
    QVERIFY(registro->windowState() & Qt::WindowMaximized);
    // The file label stays hidden while the position label shows.
    QVERIFY(!registro->lblFile()->isVisible());
    QVERIFY(registro->lblPosizione()->isVisible());
    QVERIFY(registro->lblPosizione()->font().bold());
    // Every field box is named "txt" followed by campoName of its field, and is bold at 12 points.
    for (Campo campo : allCampi()) {
        QLineEdit* box = m_f->box(campo);
        QCOMPARE(box->objectName(), QStringLiteral("txt") + campoName(campo));
        QVERIFY(box->font().bold());
        QCOMPARE(box->font().pointSize(), 12);
    }
    auto* panInfo = registro->findChild<QLabel*>(QStringLiteral("panInfo"));
    QVERIFY(panInfo);
    QCOMPARE(panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // Each section title label must carry a picture. The label's name goes to QVERIFY2 so that a
    // failure says which label it was.
    for (const char* name : {"titIngresso", "titVeicolo", "titUscita"})
        QVERIFY2(!registro->findChild<QLabel*>(QLatin1String(name))->pixmap().isNull(), name);

    // The centred panel holds everything and fits a 1366 x 768 screen.
    auto* panel = registro->findChild<QWidget*>(QStringLiteral("shpContainer"));
    QVERIFY(panel->width() <= 1366 - 40);
    QVERIFY(panel->height() <= 730 - panInfo->height() - 20);
}

void TestRegistroFinestra::closingReturnsToTheStartHub_data()
{
    QTest::addColumn<bool>("byEsci");

    QTest::newRow("Esci") << true;
    QTest::newRow("close box") << false;
}

void TestRegistroFinestra::closingReturnsToTheStartHub()
{
    QFETCH(bool, byEsci);

    // A plate is typed but never saved, so closing must neither ask about it nor write it.
    m_f->box(Campo::Targa)->setText(QStringLiteral("AB123CD"));
    if (byEsci)
        m_f->click("cmdEsci");
    else
        m_f->registro->close();

    // avvio shows and the register hides. No message is shown, and no archive file exists
    // afterwards.
    QVERIFY(m_f->avvio.isVisible());
    QVERIFY(!m_f->registro->isVisible());
    QVERIFY(m_f->seam->shown.isEmpty());
    QVERIFY(!QFile::exists(m_f->archiveFile()));

    // Coming back starts a new card: the one left on screen is gone.
    m_f->registro->show();
    QCOMPARE(m_f->text(Campo::Targa), QString());
}

void TestRegistroFinestra::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");

    const QString dateBox =
        QStringLiteral("Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.");
    QTest::newRow("cmdPrimo") << QStringLiteral("cmdPrimo")
                              << QStringLiteral("Visualizza la prima scheda in archivio.");
    QTest::newRow("cmdIndietro") << QStringLiteral("cmdIndietro")
                                 << QStringLiteral("Visualizza la scheda precedente in archivio.");
    QTest::newRow("cmdAvanti") << QStringLiteral("cmdAvanti")
                               << QStringLiteral("Visualizza la scheda successiva in archivio.");
    QTest::newRow("cmdUltimo") << QStringLiteral("cmdUltimo")
                               << QStringLiteral("Visualizza l'ultima scheda in archivio.");
    QTest::newRow("cmdNuovo") << QStringLiteral("cmdNuovo")
                              << QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.");
    QTest::newRow("cmdSalva") << QStringLiteral("cmdSalva") << QStringLiteral("Salva la scheda corrente in archivio.");
    QTest::newRow("cmdTrova") << QStringLiteral("cmdTrova") << QStringLiteral("Trova una scheda in archivio.");
    QTest::newRow("cmdStampa") << QStringLiteral("cmdStampa") << QStringLiteral("Stampa la scheda corrente.");
    QTest::newRow("cmdNonUsciti") << QStringLiteral("cmdNonUsciti")
                                  << QStringLiteral("Visualizza l'elenco dei veicoli non ancora usciti.");
    QTest::newRow("cmdEntratiOggi") << QStringLiteral("cmdEntratiOggi")
                                    << QStringLiteral("Visualizza l'elenco dei veicoli entrati oggi.");
    QTest::newRow("cmdUscitiOggi") << QStringLiteral("cmdUscitiOggi")
                                   << QStringLiteral("Visualizza l'elenco dei veicoli usciti oggi.");
    QTest::newRow("cmdExcel") << QStringLiteral("cmdExcel")
                              << QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.");
    QTest::newRow("cmdGuida") << QStringLiteral("cmdGuida") << QStringLiteral("Visualizza la guida in linea.");
    QTest::newRow("cmdEsci") << QStringLiteral("cmdEsci") << QStringLiteral("Esci da questa schermata di lavoro.");
    QTest::newRow("impDataEnt") << QStringLiteral("impDataEnt") << QStringLiteral("Inserisci data corrente.");
    QTest::newRow("impOraEnt") << QStringLiteral("impOraEnt") << QStringLiteral("Inserisci ora corrente.");
    QTest::newRow("impDataUsc") << QStringLiteral("impDataUsc") << QStringLiteral("Inserisci data corrente.");
    QTest::newRow("impOraUscita") << QStringLiteral("impOraUscita") << QStringLiteral("Inserisci ora corrente.");
    // Both date boxes share the same hint.
    QTest::newRow("txtDataEnt") << QStringLiteral("txtDataEnt") << dateBox;
    QTest::newRow("txtDataUsc") << QStringLiteral("txtDataUsc") << dateBox;
    // The background panels and the window itself carry no hint, so moving over them must empty
    // the line.
    for (const char* background : {"shpContainer", "shpSfondoCampi", "shpRecord", "bkgSfondo01", "bkgSfondo02",
                                   "bkgSfondo03", "bkgSfondo04", "bkgSfondo05", "bkgSfondo06", "bkgSfondo07",
                                   "shpPulsanti01", "shpPulsanti02", "shpPulsanti03", "shpPulsanti04", "frmRegistro"})
        QTest::newRow(background) << QString::fromLatin1(background) << QString();
}

void TestRegistroFinestra::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);

    TfrmRegistro* registro = m_f->registro.get();
    auto* panInfo = registro->findChild<QLabel*>(QStringLiteral("panInfo"));
    // findChild searches only children, so the window's own row is matched by its object name and
    // the window itself is used.
    auto* target = control == registro->objectName() ? registro : registro->findChild<QWidget*>(control);
    QVERIFY(target);
    // Start from another hint, so that an empty line shows the background's work.
    QWidget* guida = registro->findChild<QWidget*>(QStringLiteral("cmdGuida"));
    moveOver(guida, guida->rect().center());
    QCOMPARE(panInfo->text(), QStringLiteral("Visualizza la guida in linea."));

    // A control's hint shows over the whole control; a background empties the line over its own margin.
    const QPoint where = hint.isEmpty() ? QPoint(3, 3) : target->rect().center();
    moveOver(target, where);
    QCOMPARE(panInfo->text(), hint);
}

void TestRegistroFinestra::helpShowsTheRegisterTopic()
{
    QString title;
    QString text;
    bool wasHelp = false;
    // The single shot is queued before the click. The click opens the help as a modal dialog whose
    // own event loop runs the timer. The lambda then reads the title and text and closes the
    // dialog, which lets click return.
    QTimer::singleShot(0, qApp, [&] {
        auto* help = qobject_cast<TfrmGuida*>(QApplication::activeModalWidget());
        // If no TfrmGuida is the active modal widget, wasHelp stays false and the QVERIFY after
        // the click fails.
        if (!help)
            return;
        wasHelp = true;
        title = help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
        text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText();
        help->close();
    });
    m_f->click("cmdGuida");

    QVERIFY(wasHelp);
    const HelpTopic topic = registroHelpTopic();
    // The dialog must show the topic's title in lblTitolo and each of its six non-empty paragraphs
    // somewhere in txtGuida.
    QCOMPARE(topic.title, QStringLiteral("App Ingressi e Uscite Veicoli"));
    QCOMPARE(title, topic.title);
    QCOMPARE(topic.paragraphs.size(), 6);
    for (const QString& paragraph : topic.paragraphs) {
        QVERIFY(!paragraph.isEmpty());
        QVERIFY(text.contains(paragraph));
    }
}

QTEST_MAIN(TestRegistroFinestra)
#include "tst_registro_finestra.moc"
