/*
 * Converts an export of the hard-case cards to CSV with LibreOffice and compares every cell with
 * the text the card was built from. initTestCase does all the work once: archive, store, grid,
 * export, conversion and parsing. It keeps the parsed rows in m_rows, and the header test and each
 * data row of everyCardReadsBackAsTyped only read from them. If soffice is not found on the path,
 * every test of the class is skipped.
 */
#include "tests/output/ExportFixture.h"

#include "output/CardFieldStore.h"
#include "output/ExportFile.h"
#include "output/ExportGridModel.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

using namespace ExportFixture;

namespace {

// LibreOffice's first start sets up its profile and takes a while; the conversion runs once for every case.
constexpr int kConversionTimeoutMs = 300000;

// Reads comma-separated lines as LibreOffice writes them: a field in double quotes may hold commas and
// doubled double quotes.
QList<QStringList> parseCsv(const QString& text)
{
    // parseCsv scans one character at a time. The quoted flag decides whether commas and line ends
    // split fields or belong to the text.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote, and ++i skips its second half.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            // A quote opens quoted text wherever it appears; characters already in the field stay.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(std::exchange(field, QString()));
        } else if (c == QLatin1Char('\n')) {
            // An unquoted newline ends both the field and the row. CR is dropped only outside
            // quotes, so CRLF and LF end rows the same way.
            row.append(std::exchange(field, QString()));
            rows.append(std::exchange(row, QStringList()));
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    // A last line without a newline is still kept. After a trailing newline nothing is pending, so
    // no empty row is added: "a,b\n" and "a,b" both give the single row {a, b}.
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

QStringList texts(const TVisita& card)
{
    QStringList fields;
    // allCampi order is the order of the export's columns, so the list can be compared cell by
    // cell with a CSV row.
    for (const Campo campo : allCampi())
        fields.append(card.campo(campo));
    return fields;
}

// Cards that a spreadsheet program would read wrongly unless every cell is text and every character that
// looks like markup is written as a character reference.
QList<TVisita> hardCases()
{
    // The sentence is repeated and cut to 250 characters. trimmed() drops a blank if the cut falls
    // just after one.
    const QString longText = QStringLiteral("Scatole di ricambi, 12 pezzi; bulloni M8 e M10 (inox) per la linea 3 - ")
                                 .repeated(4)
                                 .left(250)
                                 .trimmed();
    // The card order must match the row names in everyCardReadsBackAsTyped_data.
    return {
        card({{Campo::DataEnt, QStringLiteral("05/03/2024")},
              {Campo::OraEnt, QStringLiteral("08:05")},
              {Campo::OperatoreEnt, QStringLiteral("Niccolò D'Angelo")},
              {Campo::Veicolo, QStringLiteral("Citroën Berlingo")},
              {Campo::Targa, QStringLiteral("00123")},
              {Campo::Conduttore, QStringLiteral("àèéìòù ÀÈÉÌÒÙ çñüß")},
              {Campo::Persone, QStringLiteral("Detto \"il Rosso\" & figli")},
              {Campo::Merce, QStringLiteral("<b>non grassetto</b> &amp; “virgolette”")},
              {Campo::Foglio, QStringLiteral("0001/24")},
              {Campo::Tessere, QStringLiteral("007")},
              {Campo::Luogo, QStringLiteral("x > y < z")},
              {Campo::TelCel, QStringLiteral("0612345678")},
              {Campo::Note, QStringLiteral("Spesa 10 € – resto 0,50 €")},
              {Campo::DataUsc, QStringLiteral("31/12/2024")},
              {Campo::OraUsc, QStringLiteral("17:30")},
              {Campo::OperatoreUsc, QStringLiteral("Guardia")}}),
        // Every field blank: a row of empty cells within the table.
        TVisita(),
        card({{Campo::DataEnt, QStringLiteral("1/2/2024")},
              {Campo::OraEnt, QStringLiteral("7:5")},
              {Campo::Veicolo, QStringLiteral("Fiat 500")},
              {Campo::Targa, QStringLiteral("1e5")},
              {Campo::Persone, longText},
              {Campo::Merce, longText},
              {Campo::Foglio, QStringLiteral("3-4")},
              {Campo::Tessere, QStringLiteral("1/2")},
              {Campo::Luogo, QStringLiteral("=SOMMA(A1:A3)")},
              {Campo::TelCel, QStringLiteral("+39 333 1234567")},
              {Campo::Note, QStringLiteral("TRUE")}}),
        card({{Campo::DataEnt, QStringLiteral("29/02/2024")},
              {Campo::Veicolo, QStringLiteral("'80 Vespa")},
              {Campo::Targa, QStringLiteral("50%")},
              {Campo::Tessere, QStringLiteral("1.000")},
              {Campo::TelCel, QStringLiteral("0039-06-1234")},
              {Campo::Note, longText}}),
    };
}

} // namespace

// What a real spreadsheet program reads from the export: LibreOffice converts it to UTF-8 text, which must
// hold exactly the sixteen texts of every card.
class TestExportLibreOffice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void headerRowHasTheTitles();
    void everyCardReadsBackAsTyped_data();
    void everyCardReadsBackAsTyped();

private:
    std::optional<QTemporaryDir> m_folder;
    QList<QStringList> m_rows;
};

