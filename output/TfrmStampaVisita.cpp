/*
 * A fixed-size dialog built from its Designer form, holding a report loaded from the visit
 * document layout for its whole life. Stampa fills that report from the card the parent window
 * shows and the current moment, prepares it and prints it; a report error keeps the window open.
 */
#include "output/TfrmStampaVisita.h"
#include "ui_TfrmStampaVisita.h"

#include "app/Looks.h"
#include "app/Seam.h"
#include "archive/FormatSettings.h"
#include "output/CardOnScreen.h"
#include "output/VisitDocument.h"
#include "report/ReportError.h"
#include "report/ReportPrinting.h"

TfrmStampaVisita::TfrmStampaVisita(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(new Ui::TfrmStampaVisita),
      m_repDocumento(visitDocumentLayoutPath())
{
    ui->setupUi(this);
    // Fixes the window to the size the form gave it.
    setFixedSize(size());
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);
    showPicture(ui->imgLogo01, QStringLiteral(":/output/artwork/StampaDocumento.svg"));
    connect(ui->btnStampa, &QPushButton::clicked, this, &TfrmStampaVisita::btnStampaClick);
    connect(ui->btnAnnulla, &QPushButton::clicked, this, &TfrmStampaVisita::btnAnnullaClick);
    FormCreate();
}

TfrmStampaVisita::~TfrmStampaVisita() = default;

void TfrmStampaVisita::FormCreate()
{
    applyFormatSettings();
}

void TfrmStampaVisita::btnStampaClick()
{
    try {
        // Filling is redone on each click, so a retry prints the current card and the moment of
        // that retry.
        fillVisitDocument(m_repDocumento, cardShownBy(parentWidget()), seam().now());
        m_repDocumento.prepare();
        printReport(m_repDocumento);
    } catch (const ReportError&) {
        // The window stays open: the user may try again, say after fixing the printer, or cancel.
        seam().message(Seam::MessageKind::Error,
                       QStringLiteral("Attenzione: non è stato possibile stampare il documento."));
        return;
    }
    // Reached only when printing threw no ReportError.
    accept();
}

void TfrmStampaVisita::btnAnnullaClick()
{
    reject();
}
