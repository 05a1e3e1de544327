#include "lists/TfrmElencoGiorno.h"

#include "app/DailyBackups.h"
#include "app/Seam.h"
#include "archive/AccessErrorText.h"
#include "archive/YearArchive.h"
#include "lists/ArchiveLines.h"

#include <QLineEdit>
#include <QShowEvent>

TfrmElencoGiorno::TfrmElencoGiorno(QWidget* owner, const QString& archive, const QString& name, const DayList& list)
    : TfrmElenco(owner, archive, name, list.caption, list.banner, list.layout), m_list(list)
{
}

void TfrmElencoGiorno::showEvent(QShowEvent* event)
{
    TfrmElenco::showEvent(event);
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
        const DayListRule rule(m_list, todayText());
        collectLines(archive(), rule, lines, rule.campi());
        archiveOpened(archive());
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

TfrmEntratiOggi::TfrmEntratiOggi(QWidget* owner, const QString& archive)
    : TfrmElencoGiorno(owner, archive, QStringLiteral("frmEntratiOggi"), DayLists::entratiOggi())
{
}

TfrmUscitiOggi::TfrmUscitiOggi(QWidget* owner, const QString& archive)
    : TfrmElencoGiorno(owner, archive, QStringLiteral("frmUscitiOggi"), DayLists::uscitiOggi())
{
}

TfrmNonUsciti::TfrmNonUsciti(QWidget* owner, const QString& archive)
    : TfrmElencoGiorno(owner, archive, QStringLiteral("frmNonUsciti"), DayLists::nonUsciti())
{
}
