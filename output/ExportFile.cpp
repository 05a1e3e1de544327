#include "output/ExportFile.h"

#include "output/CardFieldStore.h"
#include "output/ExportGridModel.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using namespace std::string_view_literals;

// Everything before the first data row. The style sheet's one rule makes a data cell text.
constexpr std::string_view kHead =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<style>.testo {mso-number-format:\"\\@\";}</style>"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook>"
    "<x:ExcelWorksheets>"
    "<x:ExcelWorksheet>"
    "<x:Name>Ingressi e Uscite Veicoli</x:Name>"
    "<x:WorksheetOptions>"
    "<x:Selected/>"
    "<x:Panes>"
    "<x:Pane>"
    "<x:Number>1</x:Number>"
    "<x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane>"
    "</x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet>"
    "</x:ExcelWorksheets>"
    "</x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head>"
    "<body>"
    "<table x:str>"
    "<tr>"
    "<td style=\"text-align: left; font-weight: bold;\" width=180>Data ingresso</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=180>Ora ingresso</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Operatore entrata</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Marca e modello veicoli</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Targa</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Conduttore</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Altre persone a bordo</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Merce trasportata</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Foglio di marcia</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Tessere</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Luogo destinazione</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=180>Cellulare</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Note</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=180>Data uscita</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=180>Ora uscita</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Operatore uscita</td>"
    "</tr>"sv;
constexpr std::string_view kRowStart = "<tr>"sv;
constexpr std::string_view kCellStart = "<td class=testo style=\"text-align: left;\">"sv;
constexpr std::string_view kCellEnd = "</td>"sv;
constexpr std::string_view kRowEnd = "</tr>"sv;
constexpr std::string_view kTail = "</table></body></html>"sv;

// Pieces that follow one another in every row, joined when compiling so that each takes one copy.
template <const std::string_view&... pieces>
constexpr auto kJoinedBytes = [] {
    std::array<char, (pieces.size() + ...)> bytes{};
    auto at = bytes.begin();
    ((at = std::copy(pieces.begin(), pieces.end(), at)), ...);
    return bytes;
}();
template <const std::string_view&... pieces>
constexpr std::string_view kJoined{kJoinedBytes<pieces...>.data(), kJoinedBytes<pieces...>.size()};

constexpr int kFieldColumns = 16;
// The longest character reference a byte of a cell can become.
constexpr qsizetype kLongestReference = 6;
constexpr qsizetype kFlushSize = qsizetype(1) << 20;

bool isMarkup(char c)
{
    return c == '<' || c == '>' || c == '&' || c == '"';
}

// Whether any byte is one that the spreadsheet would read as markup. Most rows hold none, and a row is looked
// at as a whole: with SSE2, sixteen bytes at a time, the last group overlapping the one before. The four
// characters come in two pairs a bit apart: '"' 0x22 and '&' 0x26, '<' 0x3C and '>' 0x3E.
bool hasMarkup(QByteArrayView bytes)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
#if defined(__SSE2__)
    if (size >= 16) {
        const __m128i quoteOrAmp = _mm_set1_epi8(0x26);
        const __m128i angle = _mm_set1_epi8(0x3E);
        __m128i seen = _mm_setzero_si128();
        auto scan = [&](qsizetype at) {
            const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            seen = _mm_or_si128(seen, _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(group, _mm_set1_epi8(0x04)), quoteOrAmp),
                                                   _mm_cmpeq_epi8(_mm_or_si128(group, _mm_set1_epi8(0x02)), angle)));
        };
        for (qsizetype at = 0; at + 16 < size; at += 16)
            scan(at);
        scan(size - 16);
        return _mm_movemask_epi8(seen) != 0;
    }
#endif
    return std::any_of(data, data + size, isMarkup);
}

// The file's bytes, gathered in a buffer with room for the longest row and handed to the file a block at a
// time: every piece is a plain copy.
class ExportWriter {
public:
    explicit ExportWriter(QSaveFile& file) : m_file(file), m_buffer(kFlushSize), m_end(m_buffer.data()) {}

    // Makes room for size more bytes, and a copy's slack beyond them.
    bool reserve(qsizetype size)
    {
        size += kCopySlack;
        if (m_end + size <= m_buffer.data() + m_buffer.size())
            return true;
        if (!flush())
            return false;
        if (size > qsizetype(m_buffer.size())) {
            m_buffer.resize(static_cast<size_t>(size));
            m_end = m_buffer.data();
        }
        return true;
    }

    void put(std::string_view piece)
    {
        std::memcpy(m_end, piece.data(), piece.size());
        m_end += piece.size();
    }
    // A loaded field's bytes, which may be read a copy's slack beyond their end (see CardFieldStore::fields()).
    template <int capacity> void putLoaded(const char* bytes, qsizetype size)
    {
        copyField<capacity>(m_end, bytes, size);
        m_end += size;
    }

    // A cell's text, with the characters that would read as markup written as character references.
    void putEscaped(QByteArrayView text)
    {
        for (const char c : text) {
            switch (c) {
            case '<':
                put("&lt;"sv);
                break;
            case '>':
                put("&gt;"sv);
                break;
            case '&':
                put("&amp;"sv);
                break;
            case '"':
                put("&quot;"sv);
                break;
            default:
                *m_end++ = c;
            }
        }
    }

