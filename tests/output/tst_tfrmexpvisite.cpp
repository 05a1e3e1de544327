/*
 * Drives the export window through the register fixture. Each test gets a fresh RegisterFixture,
 * writes an archive or not, and calls withExportWindow, which clicks the register's Excel picture.
 * A zero-interval timer then waits until the wait cursor clears and the window is the active modal
 * widget; only then does it run the checks and click Esci. The fixture's seam records every
 * message shown, hands out queued answers to confirmations and lists the files asked to be opened,
 * so the assertions after each window compare those lists. The helpers find controls by object
 * name and read display text from the grid's model.
 */
#include "tests/output/ExportFixture.h"
#include "tests/register/RegisterFixture.h"

#include "app/ClickableImage.h"
#include "app/DailyBackups.h"
#include "app/TfrmGuida.h"
#include "archive/Text.h"
#include "output/ExpVisiteHelpTopic.h"
#include "output/ExportGridModel.h"
#include "output/TfrmExpVisite.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// These texts are compared character for character. The questions break lines with \r\n, while the
// two warnings use \n\r, and each must stay as written.
const QString kExportQuestion =
    QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
                   "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kOpenQuestion =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kExportFailure = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia già "
    "aperto.");
const QString kAccessError =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
                   "privilegi di scrittura nella cartella di installazione del programma.");

using Shown = ScriptedSeam::Shown;

// Decodes each literal as UTF-8, which the expected rows need for letters such as ë and ò and for
// the euro sign.
QStringList strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Searches children recursively by object name and returns nullptr when none matches.
QTableView* grid(const QWidget* window)
{
    return window->findChild<QTableView*>(QStringLiteral("grdRecords"));
}

QString cell(const QWidget* window, int row, int column)
{
    // data() with no role reads the display text, so the checks see what the grid shows.
    return grid(window)->model()->index(row, column).data().toString();
}

QStringList rowTexts(const QWidget* window, int row)
{
    QStringList texts;
    for (int column = 0; column < ExportGridModel::kColumns; ++column)
        texts.append(cell(window, row, column));
    return texts;
}

// The mouse moving over a widget, as the window system hands it on: a move that the widget leaves unhandled
// travels on to its parents.
void moveOver(QWidget* widget, const QPoint& where)
{
    // The global position is derived from the widget-local one, so both describe the same point to
    // whoever handles the move.
    QMouseEvent move(QEvent::MouseMove, where, widget->mapToGlobal(where), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void click(const QWidget* window, const QString& name)
{
    auto* image = window->findChild<ClickableImage*>(name);
    // A failed QVERIFY2 returns only from this helper. The test is already marked failed, but the
    // caller's code goes on.
    QVERIFY2(image, qPrintable(name));
    QTest::mouseClick(image, Qt::LeftButton);
}

} // namespace

// The export window, opened from the register's Excel picture over a fixture archive in a temporary program
// folder: the grid, the export file and the questions and messages around it.
class TestExpVisite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensOverTheRegisterWithEveryCardNumbered();
    void archiveWithoutCardsShowsTenEmptyRows_data();
    void archiveWithoutCardsShowsTenEmptyRows();
    void unreadableArchiveIsReported();
    void openingStartsTheDailyCopy();
    void typedCellGoesIntoTheFileNotTheArchive();
    void onlyTheEditableColumnsTakeTyping();
    void answeringNoWritesOrOpensNothing_data();
    void answeringNoWritesOrOpensNothing();
    void exportThatCannotReplaceTheFileSaysSo();
    void hintsFollowTheMouse();
    void helpShowsTheTopic();

private:
    QString exportPath() const { return m_register->folder.filePath(QStringLiteral("Ingressi_e_Uscite_Veicoli.xls")); }
    // Opens the export window from the register and runs check on it while it is shown; Esci closes it.
    void withExportWindow(const std::function<void(TfrmExpVisite*)>& check);

    std::unique_ptr<RegisterFixture> m_register;
    // Set by the poll in withExportWindow and read by the opening test after the window has
    // closed.
    bool m_sawWaitCursor = false;
};

