/*
 * The monthly statistics window. A year panel and a chart panel share one grid cell, and only one
 * of them shows at a time. Each time the window is shown it returns to the year panel with the
 * current year. Apri checks the year, counts that year's archive by month into twelve hidden
 * labels, builds the chart from those labels and swaps the panels. The bar and pie buttons switch
 * the chart's kind, Stampa prints it after confirming and asking for copies, and closing moves the
 * window chain to its Avvio place.
 */
#include "stats/TfrmStatistiche.h"

#include "app/ClickableImage.h"
#include "app/DailyBackups.h"
#include "app/HintLine.h"
#include "app/Looks.h"
#include "app/Seam.h"
#include "app/TfrmGuida.h"
#include "app/WindowChain.h"
#include "app/YearBox.h"
#include "archive/AccessErrorText.h"
#include "archive/FormatSettings.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "chart/ChartView.h"
#include "stats/MonthlyCount.h"
#include "stats/PrintCopies.h"
#include "stats/StatisticheHelpTopic.h"
#include "stats/StatsChart.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

// The background gradient starts from this colour, and it also colours the frames, strips and
// title text.
const QColor kSlateBlue{0x6A, 0x5A, 0xCD};
// Shown whenever Apri finds a year that is not four digits.
const QString kFourDigits = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    return label;
}

QLabel* hiddenLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

QIcon pictureIcon(const QString& resource, int side)
{
    // The SVG is rendered at twice the side and marked with a pixel ratio of 2, so the icon lays
    // out at side by side pixels and stays sharp on dense screens. The transparent fill lets the
    // button show through.
    QPixmap picture(side * 2, side * 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QSvgRenderer(resource).render(&painter);
    painter.end();
    picture.setDevicePixelRatio(2);
    return QIcon(picture);
}

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& text, const QString& picture)
{
    auto* button = new QPushButton(pictureIcon(picture, 28), text, parent);
    button->setObjectName(name);
    button->setIconSize(QSize(28, 28));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    button->setMinimumHeight(46);
    return button;
}

ClickableImage* captionedImage(QWidget* parent, const QString& name, const QString& picture, const QString& caption)
{
    ClickableImage* image = pictureButton(parent, name, picture, QSize(130, 46));
    image->setFramed(true);
    image->setCaption(caption);
    image->setAccessibleName(caption);
    return image;
}

