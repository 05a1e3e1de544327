/*
 * Builds the spreadsheet export window in code: a white top band with the logo and three picture
 * buttons, the record grid bound to the dialog's own model, and a slate-blue band whose hint line
 * describes what the pointer is over. Each show event reads the archive into the model under a
 * waiting notice. The export button first commits the cell being edited, then asks, writes the
 * model to the export file and offers to open it; help and exit are single calls.
 */
#include "output/TfrmExpVisite.h"

#include "app/ClickableImage.h"
#include "app/DailyBackups.h"
#include "app/HintLine.h"
#include "app/Looks.h"
#include "app/OpenURL.h"
#include "app/Seam.h"
#include "app/TfrmGuida.h"
#include "archive/AccessErrorText.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "lists/WaitingNotice.h"
#include "output/ExpVisiteHelpTopic.h"
#include "output/ExportFile.h"

#include <QHeaderView>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>

#include <array>

namespace {

// Every child's geometry is laid out against this size: the top band takes 0 to 96, the grid 108
// to 600 and the hint band 612 to 660, its bottom edge on the window's.
constexpr QSize kWindowSize{1000, 660};
const QColor kLightGrey{0xD3, 0xD3, 0xD3};
const QColor kSlateBlue{0x6A, 0x5A, 0xCD};

// The grid's column widths, in the order of its columns.
constexpr std::array<int, ExportGridModel::kColumns> kColumnWidths = {56,  104, 96,  150, 180, 110, 150, 200, 200,
                                                                      140, 140, 160, 130, 220, 104, 90,  150};

const QString kExportQuestion =
    QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
                   "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kOpenQuestion =
    QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kExportFailure = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia già "
    "aperto.");

// A plain coloured rectangle. A bare QWidget paints a style-sheet background only with
// WA_StyledBackground, and the "#name" selector keeps the colour off the band's children, such as
// the buttons placed on it.
QWidget* band(QWidget* parent, const QString& name, const QColor& colour, const QRect& area)
{
    auto* shape = new QWidget(parent);
    shape->setObjectName(name);
    shape->setAttribute(Qt::WA_StyledBackground);
    shape->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(name, colour.name()));
    shape->setGeometry(area);
    return shape;
}

} // namespace

