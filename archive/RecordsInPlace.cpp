#include "archive/RecordsInPlace.h"

#include "archive/YearArchive.h"

#include <algorithm>
#include <memory>

void lookAtEveryRecord(const QString& path, qint64 batch, const std::function<void(qint64 count)>& makeRoom,
                       MappedRecords::Look look, void* context)
{
    const auto copy = std::make_unique<char[]>(batch * kRecordSize + MappedRecords::kLookRoom);
    YearArchive file(path);
    bool inPlace = true;
    qint64 position = 0;
    // Records written while the pass goes are handed too.
    for (qint64 counted = file.recordCount(); position < counted; counted = file.recordCount()) {
        while (position < counted) {
            const qint64 count = std::min(batch, counted - position);
            makeRoom(count);
            // In place while a record follows the batch, for look to read into.
            if (inPlace && position + count < counted) {
                if (file.lookAt(position, count, look, context)) {
                    position += count;
                    continue;
                }
                inPlace = false; // the system cannot map this file
            }
            const qint64 read = file.readBlock(position, copy.get(), count);
            if (read == 0)
                break; // the file shrank
            for (qint64 record = 0; record < read; ++record)
                look(copy.get() + record * kRecordSize, context);
            position += read;
        }
    }
    file.close();
}
