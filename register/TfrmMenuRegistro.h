#pragma once

#include <QWidget>

class ClickableImage;
class QLabel;
class QLineEdit;
class QPushButton;

// The year selection menu: the operator types a calendar year and opens the register on that year's
// archive, or opens the monthly statistics. Where to go is decided in the close event, from lblMemory.
class TfrmMenuRegistro : public QWidget {
    Q_OBJECT

public:
    explicit TfrmMenuRegistro(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildPanel();
    QWidget* buildRegisterBox();
    QWidget* buildStatisticsBox();

    void FormShow();
    bool txtAnnoFattureKeyDown(int key, const QString& character);
    void btnApriFattureClick();
    void btnApriRiepStatsClick();
    void imgGuidaClick();
    void imgEsciClick();
    void FormClose(QCloseEvent* event);

    QLabel* lblMemory;
    QLineEdit* txtAnnoFatture;
    QPushButton* btnApriFatture;
    QPushButton* btnApriRiepStats;
    ClickableImage* imgGuida;
    ClickableImage* imgEsci;
};
