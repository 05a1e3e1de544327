/*
 * Builds the help dialog from a logo, a topic title, a read-only text pane and a bottom row
 * holding the PDF picture, its link and a close button. showTopic makes the dialog on the stack,
 * fills in the title and the text, and runs it modally, so the window is destroyed when exec
 * returns. The picture and the link are wired to the same three handlers. Pressing either one
 * gives the link its pressed look, and a click opens the printable guide from the program folder.
 */
#include "app/TfrmGuida.h"

#include "app/ClickableImage.h"
#include "app/HelpTopic.h"
#include "app/LinkLabel.h"
#include "app/Looks.h"
#include "app/MessageText.h"
#include "app/OpenURL.h"
#include "app/Seam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The flags ask for a title bar without a close box, so under WindowConventions the Escape key and
// the window system's close request are ignored, and only Chiudi closes the dialog.
TfrmGuida::TfrmGuida(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    setGradientBackground(this, Palette::kPaleBlue, Palette::kWhite);

    ClickableImage* imgLogo = decorativePicture(this, QStringLiteral("imgLogo"),
                                                QStringLiteral(":/app/artwork/guida-logo.svg"), QSize(390, 72));

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    lblTitolo->setStyleSheet(QStringLiteral("color: #DC143C;"));
    lblTitolo->setWordWrap(true);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    lblTitolo->setBuddy(txtGuida);

    imgPDF = pictureButton(this, QStringLiteral("imgPDF"), QStringLiteral(":/app/artwork/pdf.svg"), QSize(36, 42));

    lnkWeb = new LinkLabel(QStringLiteral("Visualizza guida in formato PDF"), this);
    // The picture borrows the link's text as its accessible name, so a screen reader announces
    // both controls the same way.
    imgPDF->setAccessibleName(lnkWeb->text());
    lnkWeb->setObjectName(QStringLiteral("lnkWeb"));
    QFont linkFont(QStringLiteral("Tahoma"), 14);
    linkFont.setUnderline(true);
    lnkWeb->setFont(linkFont);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    // The button is not auto-default, so Enter pressed elsewhere in the dialog does not close it;
    // Enter on the focused button still presses it through WindowConventions.
    btnChiudi->setAutoDefault(false);
    btnChiudi->setMinimumWidth(110);

    auto* link = new QHBoxLayout;
    link->addWidget(imgPDF);
    link->addWidget(lnkWeb);
    link->addStretch();
    link->addWidget(btnChiudi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(imgLogo);
    layout->addWidget(lblTitolo);
    // The stretch factor of 1 gives the text pane all the height the fixed 720x560 window has left
    // over.
    layout->addWidget(txtGuida, 1);
    layout->addLayout(link);
    setFixedSize(720, 560);

    connect(lnkWeb, &LinkLabel::mouseDown, this, &TfrmGuida::lnkWebMouseDown);
    connect(imgPDF, &ClickableImage::mouseDown, this, &TfrmGuida::lnkWebMouseDown);
    connect(lnkWeb, &LinkLabel::mouseUp, this, &TfrmGuida::lnkWebMouseUp);
    connect(imgPDF, &ClickableImage::mouseUp, this, &TfrmGuida::lnkWebMouseUp);
    connect(lnkWeb, &LinkLabel::clicked, this, &TfrmGuida::lnkWebClick);
    connect(imgPDF, &ClickableImage::clicked, this, &TfrmGuida::lnkWebClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
}

void TfrmGuida::showTopic(QWidget* owner, const HelpTopic& topic)
{
    // The dialog lives on the stack: exec blocks until it closes, and the window is destroyed when
    // showTopic returns.
    TfrmGuida help(owner);
    help.lblTitolo->setText(topic.title);
    help.txtGuida->setPlainText(messageForScreen(topic.text()));
    help.exec();
}

void TfrmGuida::lnkWebMouseDown()
{
    lnkWeb->setPressedLook(true);
}

void TfrmGuida::lnkWebMouseUp()
{
    lnkWeb->setPressedLook(false);
}

void TfrmGuida::lnkWebClick()
{
    // The pressed look is cleared here as well as on mouse up, so the link never stays pressed
    // after the guide opens.
    lnkWeb->setPressedLook(false);
    const QChar quote = QLatin1Char('"');
    // programFolder() is joined to the file name with no separator, so it must already end with
    // one. The whole path goes to the opener in double quotes, as the information window's mail
    // link does.
    TMisc::Open(quote + seam().programFolder() + QStringLiteral("Guida.pdf") + quote);
}

void TfrmGuida::btnChiudiClick()
{
    close();
}
