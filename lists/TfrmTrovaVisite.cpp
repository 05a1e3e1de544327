/*
 * Lays a filter panel, panAvvio, over the inherited results panel, which starts hidden, and runs
 * one search from it. Each of the ten boxes is tied to a card field and a caption by
 * kFilterDesigns, and Enter steps between the boxes through eventFilter. Cerca gathers the boxes'
 * texts into SearchFilters and reads the archive under a WaitingNotice. On success it swaps the
 * panels to show the lines and their count. The hidden lblMemory decides whether a chosen card is
 * handed back.
 */
#include "lists/TfrmTrovaVisite.h"

#include "app/DailyBackups.h"
#include "app/FocusHighlight.h"
#include "app/Seam.h"
#include "archive/AccessErrorText.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "lists/ArchiveLines.h"
#include "lists/ListLooks.h"
#include "lists/SearchFilters.h"
#include "lists/WaitingNotice.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QColor kDarkCyan{0x00, 0x8B, 0x8B};
const QColor kCaptionBlue{0x1E, 0x3A, 0x5F};

// One filter box: the card field it searches and the caption above it.
struct FilterDesign {
    Campo campo;
    const char* caption;
};

// In the order of the two columns, row by row; Enter goes from each to the next and from the last to the first.
constexpr FilterDesign kFilterDesigns[] = {
    {Campo::DataEnt, "Data ingresso (gg/mm/aaaa):"},
    {Campo::DataUsc, "Data uscita (gg/mm/aaaa):"},
    {Campo::Veicolo, "Marca e modello veicolo:"},
    {Campo::Targa, "Targa:"},
    {Campo::Conduttore, "Conduttore:"},
    {Campo::Foglio, "Foglio di marcia:"},
    {Campo::Persone, "Altre persone a bordo:"},
    {Campo::Merce, "Merce trasportata:"},
    {Campo::Luogo, "Luogo destinazione:"},
    {Campo::Note, "Note:"},
};

QString foundText(int count)
{
    return QStringLiteral("Il presente riepilogo contiene ") + QString::number(count) + QStringLiteral(" schede.");
}

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TfrmTrovaVisite::TfrmTrovaVisite(QWidget* owner, const QString& archive)
    : TfrmElenco(owner, archive, QStringLiteral("frmTrovaVisite"),
                 QStringLiteral(" Trova ingressi e uscite veicoli in archivio"),
                 QStringLiteral(":/lists/artwork/risultati.svg"), LineLayouts::trovaVisite())
{
    // The count sits on the results panel, left of Stampa and Chiudi; showResults sets its text.
    m_lblTrovate = ListLooks::label(panContainer(), QStringLiteral("lblTrovate"),
                                    QStringLiteral("Il presente riepilogo contiene 0 schede"), QRect(24, 590, 590, 40),
                                    12, kDarkCyan, true);
    m_lblTrovate->setAlignment(Qt::AlignCenter);
    // The results panel stays hidden until a search succeeds.
    panContainer()->hide();
    buildFilterPanel();
}

TfrmTrovaVisite::~TfrmTrovaVisite() = default;