void TestExpVisite::init()
{
    // A fresh fixture for each test, so no archive, answers or recorded messages carry over;
    // cleanup drops it.
    m_register = std::make_unique<RegisterFixture>();
}

void TestExpVisite::cleanup()
{
    m_register.reset();
}

void TestExpVisite::withExportWindow(const std::function<void(TfrmExpVisite*)>& check)
{
    bool checked = false;
    m_sawWaitCursor = false;
    // Looks for the window until it is shown and has read the archive, behind the wait cursor.
    QTimer poll;
    // With interval zero, the lambda runs on each pass of the modal window's event loop. That is
    // what lets it act while the click below is still blocked.
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        // While any override cursor is set, the window is still reading the archive. The lambda
        // only notes whether one of those cursors was the wait cursor.
        if (const QCursor* cursor = QApplication::overrideCursor()) {
            m_sawWaitCursor = m_sawWaitCursor || cursor->shape() == Qt::WaitCursor;
            return;
        }
        auto* window = qobject_cast<TfrmExpVisite*>(QApplication::activeModalWidget());
        if (!window)
            return;
        // Stopped before check runs, since check may open nested modal loops that would otherwise
        // run this lambda again.
        poll.stop();
        check(window);
        checked = true;
        // Esci ends the modal loop, which lets the click on cmdExcel return.
        click(window, QStringLiteral("cmdEsci"));
    });
    poll.start();
    m_register->click("cmdExcel");
    poll.stop();
    QVERIFY(checked);
    QVERIFY(!QApplication::activeModalWidget());
    // findChildren searches recursively, so an empty result means the closed window is no longer
    // among the register's children.
    QVERIFY(m_register->registro->findChildren<TfrmExpVisite*>().isEmpty());
}

void TestExpVisite::opensOverTheRegisterWithEveryCardNumbered()
{
    m_register->writeArchive(ExportFixture::smallArchive());
    withExportWindow([&](TfrmExpVisite* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral(" Esporta archivio ingressi e uscite veicoli in Excel"));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
        // The window must be centred on the screen's available area, within four pixels of
        // Manhattan distance.
        const QPoint offCentre = window->frameGeometry().center() - window->screen()->availableGeometry().center();
        QVERIFY(offCentre.manhattanLength() <= 4);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("panInfo"))->text(),
                 QStringLiteral("Esportazione archivio in Microsoft Excel."));
        for (const char* name : {"imgLogo", "icoHand", "shpSfondo", "shpInfo"})
            QVERIFY2(window->findChild<QWidget*>(QLatin1String(name))->isVisible(), name);

        const QTableView* view = grid(window);
        QVERIFY(view->alternatingRowColors());
        QStringList headers;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            headers.append(view->model()->headerData(column, Qt::Horizontal).toString());
        QCOMPARE(headers, strings({"N.", "Data ingresso", "Ora ingresso", "Operatore entrata",
                                   "Marca e modello veicolo", "Targa", "Conduttore", "Altre persone a bordo",
                                   "Merce trasportata", "Foglio di marcia", "Tessere", "Luogo destinazione",
                                   "Tel. cellulare", "Note", "Data uscita", "Ora uscita", "Operatore uscita"}));
        QCOMPARE(view->model()->rowCount(), 3);
        // The first row is compared whole: markup characters, quotes and the other special
        // characters must come through unchanged.
        QCOMPARE(rowTexts(window, 0),
                 strings({"1", "05/03/2024", "08:30", "Portineria", "Fiat Panda", "AB123CD", "Mario Rossi",
                          "Anna e Luca", "Pallet <2> & \"fragile\"", "007", "012, 013", "Magazzino Nord", "0612345678",
                          "Consegnato DDT n° 5 – 10 €", "05/03/2024", "10:15", "Guardia"}));
        QCOMPARE(rowTexts(window, 1).mid(0, 7),
                 strings({"2", "06/03/2024", "09:00", "Portineria", "Citroën C3", "CD456EF", "Niccolò Bianchi"}));
        // The double space in "Luca  Verdi" is expected to survive, so the grid does not collapse
        // spaces.
        QCOMPARE(rowTexts(window, 2).mid(0, 7),
                 strings({"3", "07/03/2024", "11:45", "Portineria", "Ape Piaggio", "EF789GH", "Luca  Verdi"}));

        // The three commands are ClickableImage widgets, as click() finds them, so their names are
        // checked through the accessibility interface.
        const std::pair<const char*, const char*> names[] = {
            {"cmdEsporta", "Esporta archivio"}, {"cmdGuida", "Guida"}, {"cmdEsci", "Esci"}};
        for (const auto& [control, name] : names) {
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(QLatin1String(control)));
            QCOMPARE(accessible->text(QAccessible::Name), QLatin1String(name));
        }
    });
    QVERIFY(m_register->seam->shown.isEmpty());
    // The wait cursor must have been seen at least once while the archive was read.
    QVERIFY(m_sawWaitCursor);
}

