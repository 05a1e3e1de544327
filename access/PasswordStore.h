#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The program's single password, kept scrambled (Crypt) as the key Valore of the section Accesso of the
// INI file unins000.dll in the program folder. Only the login and the change-password window use it.
namespace PasswordStore {

QString storePath(const QString& programFolder);

// The text that is stored and compared: ASCII letters a-z in capitals, then trimmed of U+0000 to U+0020
// at both ends. Accented letters keep their case.
QString preparePassword(QStringView typed);

// Scrambling keeps 8 bits of each character, so only characters up to U+00FF come back as they were.
bool fitsStore(QStringView prepared);

// The stored password in clear and trimmed. None when there is no password to compare with: the file,
// the section or the key is missing or cannot be read, the value is empty, or it cannot be unscrambled.
std::optional<QString> ReadStoredPassword(const QString& programFolder);

// Stores the scrambled form of a prepared password, creating the file, section and key when missing and
// keeping every other line. The file is replaced in one step, so it never holds half a write; false, with
// the file as it was, when it cannot be written (read-only file or folder, full disk).
[[nodiscard]] bool WriteStoredPassword(const QString& programFolder, const QString& prepared);

} // namespace PasswordStore