    bool flush()
    {
        const qint64 size = m_end - m_buffer.data();
        m_end = m_buffer.data();
        m_written += size;
        return m_file.write(m_buffer.data(), size) == size;
    }

    // The bytes handed to the file so far.
    qint64 written() const { return m_written; }

private:
    QSaveFile& m_file;
    std::vector<char> m_buffer;
    char* m_end; // where the next byte goes
    qint64 m_written = 0;
};

// A row as loaded, with nothing to write as a character reference: the fields' bytes between constant pieces.
bool writeLoadedRow(ExportWriter& writer, QByteArrayView fields, const std::array<quint8, kCampiCount>& lengths)
{
    if (!writer.reserve(qsizetype(kRowStart.size() + kRowEnd.size()) +
                        kFieldColumns * qsizetype(kCellStart.size() + kCellEnd.size()) + fields.size()))
        return false;
    const char* text = fields.data();
    forEachCampo([&](auto campo) {
        constexpr Campo kCampo = decltype(campo)::value;
        if constexpr (kCampo == Campo::DataEnt)
            writer.put(kJoined<kRowStart, kCellStart>);
        else
            writer.put(kJoined<kCellEnd, kCellStart>);
        const qsizetype length = lengths[static_cast<size_t>(kCampo)];
        writer.putLoaded<fieldLayout(kCampo).capacity>(text, length);
        text += length;
    });
    writer.put(kJoined<kCellEnd, kRowEnd>);
    return true;
}

// A row with typed cells or with markup: each cell on its own, escaped.
bool writeRowCellByCell(ExportWriter& writer, const ExportGridModel& grid, int row)
{
    QByteArray scratch;
    if (!writer.reserve(qsizetype(kRowStart.size())))
        return false;
    writer.put(kRowStart);
    for (int column = ExportGridModel::colDataEnt; column < ExportGridModel::kColumns; ++column) {
        const QByteArrayView text = grid.cellBytes(row, column, scratch);
        if (!writer.reserve(qsizetype(kCellStart.size() + kCellEnd.size()) + text.size() * kLongestReference))
            return false;
        writer.put(kCellStart);
        writer.putEscaped(text);
        writer.put(kCellEnd);
    }
    if (!writer.reserve(qsizetype(kRowEnd.size())))
        return false;
    writer.put(kRowEnd);
    return true;
}

bool writeRow(ExportWriter& writer, const ExportGridModel& grid, int row)
{
    // A row without loaded bytes (one of the empty grid's rows, or a blank card) has none to copy in groups.
    const QByteArrayView fields = grid.loadedFields(row);
    if (fields.isEmpty() || grid.hasEdits(row) || hasMarkup(fields))
        return writeRowCellByCell(writer, grid, row);
    return writeLoadedRow(writer, fields, grid.loadedLengths(row));
}

// The file's length when no cell needs a character reference and none was typed; those only add to it.
qint64 plainLength(const ExportGridModel& grid)
{
    constexpr qsizetype kRowMarkup =
        qsizetype(kRowStart.size() + kRowEnd.size()) + kFieldColumns * qsizetype(kCellStart.size() + kCellEnd.size());
    qint64 length = qint64(kHead.size() + kTail.size()) + qint64(grid.rowCount()) * kRowMarkup;
    for (int row = 0; row < grid.rowCount(); ++row)
        length += grid.loadedFields(row).size();
    return length;
}

// The file's room is taken on the disk before it is written: the file system then finds the blocks in one go
// instead of page by page when the file is synced, which the writer would pay for with a third of its time.
// Where this cannot be done, the file is written as it would be anyway.
void reserveRoom(QSaveFile& file, qint64 length)
{
#if defined(__linux__)
    // Beyond the file's end, so that the file never holds bytes that were not written.
    (void)::fallocate(file.handle(), FALLOC_FL_KEEP_SIZE, 0, length);
#else
    Q_UNUSED(file);
    Q_UNUSED(length);
#endif
}

// Gives back the room reserved beyond what was written.
bool releaseUnusedRoom(QSaveFile& file, qint64 written)
{
#if defined(__linux__)
    return ::ftruncate(file.handle(), written) == 0;
#else
    Q_UNUSED(file);
    Q_UNUSED(written);
    return true;
#endif
}

// Windows keeps a read-only file from being replaced; so does the export, for root as well.
bool isReadOnly(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

} // namespace

QString exportFilePath(const QString& programFolder)
{
    return programFolder + QStringLiteral("Ingressi_e_Uscite_Veicoli.xls");
}

bool writeExportFile(const QString& path, const ExportGridModel& grid)
{
    if (isReadOnly(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    reserveRoom(file, plainLength(grid));
    ExportWriter writer(file);
    if (!writer.reserve(qsizetype(kHead.size())))
        return false;
    writer.put(kHead);
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (!writeRow(writer, grid, row))
            return false;
    }
    if (!writer.reserve(qsizetype(kTail.size())))
        return false;
    writer.put(kTail);
    return writer.flush() && releaseUnusedRoom(file, writer.written()) && file.commit();
}
