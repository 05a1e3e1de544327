#pragma once

#include <QDialog>

struct HelpTopic;
class ClickableImage;
class LinkLabel;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The help window: one topic's title and text, and the link to the printable guide.
class TfrmGuida : public QDialog {
    Q_OBJECT

public:
    explicit TfrmGuida(QWidget* owner = nullptr);

    // The help topic protocol: a fresh help window owned by the caller, title and text set, shown
    // modally and destroyed once closed.
    static void showTopic(QWidget* owner, const HelpTopic& topic);

private:
    void lnkWebMouseDown();
    void lnkWebMouseUp();
    void lnkWebClick();
    void btnChiudiClick();

    QLabel* lblTitolo;
    QPlainTextEdit* txtGuida;
    ClickableImage* imgPDF;
    LinkLabel* lnkWeb;
    QPushButton* btnChiudi;
};
