#pragma once

#include "report/ReportLayout.h"

#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>

// The printed pages as preparation laid them out: every object with its page, place, size and text.
// Printing, PDF output and tests all work from this model.

struct PreparedBand {};

struct PreparedMemo {
    MemoStyle style;
    // The memo's lines, expressions evaluated, of which this page prints count from first on.
    std::shared_ptr<const LineSource> source;
    qsizetype first = 0;
    qsizetype count = 0;

    QString line(qsizetype index) const { return source->line(first + index); }
    // The lines printed on this page.
    QStringList lines() const;
};

struct PreparedObject {
    QString name;
    // In units, from the top-left corner of the page's printable area.
    QRectF rect;
    std::variant<PreparedBand, PreparedMemo, ShapeStyle, LineStyle> content;

    // A memo's lines on this page, one per line of text; empty for other objects.
    QString text() const;
};

struct PreparedPage {
    // Paper, orientation and margins.
    QPageLayout pageLayout;
    QList<PreparedObject> objects;
};

struct PreparedReport {
    QString name;
    QList<PreparedPage> pages;
};
