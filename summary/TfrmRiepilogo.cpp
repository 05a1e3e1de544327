/*
 * Shows one summary in a modal dialog, with bands for the plate, a find box, the list and the
 * totals stacked top to bottom. Each showing runs FormShow: it reads the request's two dates,
 * collects the archive's lines into m_model while the request form's waiting notice is held, and
 * fills in the total, the interval and, when the collection says so, the plate label. Trova hands
 * the box, the list, the model and m_ultimaRicerca to TrovaInElenco, and Stampa prints the model's
 * lines with the interval and the total. Closing clears the model and hides the waiting notice,
 * which belongs to the request form.
 */
#include "summary/TfrmRiepilogo.h"

#include "app/ClickableImage.h"
#include "app/DailyBackups.h"
#include "app/Looks.h"
#include "app/Seam.h"
#include "app/TfrmGuida.h"
#include "archive/DateText.h"
#include "archive/FormatSettings.h"
#include "archive/Text.h"
#include "lists/ListBox.h"
#include "lists/ListLooks.h"
#include "lists/TrovaInElenco.h"
#include "lists/WaitingNotice.h"
#include "output/StampaElenco.h"
#include "summary/Riepilogo.h"
#include "summary/RiepilogoHelpTopic.h"
#include "summary/SummaryRequest.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Wide enough for the longest line, so the list scrolls sideways to each line's end.
constexpr int kItemWidth = 1600;
const QColor kMaroon{0x80, 0x00, 0x00};
const QColor kCaptionBlue{0x1E, 0x3A, 0x5F};

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QColor& colour, bool bold = true)
{
    // An empty rectangle leaves the size and place to the band layouts.
    return ListLooks::label(parent, name, text, QRect(), 12, colour, bold);
}

// A value label: maroon, right-aligned, on a white box so that it reads on the blue bands.
QLabel* valueLabel(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* value = label(parent, name, text, kMaroon);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The white Window colour is painted only when the label fills its own background.
    value->setAutoFillBackground(true);
    QPalette colours = value->palette();
    colours.setColor(QPalette::Window, Qt::white);
    value->setPalette(colours);
    value->setContentsMargins(8, 4, 8, 4);
    return value;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int width)
{
    QPushButton* command = ListLooks::button(parent, name, caption, QRect());
    // The height is fixed at 40 for every button; only the width varies.
    command->setFixedSize(width, 40);
    return command;
}

} // namespace

TfrmRiepilogo::TfrmRiepilogo(QWidget* owner, Request request, QWidget* notice)
    : QDialog(owner), m_request(std::move(request)), m_notice(notice)
{
    // FormCreate runs before any widget of the dialog exists.
    FormCreate();
    setObjectName(QStringLiteral("frmRiepilogo"));
    setWindowTitle(QStringLiteral(" Portivex - Riepilogo Accessi"));
    setWindowState(Qt::WindowMaximized);
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);

    lstRecords = new ListBox(this);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setAccessibleName(QStringLiteral("Accessi dell'intervallo"));
    // The model is a member of the dialog; the list only shows it.
    lstRecords->setModel(&m_model);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(buildPlateBand());
    layout->addWidget(buildFindBand());
    // The stretch factor 1 gives the list all spare height.
    layout->addWidget(lstRecords, 1);
    layout->addWidget(buildTotalsBand());

    // The guide picture is left out of the tab order.
    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnEsci);

    connect(btnTrova, &QPushButton::clicked, this, &TfrmRiepilogo::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmRiepilogo::btnStampaClick);
    connect(imgGuida, &ClickableImage::clicked, this, &TfrmRiepilogo::imgGuidaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmRiepilogo::btnEsciClick);
}

TfrmRiepilogo::~TfrmRiepilogo() = default;

QWidget* TfrmRiepilogo::buildPlateBand()
{
    QWidget* band = roundedShape(this, QStringLiteral("shpTipologia"), Palette::kBlue, Palette::kBlue, 8);
    QLabel* lblTipologia = label(band, QStringLiteral("lblTipologia"), QStringLiteral("Targa veicolo:"), Qt::white);
    // "- - -" stays unless the collection reports the plate as labelled.
    titTipologia = valueLabel(band, QStringLiteral("titTipologia"), QStringLiteral("- - -"));
    titTipologia->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titTipologia->setMinimumWidth(360);
    titTipologia->setAccessibleName(QStringLiteral("Targa veicolo"));
    imgGuida = pictureButton(band, QStringLiteral("imgGuida"), QStringLiteral(":/app/artwork/help.svg"), QSize(46, 46));
    imgGuida->setToolTip(QStringLiteral("Guida"));

    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(16, 8, 16, 8);
    row->addWidget(lblTipologia);
    row->addWidget(titTipologia);
    row->addStretch();
    row->addWidget(imgGuida);
    return band;
}

QWidget* TfrmRiepilogo::buildFindBand()
{
    QFrame* band = ListLooks::gradientShape(this, QStringLiteral("shpTrova"), QRect());
    QLabel* lblRigo01 =
        label(band, QStringLiteral("lblRigo01"),
              QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                             "premere il pulsante Trova."),
              kCaptionBlue, false);
    QLabel* lblRigo02 = label(band, QStringLiteral("lblRigo02"),
                              QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di "
                                             "ricerca, fare di nuovo clic su Trova."),
                              kCaptionBlue, false);
    for (QLabel* line : {lblRigo01, lblRigo02})
        line->setWordWrap(true);
    txtTrova = ListLooks::editBox(band, QStringLiteral("txtTrova"), QRect());
    txtTrova->setAccessibleName(QStringLiteral("Testo da cercare"));
    txtTrova->setMinimumHeight(36);
    btnTrova = button(band, QStringLiteral("btnTrova"), QStringLiteral("Trova"), 146);

    auto* find = new QHBoxLayout;
    find->addWidget(txtTrova, 1);
    find->addWidget(btnTrova);
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->addWidget(lblRigo01);
    layout->addWidget(lblRigo02);
    layout->addLayout(find);
    return band;
}