// With CustomizeWindowHint and only WindowTitleHint the title bar has no close or minimise
// buttons, so Esci is the visible way out.
TfrmExpVisite::TfrmExpVisite(QWidget* owner, const QString& archive)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_archive(trimText(archive))
{
    setObjectName(QStringLiteral("frmExpVisite"));
    setWindowTitle(QStringLiteral(" Esporta archivio ingressi e uscite veicoli in Excel"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#frmExpVisite { background: %1; }").arg(kLightGrey.name()));
    setFixedSize(kWindowSize);
    // Centres the window by shifting it by the gap between the centre of the screen's free area
    // and its own centre.
    move(screen()->availableGeometry().center() - rect().center());
    // Must run before addHints and the connects below, which use the button and hint-line pointers
    // it fills in.
    buildWindow();
    addHints();
    connect(cmdEsporta, &ClickableImage::clicked, this, &TfrmExpVisite::cmdEsportaClick);
    connect(cmdGuida, &ClickableImage::clicked, this, &TfrmExpVisite::cmdGuidaClick);
    connect(cmdEsci, &ClickableImage::clicked, this, &TfrmExpVisite::cmdEsciClick);
}

void TfrmExpVisite::buildWindow()
{
    // The pictures and buttons are children of this band, so their move positions are relative to
    // it.
    shpSfondo = band(this, QStringLiteral("shpSfondo"), Palette::kWhite, QRect(0, 0, kWindowSize.width(), 96));
    decorativePicture(shpSfondo, QStringLiteral("imgLogo"), QStringLiteral(":/output/artwork/EsportazioneExcel.svg"),
                      QSize(440, 80))
        ->move(20, 8);
    decorativePicture(shpSfondo, QStringLiteral("icoHand"), QStringLiteral(":/output/artwork/Mano.svg"), QSize(56, 40))
        ->move(680, 28);
    cmdEsporta = pictureButton(shpSfondo, QStringLiteral("cmdEsporta"), QStringLiteral(":/output/artwork/Excel.svg"),
                               QSize(64, 64));
    cmdEsporta->move(744, 16);
    cmdEsporta->setAccessibleName(QStringLiteral("Esporta archivio"));
    cmdGuida =
        pictureButton(shpSfondo, QStringLiteral("cmdGuida"), QStringLiteral(":/app/artwork/help.svg"), QSize(56, 56));
    cmdGuida->move(836, 20);
    cmdGuida->setAccessibleName(QStringLiteral("Guida"));
    cmdEsci =
        pictureButton(shpSfondo, QStringLiteral("cmdEsci"), QStringLiteral(":/app/artwork/exit.svg"), QSize(56, 56));
    cmdEsci->move(912, 20);
    cmdEsci->setAccessibleName(QStringLiteral("Esci"));

    grdRecords = new QTableView(this);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setAccessibleName(QStringLiteral("Schede in archivio"));
    grdRecords->setGeometry(12, 108, kWindowSize.width() - 24, 492);
    grdRecords->setModel(&m_model);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setWordWrap(false);
    // Any key typed starts an edit straight away, as do a double click or the edit key; the model
    // decides which columns accept it.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    // A million rows of one height: the view never measures a row's contents.
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Eight pixels of padding over the font's height give every fixed row its size.
    grdRecords->verticalHeader()->setDefaultSectionSize(grdRecords->fontMetrics().height() + 8);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    for (int column = 0; column < ExportGridModel::kColumns; ++column)
        grdRecords->setColumnWidth(column, kColumnWidths[static_cast<size_t>(column)]);

    // Sits below the grid's bottom edge at 600, with a 12-pixel gap.
    shpInfo = band(this, QStringLiteral("shpInfo"), kSlateBlue, QRect(0, 612, kWindowSize.width(), 48));
    panInfo = new HintLine(shpInfo);
    panInfo->setGeometry(12, 0, kWindowSize.width() - 24, 48);
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("#panInfo { color: #FFFFFF; }"));
    panInfo->setText(QStringLiteral("Esportazione archivio in Microsoft Excel."));
}

void TfrmExpVisite::addHints()
{
    panInfo->addHint(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    panInfo->addHint(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    panInfo->addHint(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    // The casts give the braced list one element type, QWidget*, which the range-for needs in
    // order to deduce it.
    for (QWidget* background : {static_cast<QWidget*>(this), shpSfondo, shpInfo, static_cast<QWidget*>(panInfo),
                                static_cast<QWidget*>(grdRecords), grdRecords->viewport()})
        panInfo->clearOver(background);
}

void TfrmExpVisite::showEvent(QShowEvent* event)
{
    // The base handler runs first; FormShow then reads the archive again on every show event.
    QDialog::showEvent(event);
    FormShow();
}

// Loads the grid once. When the archive fails, the cards read so far stay, and the user is told that the
// grid, and so an export of it, is not whole.
void TfrmExpVisite::FormShow()
{
    // Cards go into a local store and are moved into the model in one step, so the grid changes
    // once, after reading, holding whatever was read even when reading failed.
    CardFieldStore cards;
    bool failed = false;
    {
        // The notice is scoped so that it is gone before any error message appears.
        const WaitingNotice notice(panInfo);
        try {
            readCards(m_archive, cards);
            // Reached only when readCards returned without throwing.
            archiveOpened(m_archive);
        } catch (const ArchiveError&) {
            failed = true;
        }
    }
    m_model.setCards(std::move(cards));
    if (failed)
        seam().message(Seam::MessageKind::Error, archiveAccessErrorText());
}

void TfrmExpVisite::cmdEsportaClick()
{
    // A cell still being typed into counts as typed: the picture takes no focus away from it.
    const QModelIndex current = grdRecords->currentIndex();
    if (QWidget* editor = grdRecords->indexWidget(current))
        grdRecords->itemDelegate()->setModelData(editor, &m_model, current);
    // Declining here writes nothing.
    if (!seam().confirm(kExportQuestion))
        return;
    const QString path = exportFilePath(seam().programFolder());
    bool written = false;
    {
        const WaitingNotice notice(panInfo);
        // The model, with any edits typed into the grid, is what gets written.
        written = writeExportFile(path, m_model);
    }
    if (!written) {
        // A failed write is shown as a plain message rather than an error box, and the question
        // about opening the file is not asked.
        seam().message(Seam::MessageKind::Plain, kExportFailure);
        return;
    }
    if (seam().confirm(kOpenQuestion))
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void TfrmExpVisite::cmdGuidaClick()
{
    TfrmGuida::showTopic(this, expVisiteHelpTopic());
}

void TfrmExpVisite::cmdEsciClick()
{
    close();
}
