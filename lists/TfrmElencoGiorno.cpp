#include "lists/TfrmElencoGiorno.h"

#include "app/DailyBackups.h"
#include "app/Seam.h"
#include "archive/AccessErrorText.h"
#include "archive/YearArchive.h"
#include "lists/ArchiveLines.h"

#include <QLineEdit>
#include <QShowEvent>

TfrmElencoGiorno::TfrmElencoGiorno(TfrmRegistro* registro, const QString& name, const DayList& list)
    : TfrmElenco(registro, name, list.caption, list.banner, list.layout), m_list(list)
{
}

void TfrmElencoGiorno::showEvent(QShowEvent* event)
{
    TfrmElenco::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Fills the list once. When the archive fails, the lines read so far stay, and the operator is told that
// the list is not whole rather than left to take it for the truth.
void TfrmElencoGiorno::FormShow()
{
    startFinding();
    ListLines lines(m_list.layout);
    bool failed = false;
    try {
        collectLines(registerArchive(), DayListRule(m_list, todayText()), lines);
        archiveOpened(registerArchive());
    } catch (const ArchiveError&) {
        failed = true;
    }
    showLines(std::move(lines));
    txtTrova()->setFocus();
    if (failed)
        seam().message(Seam::MessageKind::Error, archiveAccessErrorText());
}

QString TfrmElencoGiorno::printTitle() const
{
    return m_list.printTitleDated ? m_list.printTitle + todayText() : m_list.printTitle;
}

TfrmEntratiOggi::TfrmEntratiOggi(TfrmRegistro* registro)
    : TfrmElencoGiorno(registro, QStringLiteral("frmEntratiOggi"), DayLists::entratiOggi())
{
}

TfrmUscitiOggi::TfrmUscitiOggi(TfrmRegistro* registro)
    : TfrmElencoGiorno(registro, QStringLiteral("frmUscitiOggi"), DayLists::uscitiOggi())
{
}

TfrmNonUsciti::TfrmNonUsciti(TfrmRegistro* registro)
    : TfrmElencoGiorno(registro, QStringLiteral("frmNonUsciti"), DayLists::nonUsciti())
{
}
