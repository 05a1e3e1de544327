#pragma once

#include "report/ReportLayout.h"

#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <variant>

// The printed pages as preparation laid them out: every object with its page, place, size and text.
// Printing, PDF output and tests all work from this model.

struct PreparedBand {};

struct PreparedMemo {
    MemoStyle style;
    // The lines printed on this page, expressions evaluated.
    QStringList lines;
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