void TfrmTrovaVisite::buildFilterPanel()
{
    using namespace ListLooks;
    m_panAvvio = new QWidget(this);
    m_panAvvio->setObjectName(QStringLiteral("panAvvio"));
    m_panAvvio->setGeometry(QRect(QPoint(0, 0), kWindowSize));

    whiteShape(m_panAvvio, QStringLiteral("shpSpiega"), QRect(24, 16, 912, 118));
    picture(m_panAvvio, QStringLiteral("imgSpiega"), QStringLiteral(":/lists/artwork/spiega.svg"),
            QRect(30, 20, 900, 110));
    gradientShape(m_panAvvio, QStringLiteral("shpSfondoCampi"), QRect(24, 146, 912, 428));
    picture(m_panAvvio, QStringLiteral("imgTrova01"), QStringLiteral(":/lists/artwork/sbarra.svg"),
            QRect(36, 158, 220, 404));

    // kFilterDesigns is indexed by position in m_filters, so both must hold the same number of
    // entries, ten here.
    for (size_t i = 0; i < m_filters.size(); ++i) {
        const FilterDesign& design = kFilterDesigns[i];
        // Even entries go in the left column and odd ones in the right, 80 pixels per row: entry 3
        // lands at 612, 242 and entry 9 at 612, 482.
        const int left = i % 2 == 0 ? 280 : 612;
        const int top = 162 + static_cast<int>(i / 2) * 80;
        QLabel* caption = label(m_panAvvio, QStringLiteral("lblCampo%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                QLatin1String(design.caption), QRect(left, top, 310, 26), 12, kCaptionBlue);
        QLineEdit* box =
            editBox(m_panAvvio, QStringLiteral("txt") + campoName(design.campo), QRect(left, top + 30, 300, 36));
        caption->setBuddy(box);
        FocusHighlight::attach(box);
        // The box's key presses reach eventFilter, which moves the focus on Enter.
        box->installEventFilter(this);
        m_filters[i] = {box, design.campo};
    }

    m_lblAttendere =
        label(m_panAvvio, QStringLiteral("lblAttendere"), QStringLiteral("Ricerca schede in corso. Attendere..."),
              QRect(24, 590, 590, 40), 12, kDarkCyan, true);
    m_lblAttendere->setAlignment(Qt::AlignCenter);
    m_lblAttendere->hide();
    // These labels hold state and are never shown: lblConta gets the count of filled filters after
    // Cerca, and lblMemory holds the text mayCallUp reads.
    m_lblConta = new QLabel(QStringLiteral("0"), m_panAvvio);
    m_lblConta->setObjectName(QStringLiteral("lblConta"));
    m_lblConta->hide();
    m_lblMemory = new QLabel(m_panAvvio);
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();
    QPushButton* btnCerca =
        button(m_panAvvio, QStringLiteral("btnCerca"), QStringLiteral("Cerca"), QRect(630, 590, 146, 40));
    QPushButton* btnAnnulla =
        button(m_panAvvio, QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), QRect(790, 590, 146, 40));

    // pressed comes on mouse down, before clicked, so the notice is painted before the search
    // starts.
    connect(btnCerca, &QPushButton::pressed, this, &TfrmTrovaVisite::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaVisite::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaVisite::btnAnnullaClick);
}

void TfrmTrovaVisite::showEvent(QShowEvent* event)
{
    TfrmElenco::showEvent(event);
    FormShow();
}

bool TfrmTrovaVisite::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // A key press in any filter box goes to txtFiltroKeyDown with that box's index; anything
        // else, such as the find box, goes to the base class.
        for (size_t i = 0; i < m_filters.size(); ++i) {
            if (watched == m_filters[i].box)
                return txtFiltroKeyDown(i, static_cast<QKeyEvent*>(event));
        }
    }
    return TfrmElenco::eventFilter(watched, event);
}

void TfrmTrovaVisite::FormShow()
{
    startFinding();
    m_filters.front().box->setFocus();
}

// Enter moves along the filters, from the last back to the first; the key goes no further.
bool TfrmTrovaVisite::txtFiltroKeyDown(size_t filter, const QKeyEvent* event)
{
    if (!isEnter(event))
        return false;
    // The index wraps: Enter in the tenth box, index 9, gives (9 + 1) % 10 = 0, the first box.
    m_filters[(filter + 1) % m_filters.size()].box->setFocus();
    return true;
}

void TfrmTrovaVisite::btnCercaMouseDown()
{
    m_lblAttendere->show();
    m_lblAttendere->repaint();
}

void TfrmTrovaVisite::btnCercaClick()
{
    SearchFilters filters;
    for (const Filter& filter : m_filters)
        filters.add(filter.campo, filter.box->text());
    // add drops filters of blanks only, so lblConta counts only the filters that restrict the
    // search.
    m_lblConta->setText(QString::number(filters.filledCount()));

    ListLines lines(LineLayouts::trovaVisite());
    bool failed = false;
    {
        // The notice lives only in this block, so the cursor is restored and held input is
        // discarded before any message or result is shown.
        const WaitingNotice notice(m_lblAttendere);
        try {
            // The fields are taken before filters is moved into collectLines.
            const CampoSet looked = filters.campi();
            collectLines(archive(), std::move(filters), lines, looked);
            archiveOpened(archive());
        } catch (const ArchiveError&) {
            failed = true;
        }
    }
    // On failure no lines are shown and the filter panel stays up, with Cerca still available.
    if (failed) {
        seam().message(Seam::MessageKind::Plain, archiveAccessErrorText());
        return;
    }
    showResults(std::move(lines));
}

void TfrmTrovaVisite::showResults(ListLines lines)
{
    showLines(std::move(lines));
    m_lblTrovate->setText(foundText(lineCount()));
    panContainer()->show();
    m_panAvvio->hide();
    // The find box starts empty and takes the focus once the results panel is up.
    txtTrova()->clear();
    txtTrova()->setFocus();
}

void TfrmTrovaVisite::btnAnnullaClick()
{
    close();
}

void TfrmTrovaVisite::FormClose()
{
    TfrmElenco::FormClose();
    // The waiting notice is hidden too, in case it is still showing after a press of Cerca.
    m_lblAttendere->hide();
}

QString TfrmTrovaVisite::printTitle() const
{
    return QStringLiteral("Riepilogo ingressi e uscite veicoli");
}

bool TfrmTrovaVisite::mayCallUp() const
{
    // Blanks around the text are ignored; lblMemory starts empty, so no card is handed back unless
    // the opener sets it to "registro".
    return trimText(m_lblMemory->text()) == QLatin1String("registro");
}
