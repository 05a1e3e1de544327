#include "app/TfrmInfo.h"

#include "app/ClickableImage.h"
#include "app/LinkLabel.h"
#include "app/Looks.h"
#include "app/Maker.h"
#include "app/OpenURL.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmInfo::TfrmInfo(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Portivex"));
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);

    auto* imgLogo = new ClickableImage(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPicture(QStringLiteral(":/app/artwork/info-logo.svg"));
    imgLogo->setFramed(false);
    imgLogo->setCursor(Qt::ArrowCursor);
    imgLogo->setFixedSize(310, 96);

    imgEmail = new ClickableImage(this);
    imgEmail->setObjectName(QStringLiteral("imgEmail"));
    imgEmail->setPicture(QStringLiteral(":/app/artwork/email.svg"));
    imgEmail->setFramed(false);
    imgEmail->setFixedSize(48, 36);

    lnkWeb = new LinkLabel(Maker::email(), this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    lnkWeb->setFont(linkFont);
    lnkWeb->setToolTip(QStringLiteral("Scrivi un messaggio di posta elettronica"));

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(QFont(QStringLiteral("Verdana"), 12));
    btnChiudi->setAutoDefault(false);
    btnChiudi->setMinimumSize(120, 34);

    auto* email = new QHBoxLayout;
    email->setSpacing(12);
    email->addStretch();
    email->addWidget(imgEmail);
    email->addWidget(lnkWeb);
    email->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 18);
    layout->setSpacing(12);
    layout->addWidget(imgLogo, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addLayout(email);
    layout->addStretch();
    layout->addWidget(btnChiudi, 0, Qt::AlignRight);
    setFixedSize(500, 290);

    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    move(screen->availableGeometry().center() - rect().center());

    connect(lnkWeb, &LinkLabel::mouseDown, this, &TfrmInfo::lnkWebMouseDown);
    connect(imgEmail, &ClickableImage::mouseDown, this, &TfrmInfo::lnkWebMouseDown);
    connect(lnkWeb, &LinkLabel::mouseUp, this, &TfrmInfo::lnkWebMouseUp);
    connect(imgEmail, &ClickableImage::mouseUp, this, &TfrmInfo::lnkWebMouseUp);
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmInfo::lnkWebClick);
    connect(imgEmail, &ClickableImage::clicked, this, &TfrmInfo::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
}

void TfrmInfo::lnkWebMouseDown()
{
    lnkWeb->setPressedLook(true);
}

void TfrmInfo::lnkWebMouseUp()
{
    lnkWeb->setPressedLook(false);
}

// The subject and the body go as they read, blanks included: the opener hands them to the e-mail program.
void TfrmInfo::lnkWebClick()
{
    lnkWeb->setPressedLook(false);
    const QChar quote = QLatin1Char('"');
    TMisc::Open(quote + QStringLiteral("mailto:") + Maker::email() + QStringLiteral("?subject=Software Portivex") +
                QStringLiteral("&body=Salve, desidererei avere le seguenti informazioni sul software in oggetto:") +
                quote);
}

void TfrmInfo::btnChiudiClick()
{
    close();
}