// The wait cursor while the archive is counted on the GUI thread.
class BusyCursor {
public:
    // Restoring in the destructor puts the cursor back even when the count throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

TfrmStatistiche::TfrmStatistiche(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStatistiche"));
    setWindowTitle(QStringLiteral(" Portivex - Statistiche transiti veicoli"));
    setWindowState(Qt::WindowMaximized);
    setGradientBackground(this, kSlateBlue, Palette::kWhite);

    // The two panels take the same place; one shows at a time.
    auto* layout = new QGridLayout(this);
    // Both panels go into the same cell; the chart panel hides itself at the end of
    // buildChartPanel, so the year panel shows first.
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(buildYearPanel(), 0, 0);
    layout->addWidget(buildChartPanel(), 0, 0);
    // The chart can only be designed after buildChartPanel has created ChartStats.
    designStatsChart(ChartStats->chart());
    // Hints need the buttons and panInfo, so they are added after both panels are built.
    addHints();

    // Key presses in the year box reach eventFilter first, which can swallow them.
    txtAnno->installEventFilter(this);
    connect(btnApri, &QPushButton::clicked, this, &TfrmStatistiche::btnApriClick);
    connect(btnBarre, &QPushButton::clicked, this, &TfrmStatistiche::btnBarreClick);
    connect(btnTorta, &QPushButton::clicked, this, &TfrmStatistiche::btnTortaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStatistiche::btnStampaClick);
    // The guide picture on the year panel and the guide button on the chart panel both open the
    // same help topic.
    connect(imgGuida, &ClickableImage::clicked, this, &TfrmStatistiche::imgGuidaClick);
    connect(cmdGuida, &ClickableImage::clicked, this, &TfrmStatistiche::imgGuidaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmStatistiche::btnEsciClick);
    connect(imgEsci, &ClickableImage::clicked, this, &TfrmStatistiche::imgEsciClick);
    // Runs after every widget exists, since it works on txtAnno.
    FormCreate();
}

QWidget* TfrmStatistiche::buildYearPanel()
{
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    QWidget* shpAnno =
        roundedShape(panAvvio, QStringLiteral("shpAnno"), QColor(255, 255, 255, 225), Palette::kBlue, 12);
    shpAnno->setFixedSize(720, 470);

    lblApri = label(shpAnno, QStringLiteral("lblApri"), QStringLiteral("Indicare l'anno solare e premere Apri."),
                    QFont(QStringLiteral("Verdana"), 15));
    lblApri->setAlignment(Qt::AlignCenter);
    txtAnno = new QLineEdit(shpAnno);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtAnno->setFont(QFont(QStringLiteral("Verdana"), 28, QFont::Bold));
    txtAnno->setAlignment(Qt::AlignCenter);
    txtAnno->setFixedWidth(180);
    txtAnno->setAccessibleName(QStringLiteral("Anno solare"));
    btnApri = new QPushButton(QStringLiteral("Apri"), shpAnno);
    btnApri->setObjectName(QStringLiteral("btnApri"));
    btnApri->setCursor(Qt::PointingHandCursor);
    btnApri->setFont(QFont(QStringLiteral("Verdana"), 14, QFont::Bold));
    // Apri matches the year box's height so the two line up in one row.
    btnApri->setFixedSize(140, txtAnno->sizeHint().height());
    setTabOrder(txtAnno, btnApri);

    auto* yearRow = new QHBoxLayout;
    yearRow->setSpacing(18);
    yearRow->addStretch();
    yearRow->addWidget(txtAnno);
    yearRow->addWidget(btnApri);
    yearRow->addStretch();

    imgGuida = captionedImage(shpAnno, QStringLiteral("imgGuida"), QStringLiteral(":/app/artwork/help.svg"),
                              QStringLiteral("Guida"));
    imgEsci = captionedImage(shpAnno, QStringLiteral("imgEsci"), QStringLiteral(":/app/artwork/exit.svg"),
                             QStringLiteral("Esci"));
    auto* bottomStrip = new QWidget(shpAnno);
    bottomStrip->setObjectName(QStringLiteral("shpStrisciaInferiore"));
    // A plain QWidget paints a style sheet background only with this attribute.
    bottomStrip->setAttribute(Qt::WA_StyledBackground);
    bottomStrip->setStyleSheet(
        QStringLiteral("#shpStrisciaInferiore { background: %1; border-radius: 6px; }").arg(kSlateBlue.name()));
    auto* bottom = new QHBoxLayout(bottomStrip);
    bottom->setContentsMargins(10, 6, 10, 6);
    bottom->addStretch();
    bottom->addWidget(imgGuida);
    bottom->addWidget(imgEsci);

    auto* layout = new QVBoxLayout(shpAnno);
    layout->setContentsMargins(28, 28, 28, 20);
    layout->setSpacing(22);
    layout->addWidget(decorativePicture(shpAnno, QStringLiteral("imgStatistiche"),
                                        QStringLiteral(":/app/artwork/stats.svg"), QSize(150, 150)),
                      0, Qt::AlignHCenter);
    layout->addWidget(lblApri);
    layout->addLayout(yearRow);
    layout->addStretch();
    layout->addWidget(bottomStrip);

    // Holds the archive path as text; Apri replaces the placeholder before counting.
    lblFile = hiddenLabel(panAvvio, QStringLiteral("lblFile"), QStringLiteral("FilePath"));
    // Twelve hidden labels named mem plus the month's name hold the counts as text, starting at
    // "0"; showCounts reads the chart's values back from them.
    for (std::size_t month = 0; month < kStatsMonths.size(); ++month)
        m_months[month] = hiddenLabel(panAvvio, QStringLiteral("mem") + QLatin1String(kStatsMonths[month].label),
                                      QStringLiteral("0"));

    auto* panel = new QGridLayout(panAvvio);
    panel->addWidget(shpAnno, 0, 0, Qt::AlignCenter);
    return panAvvio;
}

QWidget* TfrmStatistiche::buildChartPanel()
{
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));

    shpSezione01 = roundedShape(panContainer, QStringLiteral("shpSezione01"), Palette::kWhite, kSlateBlue, 8);
    ChartStats = new ChartView(shpSezione01);
    ChartStats->setObjectName(QStringLiteral("ChartStats"));
    ChartStats->setAccessibleName(QStringLiteral("Grafico statistico dei transiti mensili"));
    auto* chartFrame = new QVBoxLayout(shpSezione01);
    chartFrame->setContentsMargins(6, 6, 6, 6);
    chartFrame->addWidget(ChartStats);

    shpInfo = new QWidget(panContainer);
    shpInfo->setObjectName(QStringLiteral("shpInfo"));
    shpInfo->setAttribute(Qt::WA_StyledBackground);
    shpInfo->setStyleSheet(QStringLiteral("#shpInfo { background: %1; border-radius: 4px; }").arg(kSlateBlue.name()));
    panInfo = new HintLine(shpInfo);
    panInfo->setText(QStringLiteral("Grafico statistico dei transiti mensili."));
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    auto* info = new QHBoxLayout(shpInfo);
    info->setContentsMargins(10, 4, 10, 4);
    info->addWidget(panInfo);

    auto* layout = new QVBoxLayout(panContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(buildChartHeading(panContainer));
    // The chart frame takes all the height left over by the heading, the buttons and the hint
    // strip.
    layout->addWidget(shpSezione01, 1);
    layout->addWidget(buildChartButtons(panContainer));
    layout->addWidget(shpInfo);
    // Hidden until Apri has counted a year.
    panContainer->hide();
    return panContainer;
}