void TestExpVisite::archiveWithoutCardsShowsTenEmptyRows_data()
{
    QTest::addColumn<bool>("fileExists");
    // An archive file with no cards and no archive file at all are expected to look the same.
    QTest::newRow("empty archive") << true;
    QTest::newRow("year without archive") << false;
}

void TestExpVisite::archiveWithoutCardsShowsTenEmptyRows()
{
    QFETCH(bool, fileExists);
    if (fileExists)
        m_register->writeArchive({});
    withExportWindow([&](TfrmExpVisite* window) {
        QCOMPARE(grid(window)->model()->rowCount(), 10);
        for (const int row : {0, 9})
            QCOMPARE(rowTexts(window, row), QStringList(ExportGridModel::kColumns, QString()));
    });
    QVERIFY(m_register->seam->shown.isEmpty());
    // In both rows the window leaves an empty archive file behind, so a missing archive is created
    // on opening.
    QVERIFY(QFileInfo(m_register->archiveFile()).isFile());
    QCOMPARE(QFileInfo(m_register->archiveFile()).size(), 0);
}

void TestExpVisite::unreadableArchiveIsReported()
{
    // A directory in the archive file's place cannot be read as a file, which makes opening fail.
    QVERIFY(QDir().mkdir(m_register->archiveFile()));
    withExportWindow([&](TfrmExpVisite* window) {
        // The error is already recorded by the time the window is shown, and the grid still falls
        // back to ten empty rows.
        QCOMPARE(m_register->seam->shown, (QList<Shown>{{Shown::Error, kAccessError}}));
        QCOMPARE(grid(window)->model()->rowCount(), 10);
    });
}

// The export is one of the windows that read the archive for the user: the first of a day copies it.
void TestExpVisite::openingStartsTheDailyCopy()
{
    m_register->writeArchive(ExportFixture::smallArchive());
    DailyBackups backups;
    // installDailyBackups takes a pointer to this local object, so it is uninstalled below before
    // the object goes out of scope.
    installDailyBackups(&backups);
    // Nothing needs checking in the window; opening and closing it is what starts the copy.
    withExportWindow([](TfrmExpVisite*) {});
    // waitForCopies is called before the backup is read, so the copy has finished.
    backups.waitForCopies();
    installDailyBackups(nullptr);

    QCOMPARE(readFile(m_register->folder.filePath(QStringLiteral("Backup/2024_2024-03-05.vis"))),
             readFile(m_register->archiveFile()));
}