void TestExportLibreOffice::initTestCase()
{
    // findExecutable searches the directories in PATH.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice (LibreOffice Calc, package libreoffice-calc-nogui) is not installed");

    m_folder.emplace();
    const QString archive = m_folder->filePath(QStringLiteral("2024.vis"));
    // bytesOf gets a new call to hardCases(); the cards are built the same way each time, so later
    // calls give the same texts.
    QVERIFY(writeFile(archive, bytesOf(hardCases())));
    CardFieldStore cards;
    readCards(archive, cards);
    ExportGridModel grid;
    grid.setCards(std::move(cards));
    const QString file = exportFilePath(m_folder->path() + QLatin1Char('/'));
    QVERIFY(writeExportFile(file, grid));

    QProcess conversion;
    conversion.setProcessChannelMode(QProcess::MergedChannels);
    // The profile is a folder inside the temporary folder and is passed as a file URL, so the run
    // neither uses nor locks the user's own profile.
    conversion.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                               QStringLiteral("-env:UserInstallation=") +
                                   QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("profile"))).toString(),
                               // Comma, double quote, UTF-8, cells written as shown.
                               QStringLiteral("--convert-to"),
                               QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false"),
                               QStringLiteral("--outdir"), m_folder->path(), file});
    // waitForFinished returns false when the timeout passes first.
    QVERIFY2(conversion.waitForFinished(kConversionTimeoutMs), "LibreOffice did not finish the conversion");
    // LibreOffice writes the CSV to --outdir with the export's base name and a .csv suffix.
    const QByteArray csv = readFile(m_folder->filePath(QStringLiteral("Ingressi_e_Uscite_Veicoli.csv")));
    // If no CSV appears, soffice's merged output becomes the failure message.
    QVERIFY2(!csv.isEmpty(), conversion.readAll().constData());
    m_rows = parseCsv(QString::fromUtf8(csv));
    // There is one title row plus one row per card, including the all-blank card's row of empty
    // cells.
    QCOMPARE(m_rows.size(), 1 + hardCases().size());
}

void TestExportLibreOffice::headerRowHasTheTitles()
{
    QStringList titles;
    for (const char* title :
         {"Data ingresso", "Ora ingresso", "Operatore entrata", "Marca e modello veicoli", "Targa", "Conduttore",
          "Altre persone a bordo", "Merce trasportata", "Foglio di marcia", "Tessere", "Luogo destinazione",
          "Cellulare", "Note", "Data uscita", "Ora uscita", "Operatore uscita"})
        titles.append(QLatin1String(title));
    QCOMPARE(m_rows.first(), titles);
}

void TestExportLibreOffice::everyCardReadsBackAsTyped_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");
    const QList<TVisita> cards = hardCases();
    const char* const names[] = {"letters, signs and markup", "every field blank",
                                 "numbers, dates and formulas look-alikes", "leading apostrophe and long note"};
    // The CSV row is i + 1 because row 0 holds the titles.
    for (int i = 0; i < cards.size(); ++i)
        QTest::newRow(names[i]) << i + 1 << texts(cards[i]);
}

void TestExportLibreOffice::everyCardReadsBackAsTyped()
{
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    // value() gives an empty list for a missing row, which the padding then fills with empty cells
    // before comparing.
    QStringList read = m_rows.value(row);
    // A row whose last cells are empty may end early.
    while (read.size() < expected.size())
        read.append(QString());
    QCOMPARE(read, expected);
}

QTEST_GUILESS_MAIN(TestExportLibreOffice)
#include "tst_exportlibreoffice.moc"
