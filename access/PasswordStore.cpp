#include "access/PasswordStore.h"

#include "access/Crypt.h"
#include "access/IniText.h"
#include "archive/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace PasswordStore {

namespace {

const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");

// A missing file reads as an empty one; none when the file is there but cannot be read.
std::optional<IniText> readStore(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return IniText();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return IniText(std::move(bytes));
}

// Writes a temporary file beside the store and renames it over the store. Renaming would also replace a
// read-only store, so that is refused first.
bool replaceStore(const QString& path, const IniText& text)
{
    const QFileInfo existing(path);
    if (existing.exists() && !(existing.isFile() && existing.isWritable()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The commit does not look at how its last flush went: flushing first keeps a full disk from
    // renaming a cut store into place.
    if (file.write(text.bytes()) != text.bytes().size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString storePath(const QString& programFolder)
{
    return programFolder + QStringLiteral("unins000.dll");
}

QString preparePassword(QStringView typed)
{
    QString capitals = typed.toString();
    for (QChar& character : capitals) {
        if (character >= u'a' && character <= u'z')
            character = QChar(char16_t(character.unicode() - u'a' + u'A'));
    }
    return trimText(capitals);
}

bool fitsStore(QStringView prepared)
{
    return std::all_of(prepared.begin(), prepared.end(), [](QChar character) { return character.unicode() <= 0xFF; });
}

std::optional<QString> ReadStoredPassword(const QString& programFolder)
{
    const std::optional<IniText> store = readStore(storePath(programFolder));
    if (!store)
        return std::nullopt;
    const std::optional<QString> scrambled = store->value(kSection, kKey);
    if (!scrambled)
        return std::nullopt;
    const std::optional<QString> plain = Crypt::Decode(*scrambled);
    if (!plain)
        return std::nullopt;
    QString password = trimText(*plain);
    if (password.isEmpty())
        return std::nullopt;
    return password;
}

bool WriteStoredPassword(const QString& programFolder, const QString& prepared)
{
    const QString path = storePath(programFolder);
    std::optional<IniText> store = readStore(path);
    if (!store)
        return false;
    store->setValue(kSection, kKey, Crypt::Encode(prepared));
    return replaceStore(path, *store);
}

} // namespace PasswordStore