// Typed into the note of the second row, left without Enter: Esporta takes it. The file is then the one
// written by hand for the small archive, and the archive stays as it was.
void TestExpVisite::typedCellGoesIntoTheFileNotTheArchive()
{
    m_register->writeArchive(ExportFixture::smallArchive());
    // Read before the window opens, so the end of the test can show that exporting left the
    // archive untouched.
    const QByteArray archive = readFile(m_register->archiveFile());
    withExportWindow([&](TfrmExpVisite* window) {
        QTableView* view = grid(window);
        view->setCurrentIndex(view->model()->index(ExportFixture::kEditedRow, ExportGridModel::colNote));
        // edit() opens the delegate's editor inside the viewport, where it is found as a
        // QLineEdit.
        view->edit(view->currentIndex());
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // selectAll makes the typed note replace the cell's text instead of being inserted into
        // it.
        editor->selectAll();
        QTest::keyClicks(editor, ExportFixture::editedNote());
        // No Enter is pressed, so the export must commit the open editor itself. The cell check
        // below shows that the grid took the text.
        click(window, QStringLiteral("cmdEsporta"));

        QCOMPARE(cell(window, ExportFixture::kEditedRow, ExportGridModel::colNote), ExportFixture::editedNote());
        QCOMPARE(m_register->seam->shown,
                 (QList<Shown>{{Shown::Confirmation, kExportQuestion}, {Shown::Confirmation, kOpenQuestion}}));
        // The seam receives the export path wrapped in double quotes.
        QCOMPARE(m_register->seam->opened, QStringList(QLatin1Char('"') + exportPath() + QLatin1Char('"')));
        // The file is compared with a golden copy stored for the small archive with this edit.
        QCOMPARE(readFile(exportPath()), ExportFixture::golden("export_small.xls"));
    });
    QCOMPARE(readFile(m_register->archiveFile()), archive);
    // A second opening reads the archive again, so the typed note is gone.
    withExportWindow([&](TfrmExpVisite* window) {
        QCOMPARE(cell(window, ExportFixture::kEditedRow, ExportGridModel::colNote), QString());
    });
}

void TestExpVisite::onlyTheEditableColumnsTakeTyping()
{
    m_register->writeArchive(ExportFixture::smallArchive());
    withExportWindow([&](TfrmExpVisite* window) {
        const QAbstractItemModel* model = grid(window)->model();
        QList<int> editable;
        for (int column = 0; column < ExportGridModel::kColumns; ++column) {
            if (model->index(0, column).flags() & Qt::ItemIsEditable)
                editable.append(column);
        }
        QCOMPARE(editable,
                 (QList<int>{ExportGridModel::colOraEnt, ExportGridModel::colTarga, ExportGridModel::colFoglio,
                             ExportGridModel::colTessere, ExportGridModel::colLuogo, ExportGridModel::colNote,
                             ExportGridModel::colDataUsc}));
        QTableView* view = grid(window);
        view->setCurrentIndex(model->index(0, ExportGridModel::colVeicolo));
        // Typing on a non-editable cell must start no editor, so the value stays.
        QTest::keyClicks(view, QStringLiteral("x"));
        QCOMPARE(cell(window, 0, ExportGridModel::colVeicolo), QStringLiteral("Fiat Panda"));
    });
}

void TestExpVisite::answeringNoWritesOrOpensNothing_data()
{
    QTest::addColumn<bool>("exportAnswer");
    QTest::newRow("No to exporting") << false;
    QTest::newRow("No to opening") << true;
}

void TestExpVisite::answeringNoWritesOrOpensNothing()
{
    QFETCH(bool, exportAnswer);
    m_register->writeArchive(ExportFixture::smallArchive());
    const QByteArray earlier = "<html>earlier export</html>";
    QVERIFY(writeFile(exportPath(), earlier));
    // Answers are taken in order: the first for the export question, the second for the open
    // question. With false first, only one question is asked and the second answer goes unused.
    // With true first, the file is written and opening it is refused.
    m_register->seam->confirmAnswers << exportAnswer << false;
    withExportWindow([&](TfrmExpVisite* window) { click(window, QStringLiteral("cmdEsporta")); });

    QList<Shown> expected{{Shown::Confirmation, kExportQuestion}};
    if (exportAnswer)
        expected.append({Shown::Confirmation, kOpenQuestion});
    QCOMPARE(m_register->seam->shown, expected);
    QVERIFY(m_register->seam->opened.isEmpty());
    // The earlier content survives exactly when the export was refused: false gives equal bytes,
    // true gives a rewritten file.
    QCOMPARE(readFile(exportPath()) == earlier, !exportAnswer);
}