QWidget* TfrmRiepilogo::buildTotalsBand()
{
    QWidget* band = roundedShape(this, QStringLiteral("shpTotali"), Palette::kBlue, Palette::kBlue, 8);
    QLabel* infIntervallo =
        label(band, QStringLiteral("infIntervallo"), QStringLiteral("Intervallo selezionato:"), Qt::white);
    // FormShow replaces the placeholder with the request's two dates.
    lblIntervallo = valueLabel(band, QStringLiteral("lblIntervallo"), QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"));
    lblIntervallo->setMinimumWidth(380);
    lblIntervallo->setAccessibleName(QStringLiteral("Intervallo selezionato"));
    QLabel* infTotKmPercorsi =
        label(band, QStringLiteral("infTotKmPercorsi"), QStringLiteral("Totale accessi:"), Qt::white);
    // This label holds the number of listed lines, set in FormShow.
    lblTotCosti = valueLabel(band, QStringLiteral("lblTotCosti"), QStringLiteral("0"));
    lblTotCosti->setMinimumWidth(120);
    lblTotCosti->setAccessibleName(QStringLiteral("Totale accessi"));
    btnStampa = button(band, QStringLiteral("btnStampa"), QStringLiteral("Stampa riepilogo"), 200);
    btnEsci = button(band, QStringLiteral("btnEsci"), QStringLiteral("Esci"), 120);

    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(10);
    row->addWidget(infIntervallo);
    row->addWidget(lblIntervallo);
    row->addSpacing(24);
    row->addWidget(infTotKmPercorsi);
    row->addWidget(lblTotCosti);
    row->addStretch();
    row->addWidget(btnStampa);
    row->addWidget(btnEsci);
    return band;
}

void TfrmRiepilogo::FormCreate()
{
    applyFormatSettings();
}

void TfrmRiepilogo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Builds the summary once, under the request's waiting notice. An archive that fails leaves the lines read
// before it on screen, and says so rather than pass them off as the whole summary.
void TfrmRiepilogo::FormShow()
{
    // Each showing starts a new search.
    m_ultimaRicerca.clear();
    txtTrova->clear();
    const int currentYear = seam().now().date().year();
    // The request's dates were already checked as valid, and readDate's result is read with no
    // test.
    const SummaryFilter filter{m_request.plate, *readDate(m_request.start, currentYear),
                               *readDate(m_request.end, currentYear), currentYear};
    // The lines keep the order they were added in, as the model does.
    ListLines lines(riepilogoLayout(), LineOrder::AsAdded);
    SummaryOutcome outcome;
    {
        const WaitingNotice waiting(m_notice);
        outcome = collectSummary(m_request.archive, filter, lines);
    }
    // The archive counts as opened only when no archive failed.
    if (!outcome.failed)
        archiveOpened(m_request.archive);
    if (outcome.plateLabelled)
        titTipologia->setText(plateLabel(m_request.plate));
    m_model.setLines(std::move(lines));
    // The total is the model's row count after the lines are moved in. For example, 12 collected
    // lines show "12".
    lblTotCosti->setText(QString::number(m_model.rowCount()));
    lstRecords->setItemWidth(kItemWidth);
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The result has the form "Dal   gg/mm/aaaa   al   gg/mm/aaaa", with three spaces around "al".
    lblIntervallo->setText(QStringLiteral("Dal   ") + trimText(m_request.start) + QStringLiteral("   al   ") +
                           trimText(m_request.end));
    txtTrova->setFocus();
    // The failure message comes after the list is filled and focused, so the lines read before the
    // failure are on screen behind it.
    if (outcome.failed)
        seam().message(Seam::MessageKind::Plain, summaryAccessErrorText());
}

void TfrmRiepilogo::btnTrovaClick()
{
    TrovaInElenco(*txtTrova, *lstRecords, m_model, m_ultimaRicerca);
}

void TfrmRiepilogo::btnStampaClick()
{
    // An empty summary is refused before the confirmation is asked.
    if (m_model.rowCount() == 0) {
        seam().message(Seam::MessageKind::Warning,
                       QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
        return;
    }
    if (!seam().confirm(QStringLiteral("Si vuole stampare il presente riepilogo?")))
        return;
    // The title takes the plate label as shown, which is "- - -" when the plate was not labelled.
    StampaElenco(QStringLiteral("Accessi veicolo con targa: ") + trimText(titTipologia->text()),
                 SummaryPrint(m_model.lines(), lblIntervallo->text(), lblTotCosti->text()));
}

void TfrmRiepilogo::imgGuidaClick()
{
    TfrmGuida::showTopic(this, riepilogoHelpTopic());
}

void TfrmRiepilogo::btnEsciClick()
{
    close();
}

// Escape leaves as Esci does, through the close event. Enter presses a focused button only, which takes it
// before the window does: Enter in the find box does not find.
void TfrmRiepilogo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // close() raises the close event, so Escape clears the model and hides the notice as Esci
        // does.
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfrmRiepilogo::closeEvent(QCloseEvent* event)
{
    FormClose();
    // FormClose runs before the base close handling.
    QDialog::closeEvent(event);
}

void TfrmRiepilogo::FormClose()
{
    m_model.clear();
    // The notice belongs to the request form; hiding it here ends the wait that began when
    // Visualizza was pressed.
    m_notice->hide();
}
