#pragma once

#include <QWidget>

class ClickableImage;

// The start hub: opens the register application (through the year menu) or the access summary, the
// help, the information and credits windows and the maker's web site, and ends the program.
class TfrmAvvio : public QWidget {
    Q_OBJECT

public:
    explicit TfrmAvvio(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildPanel();
    QWidget* buildTopBand(QWidget* panel);
    QWidget* buildApplication(QWidget* panel, const QString& number, const QString& picture, const QString& icon,
                              const QString& caption, void (TfrmAvvio::*open)());
    QWidget* buildBottomBand(QWidget* panel);

    void FormCreate();
    void imgApp01Click();
    void imgApp02Click();
    void imgGuidaClick();
    void imgInfoClick();
    void imgCreditiClick();
    void imgSitoClick();
    void imgEsciClick();
    void FormClose();

    ClickableImage* imgInfo = nullptr;
    ClickableImage* imgGuida = nullptr;
    ClickableImage* imgSito = nullptr;
    ClickableImage* imgCrediti = nullptr;
    ClickableImage* imgEsci = nullptr;
};
