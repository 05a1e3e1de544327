#pragma once

#include "archive/Visita.h"
#include "register/PlateIndex.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The plate index of the archive the register works on. It is built on a worker thread that reads the
// archive with its own handle, so that the register opens and takes typing without waiting; the cards
// saved meanwhile are noted in it, also while it is being built.
class PlateIndexLoader : public QObject {
    Q_OBJECT

public:
    // At most this many plates are suggested.
    static constexpr int kSuggested = 10;

    explicit PlateIndexLoader(QObject* parent = nullptr);
    ~PlateIndexLoader() override;

    // Drops the index and builds it anew from the archive at path. An archive that does not exist is not
    // created for this: its index is empty, and so is the index of an archive that cannot be read.
    void load(const QString& path);
    // Drops the index and stops any building under way.
    void clear();
    // A card written at position, appended or overwritten in place.
    void noteSaved(const TVisita& card, qint64 position);
    // The plates that begin with typed, the most recent first; none until the index is ready.
    QList<PlateSuggestion> suggestions(QStringView typed) const;

    bool isReady() const { return m_index.has_value(); }
    // Waits for the building under way and puts its index in use at once.
    void waitUntilReady();

Q_SIGNALS:
    // The index is built and in use.
    void ready();

private:
    struct Build;
    void land();

    std::unique_ptr<Build> m_build;
    quint64 m_generation = 0;
    std::optional<PlateIndex> m_index;
    // Cards saved while the index is being built, noted once it is there.
    std::vector<std::pair<TVisita, qint64>> m_saved;
};
