#pragma once

#include "archive/MappedRecords.h"

#include <QString>

#include <functional>

// A pass over a whole yearly archive (created empty when there is none) that hands look every record, first to
// last, where it lies in the file, a batch of at most batch records at a time, so that a pass that takes much of
// each record copies none of it first. Before each batch, makeRoom(count) readies whatever look writes into:
// look may allocate nothing (see MappedRecords::lookAt), and may read up to MappedRecords::kLookRoom bytes past a
// record. Where the file cannot be mapped, and for the batch that ends the file, the records are handed from a
// copy. A failure to open or read throws ArchiveError; the records handed before it stay handed.
void lookAtEveryRecord(const QString& path, qint64 batch, const std::function<void(qint64 count)>& makeRoom,
                       MappedRecords::Look look, void* context);
