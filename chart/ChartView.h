#pragma once

#include "chart/Chart.h"

#include <QWidget>

class QPrinter;

// The chart component on screen: shows its chart and prints it.
class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    // The chart's design: titles, legend title, colours. Change the series through the calls below.
    Chart& chart() { return m_chart; }
    const Chart& chart() const { return m_chart; }

    void setKind(ChartKind kind);
    void clearPoints();
    void addPoint(const ChartPoint& point);

    // Prints the chart alone on one landscape page, as one print job; false when the printer's output
    // cannot be opened.
    bool print(QPrinter& printer);

Q_SIGNALS:
    // A print job has been handed to the printer.
    void printed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chart m_chart;
};
