#pragma once

#include <QWidget>

#include <array>

class ChartView;
class ClickableImage;
class HintLine;
class QLabel;
class QLineEdit;
class QPushButton;

// The monthly statistics: the operator names a calendar year, and the cards of that year's archive are
// counted by the month of their entry date and shown as a three-dimensional bar or pie chart, which can
// be printed. A place: shown from the year menu, back to the start hub when closed. Each showing starts
// on the year panel; a count moves on to the chart panel.
class TfrmStatistiche : public QWidget {
    Q_OBJECT

public:
    explicit TfrmStatistiche(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildYearPanel();
    QWidget* buildChartPanel();
    QWidget* buildChartHeading(QWidget* panel);
    QWidget* buildChartButtons(QWidget* panel);
    void addHints();

    void FormCreate();
    void FormShow();
    bool txtAnnoKeyDown(int key, const QString& character);
    void btnApriClick();
    void btnBarreClick();
    void btnTortaClick();
    void btnStampaClick();
    void imgGuidaClick();
    void btnEsciClick();
    void imgEsciClick();
    void FormClose();

    // The chart's twelve points, from the hidden month labels.
    void showCounts();

    QWidget* panAvvio;
    QLineEdit* txtAnno;
    QLabel* lblApri;
    QPushButton* btnApri;
    ClickableImage* imgGuida;
    ClickableImage* imgEsci;
    QLabel* lblFile;
    std::array<QLabel*, 12> m_months{}; // memGennaio ... memDicembre

    QWidget* panContainer;
    QLabel* lblTitolo;
    ClickableImage* cmdGuida;
    QWidget* shpSezione01;
    ChartView* ChartStats;
    QPushButton* btnTorta;
    QPushButton* btnBarre;
    QPushButton* btnStampa;
    QPushButton* btnEsci;
    QWidget* shpInfo;
    HintLine* panInfo;
};