void TestExpVisite::exportThatCannotReplaceTheFileSaysSo()
{
    m_register->writeArchive(ExportFixture::smallArchive());
    const QByteArray earlier = "<html>earlier export</html>";
    QVERIFY(writeFile(exportPath(), earlier));
    // Read-only permissions for everyone make replacing the earlier export fail.
    QVERIFY(QFile::setPermissions(exportPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    withExportWindow([&](TfrmExpVisite* window) { click(window, QStringLiteral("cmdEsporta")); });

    // After the export question, the failure is shown as a plain message rather than an error, and
    // nothing is opened.
    QCOMPARE(m_register->seam->shown,
             (QList<Shown>{{Shown::Confirmation, kExportQuestion}, {Shown::Plain, kExportFailure}}));
    QVERIFY(m_register->seam->opened.isEmpty());
    QCOMPARE(readFile(exportPath()), earlier);
}

void TestExpVisite::hintsFollowTheMouse()
{
    withExportWindow([&](TfrmExpVisite* window) {
        auto* panInfo = window->findChild<QLabel*>(QStringLiteral("panInfo"));
        const QString exportHint = QStringLiteral("Esporta l'archivio in formato Microsoft Excel.");
        // Every area that clears the hint follows a control that sets one, and cmdEsporta comes
        // back before the later clearing steps. So each clearing is seen starting from a non-empty
        // text.
        const std::tuple<const char*, QPoint, QString> hints[] = {
            {"cmdEsporta", {3, 3}, exportHint},
            {"shpSfondo", {3, 3}, QString()},
            {"cmdGuida", {3, 3}, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
            {"grdRecords", {3, 3}, QString()},
            {"cmdEsci", {3, 3}, QStringLiteral("Esci da questo ambiente di lavoro.")},
            {"shpInfo", {3, 3}, QString()},
            {"cmdEsporta", {3, 3}, exportHint},
            {"frmExpVisite", {4, 606}, QString()}, // between the grid and the status bar
            {"cmdEsporta", {3, 3}, exportHint},
            {"panInfo", {3, 3}, QString()},
        };
        for (const auto& [name, where, hint] : hints) {
            // findChild searches only children, so the window's own name is matched by hand.
            QWidget* control = QLatin1String(name) == QLatin1String("frmExpVisite")
                                   ? window
                                   : window->findChild<QWidget*>(QLatin1String(name));
            // A table view receives mouse moves on its viewport, so the move is sent there.
            if (auto* view = qobject_cast<QTableView*>(control))
                control = view->viewport();
            moveOver(control, where);
            QVERIFY2(panInfo->text() == hint, name);
        }
    });
}

void TestExpVisite::helpShowsTheTopic()
{
    withExportWindow([&](TfrmExpVisite* window) {
        bool shown = false;
        // Queued before the click, the single shot runs inside the help window's own modal loop.
        // If the help window is not the active modal widget then, shown stays false and the check
        // below fails.
        QTimer::singleShot(0, this, [&] {
            auto* help = qobject_cast<TfrmGuida*>(QApplication::activeModalWidget());
            if (!help)
                return;
            QCOMPARE(help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
                     QStringLiteral("Esportazione archivio ingressi e uscite veicoli in Excel"));
            const QStringList paragraphs = help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))
                                               ->toPlainText()
                                               .split(QStringLiteral("\n\n"));
            // The displayed text separates paragraphs with blank lines written as \n\n.
            QCOMPARE(paragraphs.size(), 3);
            QVERIFY(paragraphs[0].startsWith(QStringLiteral("Il pulsante Esporta archivio consente di esportare")));
            QVERIFY(paragraphs[2].endsWith(QStringLiteral("assegnandogli un nome qualsiasi.")));
            shown = true;
            help->close();
        });
        click(window, QStringLiteral("cmdGuida"));
        QVERIFY(shown);
        // Once help is closed, the export window is the active modal widget again.
        QCOMPARE(QApplication::activeModalWidget(), window);
    });
    // Two \r\n\r\n breaks in the source topic match the three paragraphs the help window showed.
    QCOMPARE(expVisiteHelpTopic().text().count(QStringLiteral("\r\n\r\n")), 2);
}

QTEST_MAIN(TestExpVisite)
#include "tst_tfrmexpvisite.moc"
