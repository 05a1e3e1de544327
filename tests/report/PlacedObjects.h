#pragma once

#include "report/Report.h"

#include <QList>
#include <QString>

// Where the objects of one name landed in a prepared report: each with the index of its page.
struct Placed {
    int page;
    PreparedObject object;
};

inline QList<Placed> placed(const PreparedReport& report, const QString& name)
{
    QList<Placed> found;
    for (int page = 0; page < report.pages.size(); ++page) {
        for (const PreparedObject& object : report.pages[page].objects) {
            if (object.name == name)
                found.append({page, object});
        }
    }
    return found;
}
