/*
 * Builds the shared list window and routes its events: the constructor applies the format
 * settings, sizes and centres the dialog, then lays out the panel and wires its buttons and list.
 * Subclasses fill the list through showLines and reset the find state with startFinding. Trova, a
 * double click or Enter, and Stampa then all work on the same ListModel. Choosing a line asks
 * RichiamaScheda for the card's position, and cardChosen is emitted only when mayCallUp allows it
 * and a position comes back.
 */
#include "lists/TfrmElenco.h"

#include "app/Looks.h"
#include "archive/FormatSettings.h"
#include "archive/Text.h"
#include "lists/ListBox.h"
#include "lists/ListLooks.h"
#include "lists/RichiamaScheda.h"
#include "lists/TrovaInElenco.h"
#include "output/StampaElenco.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {
// Wide enough for the longest line of every layout, so the list scrolls sideways to each line's end.
constexpr int kItemWidth = 1600;
const QColor kCrimson{0xDC, 0x14, 0x3C};

// Both the main Return key and the keypad's Enter count.
bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
} // namespace

TfrmElenco::TfrmElenco(QWidget* owner, const QString& archive, const QString& name, const QString& caption,
                       const QString& banner, LineLayout layout)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_archive(archive), m_layout(layout)
{
    FormCreate();
    setObjectName(name);
    setWindowTitle(caption);
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);
    setFixedSize(ListLooks::kWindowSize);
    // Centring comes after setFixedSize, because rect() then has the window's final size.
    move(screen()->availableGeometry().center() - rect().center());
    buildPanel(banner);
}

TfrmElenco::~TfrmElenco() = default;

void TfrmElenco::buildPanel(const QString& banner)
{
    using namespace ListLooks;
    m_panContainer = new QWidget(this);
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    // The panel covers the whole window, so a subclass can hide it and show another panel in its
    // place.
    m_panContainer->setGeometry(QRect(QPoint(0, 0), kWindowSize));

    picture(m_panContainer, QStringLiteral("imgLogo"), banner, QRect(0, 0, 960, 100));
    picture(m_panContainer, QStringLiteral("icoIstruzioni01"), QStringLiteral(":/lists/artwork/istruzioni.svg"),
            QRect(24, 106, 912, 48));
    gradientShape(m_panContainer, QStringLiteral("shpSfondo"), QRect(24, 160, 912, 54));
    whiteShape(m_panContainer, QStringLiteral("shpLente"), QRect(34, 167, 40, 40));
    picture(m_panContainer, QStringLiteral("imgLente"), QStringLiteral(":/lists/artwork/lente.svg"),
            QRect(38, 171, 32, 32));
    m_txtTrova = editBox(m_panContainer, QStringLiteral("txtTrova"), QRect(84, 169, 682, 36));
    m_txtTrova->setAccessibleName(QStringLiteral("Testo da trovare"));
    m_btnTrova = button(m_panContainer, QStringLiteral("btnTrova"), QStringLiteral("Trova"), QRect(780, 168, 146, 38));
    gradientShape(m_panContainer, QStringLiteral("shpLista"), QRect(24, 222, 912, 326));
    m_lstRecords = new ListBox(m_panContainer);
    m_lstRecords->setObjectName(QStringLiteral("lstRecords"));
    m_lstRecords->setGeometry(30, 228, 900, 314);
    m_lstRecords->setModel(&m_model);
    m_lstRecords->setAccessibleName(QStringLiteral("Schede in elenco"));
    QLabel* hint = label(m_panContainer, QStringLiteral("lblRigo03"),
                         QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
                         QRect(24, 554, 912, 26), 10, kCrimson, true);
    hint->setAlignment(Qt::AlignCenter);
    m_lstRecords->setAccessibleDescription(hint->text());
    QPushButton* btnStampa =
        button(m_panContainer, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(630, 590, 146, 40));
    QPushButton* btnChiudi =
        button(m_panContainer, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(790, 590, 146, 40));

    // Key presses in the find box reach eventFilter first, so Enter can be taken before the line
    // edit sees it.
    m_txtTrova->installEventFilter(this);
    connect(m_btnTrova, &QPushButton::clicked, this, &TfrmElenco::btnTrovaClick);
    connect(m_lstRecords, &ListBox::doubleClickedAnywhere, this, &TfrmElenco::lstRecordsDblClick);
    connect(m_lstRecords, &ListBox::enterPressed, this, &TfrmElenco::lstRecordsKeyDown);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmElenco::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmElenco::btnChiudiClick);
}

void TfrmElenco::startFinding()
{
    m_ultimaRicerca.clear();
    m_txtTrova->clear();
}

void TfrmElenco::showLines(ListLines lines)
{
    m_model.setLines(std::move(lines));
    // The item is at least kItemWidth wide, and wider when the layout's longest possible line
    // needs more room.
    m_lstRecords->setItemWidth(std::max(kItemWidth, m_lstRecords->widthOfLine(longestLineLength(m_layout))));
    m_lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

int TfrmElenco::lineCount() const
{
    return m_model.rowCount();
}

bool TfrmElenco::eventFilter(QObject* watched, QEvent* event)
{
    // Returning what txtTrovaKeyDown gives stops Enter here and lets every other key through.
    if (watched == m_txtTrova && event->type() == QEvent::KeyPress)
        return txtTrovaKeyDown(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void TfrmElenco::closeEvent(QCloseEvent* event)
{
    // FormClose is virtual, so a subclass's own clearing runs on each close before the dialog
    // closes.
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmElenco::FormCreate()
{
    applyFormatSettings();
}

void TfrmElenco::btnTrovaClick()
{
    // Trova reads and updates m_ultimaRicerca, so repeated clicks with the same text step on to
    // later matches.
    TrovaInElenco(*m_txtTrova, *m_lstRecords, m_model, m_ultimaRicerca);
}

// Enter moves on to Trova, which a further Enter clicks; the key goes no further.
bool TfrmElenco::txtTrovaKeyDown(const QKeyEvent* event)
{
    if (!isEnter(event))
        return false;
    m_btnTrova->setFocus();
    return true;
}

void TfrmElenco::lstRecordsDblClick()
{
    const int row = m_lstRecords->selectedRow();
    // A line is handed to RichiamaScheda only when one is selected and the subclass allows it;
    // when no position comes back, no signal is sent.
    if (row >= 0 && mayCallUp()) {
        if (const std::optional<qint64> position = RichiamaScheda(m_archive, m_layout, m_model.item(row)))
            Q_EMIT cardChosen(*position);
    }
    // The window closes after every double click, whether or not a card was handed back.
    close();
}

// Enter on a selected line does what a double click does.
void TfrmElenco::lstRecordsKeyDown()
{
    // Enter with nothing selected does nothing and leaves the window open.
    if (m_lstRecords->selectedRow() >= 0)
        lstRecordsDblClick();
}

void TfrmElenco::btnStampaClick()
{
    StampaElenco(printTitle(), m_model.lines());
}

void TfrmElenco::btnChiudiClick()
{
    close();
}

void TfrmElenco::FormClose()
{
    // The lines are dropped on every close.
    m_model.clear();
}
