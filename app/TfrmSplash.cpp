#include "app/TfrmSplash.h"

#include "app/ClickableImage.h"
#include "app/LinkLabel.h"
#include "app/Looks.h"
#include "app/Maker.h"
#include "app/OpenURL.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kDark{0x0B, 0x1A, 0x2E};
}

// Opened with its owner, a dialog centres itself on the owner's window.
TfrmSplash::TfrmSplash(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Portivex - ") + Maker::credit());
    setGradientBackground(this, kDark, Palette::kWhite);

    auto* imgLogo = new ClickableImage(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPicture(QStringLiteral(":/app/artwork/credits-logo.svg"));
    imgLogo->setFramed(false);
    imgLogo->setCursor(Qt::ArrowCursor);
    imgLogo->setFixedSize(560, 300);

    imgWeb = new ClickableImage(this);
    imgWeb->setObjectName(QStringLiteral("imgWeb"));
    imgWeb->setPicture(QStringLiteral(":/app/artwork/globe.svg"));
    imgWeb->setFramed(false);
    imgWeb->setFixedSize(36, 36);

    lnkWeb = new LinkLabel(Maker::webAddress(), this);
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    lnkWeb->setFont(linkFont);
    lnkWeb->setToolTip(QStringLiteral("Visita il sito web"));

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(QFont(QStringLiteral("Verdana"), 12));
    btnChiudi->setAutoDefault(false);
    btnChiudi->setMinimumSize(120, 34);

    auto* web = new QHBoxLayout;
    web->setSpacing(10);
    web->addWidget(imgWeb);
    web->addWidget(lnkWeb);
    web->addStretch();
    web->addWidget(btnChiudi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addWidget(imgLogo, 0, Qt::AlignHCenter);
    layout->addLayout(web);
    setFixedSize(600, 400);

    connect(lnkWeb, &LinkLabel::mouseDown, this, &TfrmSplash::lnkWebMouseDown);
    connect(imgWeb, &ClickableImage::mouseDown, this, &TfrmSplash::lnkWebMouseDown);
    connect(lnkWeb, &LinkLabel::mouseUp, this, &TfrmSplash::lnkWebMouseUp);
    connect(imgWeb, &ClickableImage::mouseUp, this, &TfrmSplash::lnkWebMouseUp);
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmSplash::lnkWebClick);
    connect(imgWeb, &ClickableImage::clicked, this, &TfrmSplash::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
}

void TfrmSplash::lnkWebMouseDown()
{
    lnkWeb->setPressedLook(true);
}

void TfrmSplash::lnkWebMouseUp()
{
    lnkWeb->setPressedLook(false);
}

void TfrmSplash::lnkWebClick()
{
    lnkWeb->setPressedLook(false);
    TMisc::Open(Maker::webSite());
}

void TfrmSplash::btnChiudiClick()
{
    close();
}
