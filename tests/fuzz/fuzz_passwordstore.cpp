// The password store on disk: any file reads as the reference reading of its value says, and a change
// of password then reads back and keeps the other keys, leaving nothing beside the store.
#include "FuzzCheck.h"
#include "Reference.h"

#include "access/PasswordStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Looks up Valore under Accesso in the store's bytes with the reference INI reader, decodes it
// with the reference cipher and trims it. It gives nullopt when the key is absent, when decoding
// fails, or when the decoded text is blank after trimming, so a password of spaces counts as no
// password.
std::optional<QString> expectedPassword(const QByteArray& store)
{
    const std::optional<QString> value = Reference::iniValue(store, "Accesso", "Valore");
    const std::optional<QString> plain = value ? Reference::cryptDecode(*value) : std::nullopt;
    if (!plain || Reference::trim(*plain).isEmpty())
        return std::nullopt;
    return Reference::trim(*plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so one folder serves the whole fuzzing run and every input overwrites the same store
    // file; Truncate keeps a longer earlier input from leaving its tail behind.
    static const QTemporaryDir folder;
    const QString programFolder = folder.path() + QLatin1Char('/');
    const QByteArray store(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile file(PasswordStore::storePath(programFolder));
    fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(store) == store.size(),
              "test store written");
    file.close();

    // The read must agree with the reference reading of whatever bytes were written, including
    // none; only then are the write and the read-back checked.
    fuzzCheck(PasswordStore::ReadStoredPassword(programFolder) == expectedPassword(store), "read");
    fuzzCheck(PasswordStore::WriteStoredPassword(programFolder, QStringLiteral("PORTONE")), "write");
    fuzzCheck(PasswordStore::ReadStoredPassword(programFolder) == QStringLiteral("PORTONE"), "read after write");
    QFile written(PasswordStore::storePath(programFolder));
    fuzzCheck(written.open(QIODevice::ReadOnly), "store readable");
    const QByteArray after = written.readAll();
    // Altro/Valore stands for any other key: its value, or its absence, must be the same before
    // and after the password is rewritten.
    fuzzCheck(Reference::iniValue(after, "Altro", "Valore") == Reference::iniValue(store, "Altro", "Valore"),
              "other key kept");
    // The folder must end up with the single entry unins000.dll, so the write leaves no temporary
    // or backup file beside the store.
    fuzzCheck(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                  QStringList{QStringLiteral("unins000.dll")},
              "nothing beside the store");
    return 0;
}