QWidget* TfrmStatistiche::buildChartHeading(QWidget* panel)
{
    QWidget* heading = roundedShape(panel, QStringLiteral("shpTitolo"), QColor(255, 255, 255, 225), kSlateBlue, 8);
    lblTitolo = label(heading, QStringLiteral("lblTitolo"),
                      QStringLiteral("Rappresentazione grafica degli ingressi e uscite veicoli."),
                      QFont(QStringLiteral("Verdana"), 20, QFont::Bold));
    lblTitolo->setStyleSheet(QStringLiteral("color: %1;").arg(kSlateBlue.name()));
    const QFont lineFont(QStringLiteral("Verdana"), 10);
    QLabel* lblRigo04 = label(heading, QStringLiteral("lblRigo04"),
                              QStringLiteral("Il presente grafico statistico mostra i transiti dei veicoli "
                                             "totalizzati in ciascun mese dell'anno solare."),
                              lineFont);
    QLabel* lblRigo05 = label(heading, QStringLiteral("lblRigo05"),
                              QStringLiteral("Servirsi dei pulsanti in calce per visualizzare il tipo di grafico "
                                             "desiderato e per mandarlo in stampa."),
                              lineFont);
    cmdGuida =
        pictureButton(heading, QStringLiteral("cmdGuida"), QStringLiteral(":/app/artwork/help.svg"), QSize(56, 56));
    cmdGuida->setAccessibleName(QStringLiteral("Guida"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(lblTitolo);
    texts->addWidget(lblRigo04);
    texts->addWidget(lblRigo05);
    auto* layout = new QHBoxLayout(heading);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addLayout(texts, 1);
    layout->addWidget(cmdGuida, 0, Qt::AlignVCenter);
    return heading;
}

QWidget* TfrmStatistiche::buildChartButtons(QWidget* panel)
{
    btnTorta = commandButton(panel, QStringLiteral("btnTorta"), QStringLiteral("Visualizza grafico a torta"),
                             QStringLiteral(":/stats/torta.svg"));
    btnBarre = commandButton(panel, QStringLiteral("btnBarre"), QStringLiteral("Visualizza grafico a barre"),
                             QStringLiteral(":/stats/barre.svg"));
    btnStampa = commandButton(panel, QStringLiteral("btnStampa"), QStringLiteral("Stampa grafico"),
                              QStringLiteral(":/register/stampa.svg"));
    btnEsci =
        commandButton(panel, QStringLiteral("btnEsci"), QStringLiteral("Esci"), QStringLiteral(":/register/esci.svg"));
    auto* row = new QWidget(panel);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addStretch();
    for (QPushButton* button : {btnTorta, btnBarre, btnStampa, btnEsci})
        layout->addWidget(button);
    layout->addStretch();
    return row;
}

void TfrmStatistiche::addHints()
{
    const std::pair<QWidget*, QString> hints[] = {
        {btnBarre, QStringLiteral("Visualizza le statistiche degli ingressi e uscite veicoli sotto forma di grafico a "
                                  "barre tridimensionali.")},
        {btnTorta, QStringLiteral("Visualizza le statistiche degli ingressi e uscite veicoli sotto forma di grafico a "
                                  "torta tridimensionale.")},
        {btnStampa, QStringLiteral("Stampa il grafico corrente.")},
        {btnEsci, QStringLiteral("Esci da questo ambiente di lavoro.")},
        {cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
    };
    // Each button's hint appears in the strip at the bottom of the chart panel.
    for (const auto& [control, hint] : hints)
        panInfo->addHint(control, hint);
    // The window, the chart panel, the chart frame, the hint strip and the chart are handed to
    // clearOver.
    for (QWidget* background :
         {static_cast<QWidget*>(this), panContainer, shpSezione01, shpInfo, static_cast<QWidget*>(ChartStats)})
        panInfo->clearOver(background);
}

void TfrmStatistiche::FormCreate()
{
    // Runs once, from the constructor; the show-time reset is in FormShow.
    applyFormatSettings();
    limitYearBox(txtAnno);
}

void TfrmStatistiche::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // FormShow runs on every show, so reopening the window always starts again from the year
    // panel.
    FormShow();
}

void TfrmStatistiche::FormShow()
{
    // The year is taken from seam().now() as four digits.
    txtAnno->setText(seam().now().date().toString(QStringLiteral("yyyy")));
    txtAnno->setFocus();
    // Dropping the chart's points means no chart of an earlier year stays behind the hidden panel.
    ChartStats->clearPoints();
    panAvvio->show();
    panContainer->hide();
}

bool TfrmStatistiche::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtAnno && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning txtAnnoKeyDown's result lets a true swallow the key before the line edit sees
        // it.
        return txtAnnoKeyDown(key->key(), key->text());
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key is swallowed: the year box takes digits and the editing keys only.
bool TfrmStatistiche::txtAnnoKeyDown(int key, const QString& character)
{
    return yearBoxKeyDown(key, character, btnApri);
}

void TfrmStatistiche::btnApriClick()
{
    // Four digits, not only four characters: the year becomes a file name in the program folder.
    if (!isFourDigitYear(txtAnno->text())) {
        seam().message(Seam::MessageKind::Warning, kFourDigits);
        txtAnno->setFocus();
        return;
    }
    // The year is trimmed both for the path and for the comparison in countMonths.
    const QString year = trimText(txtAnno->text());
    // The path is stored in the hidden label and read back from it, trimmed, for the count.
    lblFile->setText(archivePath(seam().programFolder(), year));
    lblTitolo->setText(QStringLiteral("Rappresentazione grafica dei transiti registrati nell'anno ") + year);
    // Counts reset to 0 first, so a failed count leaves no numbers from an earlier year.
    for (QLabel* month : m_months)
        month->setText(QStringLiteral("0"));

    MonthCounts counts{};
    try {
        // The cursor's scope ends inside the try, so it is restored before the error message
        // appears.
        const BusyCursor busy;
        counts = countMonths(trimText(lblFile->text()), year);
        // archiveOpened is called only after a count that did not throw.
        archiveOpened(lblFile->text());
    } catch (const ArchiveError&) {
        seam().message(Seam::MessageKind::Error, archiveAccessErrorText());
        // On an archive error the year panel stays up and the chart is not shown.
        return;
    }
    for (std::size_t month = 0; month < counts.size(); ++month)
        m_months[month]->setText(QString::number(counts[month]));

    showCounts();
    // The chart is shown explicitly before its panel appears.
    ChartStats->show();
    panAvvio->hide();
    panContainer->show();
}

void TfrmStatistiche::showCounts()
{
    // Clearing first keeps the chart at exactly twelve points, one per month in table order.
    ChartStats->clearPoints();
    for (std::size_t month = 0; month < m_months.size(); ++month)
        ChartStats->addPoint(monthPoint(month, m_months[month]->text().toDouble()));
}

void TfrmStatistiche::btnBarreClick()
{
    // Only the kind changes; the points added by showCounts stay.
    ChartStats->setKind(ChartKind::Bar);
}

void TfrmStatistiche::btnTortaClick()
{
    ChartStats->setKind(ChartKind::Pie);
}

void TfrmStatistiche::btnStampaClick()
{
    if (!seam().confirm(QStringLiteral("Si vuole stampare il presente grafico statistico?")))
        return;
    const std::optional<QString> answer =
        seam().input(QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"), QStringLiteral("1"));
    // A cancelled prompt prints nothing.
    if (!answer)
        return;
    const std::optional<int> copies = copiesAsked(*answer);
    // copiesAsked gives nothing only when the digits are too large for an int.
    if (!copies) {
        seam().message(Seam::MessageKind::Warning,
                       QStringLiteral("Attenzione: il numero di copie indicato è troppo grande."));
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Statistiche transiti veicoli"));
    printer.setPageOrientation(QPageLayout::Landscape);
    // Presetting the count makes the print dialog offer the number just asked for.
    printer.setCopyCount(*copies);
    if (!seam().choosePrinter(printer))
        return;
    // Every copy the dialog holds is a print job of its own.
    const int jobs = printer.copyCount();
    // The count is read back after the dialog and the printer reset to one copy. With 3 in the
    // dialog, ChartStats prints three single-copy jobs, and the first failure stops the rest with
    // an error message.
    printer.setCopyCount(1);
    for (int job = 0; job < jobs; ++job) {
        if (!ChartStats->print(printer)) {
            seam().message(Seam::MessageKind::Error,
                           QStringLiteral("Attenzione: non è stato possibile stampare il grafico."));
            return;
        }
    }
}

void TfrmStatistiche::imgGuidaClick()
{
    // Both guide controls open this topic.
    TfrmGuida::showTopic(this, statisticheHelpTopic());
}

void TfrmStatistiche::btnEsciClick()
{
    close();
}

void TfrmStatistiche::imgEsciClick()
{
    close();
}

void TfrmStatistiche::closeEvent(QCloseEvent* event)
{
    // The chain moves to Avvio before the close is accepted, whichever exit control or window
    // action closed the window.
    FormClose();
    event->accept();
}

void TfrmStatistiche::FormClose()
{
    chain().moveTo(this, Place::Avvio);
}
