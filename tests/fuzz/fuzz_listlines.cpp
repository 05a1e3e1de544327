// The list lines: built from records' bytes, each line is its columns as the layout lays them out, and
// sorting puts them in the lists' order, equal lines in the order they came.
#include "FuzzCheck.h"
#include "Reference.h"

#include "lists/ListLines.h"
#include "lists/RigaElenco.h"

#include <algorithm>
#include <vector>

namespace {

QString expectedLine(LineLayout layout, const char* record)
{
    QString line;
    for (const LineColumn& column : layout) {
        line += column.label;
        const QString text = Reference::field(record, static_cast<int>(column.campo));
        line += column.width == kWholeField ? text : text.left(column.width).leftJustified(column.width, u' ');
    }
    return line;
}

// The lists' order: A to Z as a to z, every other character by its code; a line before the longer lines
// it begins.
bool before(const QString& one, const QString& other)
{
    const auto fold = [](QChar c) { return c >= u'A' && c <= u'Z' ? c.unicode() + 32 : c.unicode(); };
    return std::lexicographical_compare(one.begin(), one.end(), other.begin(), other.end(),
                                        [&](QChar a, QChar b) { return fold(a) < fold(b); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const LineLayout layouts[] = {LineLayouts::entratiOggi(), LineLayouts::uscitiOggi(), LineLayouts::nonUsciti(),
                                  LineLayouts::trovaVisite()};
    const LineLayout layout = layouts[data[0] % 4];
    // The records: their listed fields filled from the input, short and from few characters, so that lines
    // repeat and differ in case; now and then a length byte beyond the capacity, as in a damaged file.
    std::vector<TVisita> records;
    size_t at = 1;
    const auto next = [&] { return at < size ? data[at++] : 0; };
    while (at < size) {
        TVisita record;
        for (const LineColumn& column : layout) {
            const FieldLayout field = fieldLayout(column.campo);
            const uint8_t length = next();
            const int used = std::min<int>(length % 8, field.capacity);
            record.bytes()[field.offset] = static_cast<char>(length >= 250 ? length : used);
            for (int i = 0; i < used; ++i) {
                const uint8_t c = next();
                record.bytes()[field.offset + 1 + i] = static_cast<char>(c < 128 ? "aAbB zZ"[c % 7] : c);
            }
        }
        records.push_back(record);
    }

    ListLines lines(layout);
    std::vector<std::pair<QString, qint64>> expected;
    for (size_t i = 0; i < records.size(); ++i) {
        lines.append(records[i].bytes(), static_cast<qint64>(i + 1));
        expected.emplace_back(expectedLine(layout, records[i].bytes()), static_cast<qint64>(i + 1));
        fuzzCheck(RigaElenco(layout, records[i]) == expected.back().first, "RigaElenco", expected.back().first);
    }
    lines.sort();
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& one, const auto& other) { return before(one.first, other.first); });
    fuzzCheck(lines.size() == static_cast<qsizetype>(expected.size()), "every line");
    for (qsizetype row = 0; row < lines.size(); ++row) {
        fuzzCheck(lines.line(row) == expected[row].first, "sorted line", expected[row].first);
        fuzzCheck(lines.position(row) == expected[row].second, "position of a sorted line");
    }
    return 0;
}
