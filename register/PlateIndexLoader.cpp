#include "register/PlateIndexLoader.h"

#include "archive/Text.h"
#include "archive/YearArchive.h"

#include <QFileInfo>

#include <atomic>
#include <thread>

struct PlateIndexLoader::Build {
    quint64 generation;
    std::atomic<bool> cancelled{false};
    // Written by the worker, read once it has been joined.
    PlateIndex index;
    std::thread worker;
};

namespace {

PlateIndex readIndex(const QString& path, const std::atomic<bool>& cancelled)
{
    // The index is help while typing: it creates no archive, and an archive it cannot read only leaves it
    // empty. The register's own actions report such an archive.
    if (!QFileInfo(trimText(path)).isFile())
        return {};
    try {
        YearArchive archive(path);
        PlateIndex index = PlateIndex::read(archive, cancelled);
        archive.close();
        return index;
    } catch (const ArchiveError&) {
        return {};
    }
}

} // namespace

PlateIndexLoader::PlateIndexLoader(QObject* parent) : QObject(parent) {}

PlateIndexLoader::~PlateIndexLoader()
{
    clear();
}

void PlateIndexLoader::load(const QString& path)
{
    clear();
    m_build = std::make_unique<Build>();
    Build* const build = m_build.get();
    build->generation = ++m_generation;
    build->worker = std::thread([this, build, path] {
        build->index = readIndex(path, build->cancelled);
        const quint64 generation = build->generation;
        // Lands on the loader's thread; dropped with the loader, and ignored once another building started.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (m_build && m_build->generation == generation)
                    land();
            },
            Qt::QueuedConnection);
    });
}

void PlateIndexLoader::clear()
{
    if (m_build) {
        m_build->cancelled = true;
        m_build->worker.join();
        m_build.reset();
    }
    m_index.reset();
    m_saved.clear();
}

void PlateIndexLoader::noteSaved(const TVisita& card, qint64 position)
{
    if (m_index)
        m_index->note(card, position);
    else if (m_build)
        m_saved.emplace_back(card, position);
}

QList<PlateSuggestion> PlateIndexLoader::suggestions(QStringView typed) const
{
    return m_index ? m_index->suggestions(typed, kSuggested) : QList<PlateSuggestion>();
}

void PlateIndexLoader::waitUntilReady()
{
    if (m_build)
        land();
}

void PlateIndexLoader::land()
{
    m_build->worker.join();
    m_index = std::move(m_build->index);
    m_build.reset();
    for (const auto& [card, position] : m_saved)
        m_index->note(card, position);
    m_saved.clear();
    Q_EMIT ready();
}
