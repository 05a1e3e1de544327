#pragma once

#include "archive/Visita.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <atomic>
#include <cstddef>
#include <vector>

class YearArchive;

// A plate the archive already holds, with what its latest card says of the vehicle.
struct PlateSuggestion {
    QString targa;
    QString veicolo;
    QString conduttore;
    // The position of the plate's latest card.
    qint64 position = 0;

    bool operator==(const PlateSuggestion&) const = default;
};

// The plates of a yearly archive, each with the position, make and driver of its latest card (the last
// card in the archive that carries it), so that a plate typed again is completed without reading the
// archive. Two plates that differ only in the case of A to Z are one vehicle. Kept small: per plate its
// characters, make and driver in the archive's code page, and two 32-bit numbers.
class PlateIndex {
public:
    // Reads the archive's whole records from the last to the first, so that the first card met for a plate
    // is its latest. Stops early, leaving an incomplete index, once cancelled is set.
    static PlateIndex read(YearArchive& archive, const std::atomic<bool>& cancelled);

    // A card written at position, appended or overwritten in place: it becomes its plate's latest card
    // unless a later one is known already.
    void note(const TVisita& card, qint64 position);

    // Up to limit plates that begin with typed (A to Z folded), the most recent card first.
    QList<PlateSuggestion> suggestions(QStringView typed, int limit) const;

    qsizetype plateCount() const { return static_cast<qsizetype>(m_entries.size()); }
    // The memory the index holds.
    std::size_t memoryBytes() const;

private:
    friend class PlateCollector;

    struct Entry {
        // Where the plate, the make and the driver lie in m_texts, one after another, each as a length
        // byte and its characters.
        quint32 text;
        quint32 position;
    };

    QByteArrayView plateOf(const Entry& entry) const;
    // The entries whose plates begin with folded, in the order of their plates.
    std::pair<const Entry*, const Entry*> beginningWith(QByteArrayView folded) const;
    // Keeps the card's plate, make and driver at the end of m_texts; returns where they begin.
    quint32 keepTexts(const char* record);

    std::vector<char> m_texts;
    // In the order of their plates, A to Z folded.
    std::vector<Entry> m_entries;
};
